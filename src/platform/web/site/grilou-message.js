// SPDX-License-Identifier: GPL-3.0-or-later
// The page's messages (the game's end, an error, a saved game missing) shown
// over the game, where the player looks, each with the ways on it offers:
// reloading the page, loading a saved game from a file, or closing the
// message. A message that can be closed also goes away at the next key the
// game takes, which it does not stop; one whose only way on is a reload
// stays, and Enter reloads.
"use strict";

window.GrilouMessage = (function () {
  GrilouTexts.add({
    "message.reload": { fr: "Recharger la page", en: "Reload the page" },
    "message.load-file": { fr: "Charger un fichier…", en: "Load a file…" },
    "message.close": { fr: "Fermer", en: "Close" },
  });

  const ways = {
    reload: () => location.reload(),
    "load-file": () => document.getElementById("save-file").click(),
    close: () => {},
  };

  let shown = null;  // { box, final }

  function hide() {
    if (!shown) return;
    shown.box.hidden = true;
    shown = null;
  }

  // Shows `text` in `box` (the page's #message) with a button for each way
  // on named in `wayNames`.
  function show(box, text, wayNames) {
    const said = document.createElement("p");
    said.textContent = text;
    const buttons = document.createElement("div");
    buttons.className = "ways";
    for (const name of wayNames) {
      const button = document.createElement("button");
      button.type = "button";
      button.dataset.way = name;
      button.textContent = GrilouTexts.text("message." + name);
      button.addEventListener("click", () => {
        if (name !== "reload") hide();
        ways[name]();
      });
      buttons.append(button);
    }
    box.replaceChildren(said, buttons);
    box.hidden = false;
    shown = { box, final: !wayNames.includes("close") };
  }

  // Before the page's own handler, which hands keys to the game.
  addEventListener("keydown", (event) => {
    if (!shown) return;
    if (shown.final) {
      if (event.key === "Enter" && shown.box.querySelector("[data-way=reload]")) {
        event.preventDefault();
        ways.reload();
      }
      return;
    }
    if (!["Tab", "Shift", "Control", "Alt", "Meta"].includes(event.key) && !shown.box.contains(event.target)) hide();
  }, true);

  return { show, hide };
})();
