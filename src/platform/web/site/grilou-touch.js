// SPDX-License-Identifier: GPL-3.0-or-later
// The game on a touch screen: buttons for the four arrows, Enter and Esc,
// beside or below the game and never over it (each a <button data-key> naming
// the KeyboardEvent.key it stands for, handed to the page as that key); the
// phone's own keyboard while the game waits for a typed entry; and no swipe,
// pinch or double tap that scrolls, zooms or leaves the page.
//
// A held arrow repeats as a held key does (after half a second, then 25
// times a second), as the window's gamepad does; Esc, which ends the game,
// acts only once held for a second, so that a stray touch never ends it.
// Nothing runs while no button is held.
"use strict";

(function () {
  // A held key's timing, the pad's: the repeats, and Esc held to leave.
  const kRepeatDelay = GrilouPad.timing.repeatDelay * 1000;
  const kRepeatInterval = GrilouPad.timing.repeatInterval * 1000;
  const kEscHold = GrilouPad.timing.holdToLeave * 1000;

  GrilouTexts.add({
    "touch.choice": { fr: "Touches à l'écran", en: "On-screen keys" },
    "touch.ArrowUp": { fr: "Haut", en: "Up" },
    "touch.ArrowDown": { fr: "Bas", en: "Down" },
    "touch.ArrowLeft": { fr: "Gauche", en: "Left" },
    "touch.ArrowRight": { fr: "Droite", en: "Right" },
    "touch.Enter": { fr: "Entrée", en: "Enter" },
    "touch.Escape": { fr: "Échap", en: "Esc" },
    "touch.Escape.title": { fr: "Échap (maintenir une seconde) : quitter", en: "Esc (hold for a second): quit" },
  });

  const touchScreen = matchMedia("(any-pointer: coarse)").matches || navigator.maxTouchPoints > 0;

  // The page's keyboard handler takes these as it takes the keyboard's.
  function press(key, repeat = false) {
    dispatchEvent(new KeyboardEvent("keydown", { key, repeat, bubbles: true, cancelable: true }));
  }

  // Browsers let a page start sound only from a touch's end, not its start:
  // until the page has had one, a button's key waits for the touch to end,
  // so that the first key can start the music.
  const activated = () => !navigator.userActivation || navigator.userActivation.hasBeenActive;

  const glyphs = { ArrowUp: "▲", ArrowDown: "▼", ArrowLeft: "◀", ArrowRight: "▶", Enter: "↵", Escape: "Échap" };

  function button(key) {
    const made = document.createElement("button");
    made.type = "button";
    made.dataset.key = key;
    made.className = "pad-" + key;
    made.textContent = key === "Escape" ? GrilouTexts.text("touch.Escape") : glyphs[key];
    made.setAttribute("aria-label", GrilouTexts.text("touch." + key));
    if (key === "Escape") made.title = GrilouTexts.text("touch.Escape.title");
    let timer = null;
    let waiting = false;  // the key waits for the touch's end
    const act = () => {
      if (key === "Escape") {
        made.classList.add("holding");
        timer = setTimeout(() => {
          timer = null;
          made.classList.remove("holding");
          press(key);
        }, kEscHold);
      } else if (key.startsWith("Arrow")) {
        press(key);
        const again = () => {
          press(key, true);
          timer = setTimeout(again, kRepeatInterval);
        };
        timer = setTimeout(again, kRepeatDelay);
      } else {
        press(key);
      }
    };
    const release = () => {
      if (timer !== null) clearTimeout(timer);
      timer = null;
      made.classList.remove("holding");
      if (waiting) {
        waiting = false;
        press(key);
      }
    };
    made.addEventListener("pointerdown", (event) => {
      event.preventDefault();  // no focus, no mouse events after it
      if (timer !== null) return;
      made.setPointerCapture(event.pointerId);
      // Esc starts no sound: its hold starts at once.
      if (event.pointerType === "mouse" || activated() || key === "Escape") act();
      else waiting = true;
    });
    made.addEventListener("pointerup", release);
    made.addEventListener("pointercancel", () => {
      waiting = false;
      release();
    });
    made.addEventListener("contextmenu", (event) => event.preventDefault());
    return made;
  }

  const arrows = document.createElement("div");
  arrows.id = "pad-arrows";
  arrows.className = "pad";
  arrows.append(...["ArrowUp", "ArrowLeft", "ArrowRight", "ArrowDown"].map(button));
  const actions = document.createElement("div");
  actions.id = "pad-actions";
  actions.className = "pad";
  actions.append(...["Enter", "Escape"].map(button));
  const bar = document.getElementById("bar");
  bar.before(arrows, actions);

  function showPad(shown) {
    document.body.classList.toggle("with-pad", shown);
    arrows.hidden = !shown;
    actions.hidden = !shown;
  }
  const padStored = GrilouStored.get("grilou.touchKeys");
  showPad(padStored ? padStored === "on" : touchScreen);
  GrilouScreen.choice("touch-keys", "touch.choice", !arrows.hidden, (checked) => {
    showPad(checked);
    GrilouStored.setOn("grilou.touchKeys", checked);
  });

  // The phone's keyboard for a typed entry: a field kept focused while the
  // game reads one. Its keys reach the page's handler as the keyboard's do;
  // a phone's keyboard that gives no key names (Android's) is read from what
  // the field's text becomes, each character added a key, each one taken
  // away a Backspace. The field starts with one blank, so that Backspace
  // still changes it when nothing was typed.
  const field = document.createElement("input");
  field.id = "typing";
  field.type = "text";
  field.tabIndex = -1;
  field.setAttribute("aria-hidden", "true");
  for (const [name, value] of Object.entries({ autocomplete: "off", autocorrect: "off", autocapitalize: "off",
                                               spellcheck: "false", enterkeyhint: "done" }))
    field.setAttribute(name, value);
  document.body.append(field);
  const kStart = " ";
  let typing = false;
  let before = kStart;

  field.addEventListener("input", () => {
    const now = field.value;
    let same = 0;
    while (same < before.length && same < now.length && before[same] === now[same]) ++same;
    for (let i = same; i < before.length; ++i) press("Backspace");
    for (const character of now.slice(same)) press(character);
    if (now.length === 0) field.value = kStart;
    before = field.value;
  });

  function openKeyboard() {
    if (!typing || !touchScreen) return;
    field.value = before = kStart;
    field.focus({ preventScroll: true });
  }

  document.getElementById("area").addEventListener("pointerup", openKeyboard);

  // Told by the game's host (PageBridge) when a typed entry starts and ends;
  // `purpose` is "number", "text", "save" or "load".
  if (window.Module) Module.page.typingEntry = (entering, purpose) => {
    typing = entering;
    document.body.classList.toggle("typing", entering);
    if (entering) {
      field.inputMode = purpose === "number" ? "numeric" : "text";
      openKeyboard();
    } else if (document.activeElement === field) {
      field.blur();
    }
  };

  // Safari's pinch, which touch-action alone does not stop; a double tap.
  for (const name of ["gesturestart", "gesturechange", "dblclick"])
    document.addEventListener(name, (event) => event.preventDefault(), { passive: false });
})();
