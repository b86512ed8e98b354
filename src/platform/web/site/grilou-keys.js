// SPDX-License-Identifier: GPL-3.0-or-later
// The game's keys told on the page, in its language, under "Touches" in the
// page's bar: what each key does in play, in menus and talks, and what the
// typed entries take.
"use strict";

(function () {
  GrilouTexts.add({
    "keys.menu": { fr: "Touches", en: "Keys" },
    "keys.arrows": { fr: "Flèches", en: "Arrows" },
    "keys.arrows.does": { fr: "marcher ; dans un menu, monter et descendre le ►",
                          en: "walk; in a menu, move the ► up and down" },
    "keys.enter": { fr: "Entrée", en: "Enter" },
    "keys.enter.does": { fr: "menu de pause (sauvegarder, charger, état) ; choisir ; ligne suivante d'un dialogue",
                         en: "pause menu (save, load, status); choose; a talk's next line" },
    "keys.esc": { fr: "Échap", en: "Esc" },
    "keys.esc.does": { fr: "quitter la partie", en: "leave the game" },
    "keys.m": { fr: "m", en: "m" },
    "keys.m.does": { fr: "200 DH de plus", en: "200 DH more" },
    "keys.p": { fr: "p", en: "p" },
    "keys.p.does": { fr: "demande un numéro d'étape et y va", en: "asks for a stage number and goes there" },
    "keys.entry": { fr: "Lettres, chiffres", en: "Letters, digits" },
    "keys.entry.does": { fr: "le nom d'une sauvegarde, le numéro d'une étape ; Retour arrière efface, Entrée valide",
                         en: "a saved game's name, a stage number; Backspace rubs out, Enter confirms" },
    "keys.full": { fr: "Alt+Entrée", en: "Alt+Enter" },
    "keys.full.does": { fr: "plein écran", en: "full screen" },
  });

  const help = document.createElement("details");
  help.id = "keys";
  const summary = document.createElement("summary");
  summary.textContent = GrilouTexts.text("keys.menu");
  const list = document.createElement("dl");
  for (const key of ["arrows", "enter", "esc", "m", "p", "entry", "full"]) {
    const name = document.createElement("dt");
    name.textContent = GrilouTexts.text("keys." + key);
    const does = document.createElement("dd");
    does.textContent = GrilouTexts.text("keys." + key + ".does");
    list.append(name, does);
  }
  help.append(summary, list);
  document.getElementById("bar").prepend(help);
})();
