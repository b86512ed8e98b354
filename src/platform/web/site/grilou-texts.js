// SPDX-License-Identifier: GPL-3.0-or-later
// The page's own texts (its controls and messages, not the game's, which
// come from the game's catalogues) in the player's language: ?lang=fr or
// ?lang=en in the address, else the choice the player made before, else the
// first of French or English among the browser's languages, else French.
//
// Each script of the page adds its own texts with GrilouTexts.add({ id:
// { fr: "...", en: "..." } }) and shows them with GrilouTexts.text(id,
// { name: value }), where "{name}" in a text stands for a value.
"use strict";

window.GrilouTexts = (function () {
  const kLanguages = ["fr", "en"];
  const kStoredChoice = "grilou.lang";

  function chooseLanguage() {
    const asked = new URLSearchParams(location.search).get("lang");
    if (kLanguages.includes(asked)) return asked;
    const stored = GrilouStored.get(kStoredChoice);
    if (kLanguages.includes(stored)) return stored;
    for (const tag of navigator.languages || [navigator.language || ""]) {
      const primary = String(tag).toLowerCase().split("-")[0];
      if (kLanguages.includes(primary)) return primary;
    }
    return "fr";
  }

  const language = chooseLanguage();
  document.documentElement.lang = language;
  const texts = {};

  return {
    language,
    languages: kLanguages,
    add(entries) { Object.assign(texts, entries); },
    text(id, values = {}) {
      const entry = texts[id];
      const text = entry ? (entry[language] || entry.fr) : id;
      return text.replace(/\{(\w+)\}/g, (whole, name) => (name in values ? String(values[name]) : whole));
    },
    // Keeps the player's choice for the next visits.
    choose(chosen) {
      if (kLanguages.includes(chosen)) GrilouStored.set(kStoredChoice, chosen);
    },
  };
})();
