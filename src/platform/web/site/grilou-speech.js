// SPDX-License-Identifier: GPL-3.0-or-later
// The game's spoken texts in the page. The game speaks (its --speech) through
// Module.page.speak(text, kind); every text goes, in the order spoken, into
// a live region that screen readers (NVDA, JAWS, VoiceOver, Orca) read out:
// a polite one, an assertive one for a fatal error. "say" and "letter" cut
// off what was being spoken, as the native speech does: the region then
// holds the new text alone; "next" comes after it.
//
// The browser's own voice (the Web Speech API) reads them too when the
// player asks for it, with ?speech in the address (for this visit) or the
// page's control (kept for the next visits).
"use strict";

window.GrilouSpeech = (function () {
  GrilouTexts.add({
    voice: { fr: "Lecture à voix haute", en: "Read aloud" },
    voiceTitle: {
      fr: "La voix du navigateur lit les textes du jeu (inutile avec un lecteur d'écran)",
      en: "The browser's voice reads the game's texts (not needed with a screen reader)",
    },
    space: { fr: "espace", en: "space" },
  });

  const kStoredChoice = "grilou.speech";
  // The texts a region keeps: enough for a menu and its items, not a whole game.
  const kKeptTexts = 50;

  function region(live) {
    const element = document.createElement("div");
    element.className = "spoken";
    if (live === "assertive") element.setAttribute("role", "alert");
    element.setAttribute("aria-live", live);
    element.setAttribute("aria-relevant", "additions");
    document.body.appendChild(element);
    return element;
  }

  const polite = region("polite");
  const assertive = region("assertive");

  const stored = () => GrilouStored.isOn(kStoredChoice);
  const keep = (on) => GrilouStored.setOn(kStoredChoice, on);

  const asked = new URLSearchParams(location.search).has("speech");
  let voiced = asked || stored();
  let last = "";

  function show(element, text, cut) {
    if (cut) element.replaceChildren();
    const line = document.createElement("p");
    line.textContent = text;
    element.appendChild(line);
    while (element.childElementCount > kKeptTexts) element.firstElementChild.remove();
  }

  function voice(text, cut) {
    if (!voiced || !window.speechSynthesis) return;
    if (cut) speechSynthesis.cancel();
    const utterance = new SpeechSynthesisUtterance(text);
    utterance.lang = GrilouTexts.language;
    speechSynthesis.speak(utterance);
  }

  function speak(text, kind) {
    // A space typed is heard by its name; a blank line would say nothing.
    if (kind === "letter" && text.trim() === "") text = GrilouTexts.text("space");
    const cut = kind !== "next";
    show(kind === "alert" ? assertive : polite, text, cut);
    last = text;
    voice(text, cut);
  }

  // The page's control: aria-pressed says whether the voice reads.
  function control(button) {
    if (!button) return;
    if (!window.speechSynthesis) {
      button.hidden = true;  // a browser without a voice of its own
      return;
    }
    const showState = () => button.setAttribute("aria-pressed", String(voiced));
    button.textContent = GrilouTexts.text("voice");
    button.title = GrilouTexts.text("voiceTitle");
    showState();
    button.addEventListener("click", () => {
      voiced = !voiced;
      keep(voiced);
      showState();
      button.blur();
      if (voiced && last) voice(last, true);
      else if (window.speechSynthesis) speechSynthesis.cancel();
    });
  }

  control(document.getElementById("voice"));

  return { speak, get voiced() { return voiced; } };
})();
