// SPDX-License-Identifier: GPL-3.0-or-later
// The page's own controls in the player's language (GrilouTexts.language):
// each element of index.html with data-text="id" shows that text, with
// data-title="id" has it as its title, with data-label="id" as its label.
// The language control switches to the other language: the choice is kept
// and the page reloaded, which starts the game again in it (a game not
// saved is lost, as with any reload).
"use strict";

(function () {
  GrilouTexts.add({
    full: { fr: "Plein écran", en: "Full screen" },
    fullTitle: { fr: "Alt+Entrée", en: "Alt+Enter" },
    saves: { fr: "Sauvegardes", en: "Saved games" },
    downloadSave: { fr: "Télécharger", en: "Download" },
    loadSave: { fr: "Charger un fichier…", en: "Load a file…" },
    recording: { fr: "Enregistrement de la partie", en: "Recording of the game" },
    recordingTitle: {
      fr: "Pour signaler un problème : la partie telle qu'elle a été jouée",
      en: "To report a problem: the game as it was played",
    },
    licences: { fr: "Licences", en: "Licences" },
    screen: { fr: "L'écran du jeu GRILOU", en: "The screen of the game GRILOU" },
    // The control names the other language in that language.
    otherLanguage: { fr: "English", en: "Français" },
    otherLanguageTitle: { fr: "Play in English", en: "Jouer en français" },
  });

  for (const element of document.querySelectorAll("[data-text]"))
    element.textContent = GrilouTexts.text(element.dataset.text);
  for (const element of document.querySelectorAll("[data-title]"))
    element.title = GrilouTexts.text(element.dataset.title);
  for (const element of document.querySelectorAll("[data-label]"))
    element.setAttribute("aria-label", GrilouTexts.text(element.dataset.label));

  const other = GrilouTexts.languages.find((code) => code !== GrilouTexts.language);
  const button = document.getElementById("language");
  if (!button) return;
  button.textContent = GrilouTexts.text("otherLanguage");
  button.title = GrilouTexts.text("otherLanguageTitle");
  button.lang = other;
  button.addEventListener("click", () => {
    GrilouTexts.choose(other);
    // ?lang in the address would win over the choice: it follows it.
    const address = new URL(location.href);
    if (address.searchParams.has("lang")) address.searchParams.set("lang", other);
    location.replace(address.href);
  });
})();
