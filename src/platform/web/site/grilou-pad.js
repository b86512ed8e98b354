// SPDX-License-Identifier: GPL-3.0-or-later
// The gamepad in the page, through the browser's Gamepad API, for the pads it
// gives the standard mapping: the same buttons and repeats as the game's
// window (platform/window/PadState.cpp). The d-pad and the left stick are the
// arrows, one arrow a push and then repeating while held, as a held key
// does; A and Start are Enter; Back held for a second is Esc; B and X are
// sent as keys of their own, which the game's host turns into Backspace in a
// typed entry and a save's name in the save and load prompts (WebHost.h).
//
// The API has no events for buttons, only for pads coming and going: the
// page reads the pads once a frame while one is connected, and not at all
// otherwise. But a page that only listens for pads coming already has the
// browser poll its devices all the time (chromium: about half a percent of a
// core, bench/README.md), so the page listens only once the player asks
// for the pad: the page's control (kept for the next visits) or ?pad in the
// address (for this visit). A page without a pad costs what it did.
"use strict";

window.GrilouPad = (function () {
  GrilouTexts.add({
    pad: { fr: "Manette", en: "Gamepad" },
    padTitle: {
      fr: "Jouer avec une manette (le navigateur la guette alors sans cesse, ce qui coûte un peu de processeur)",
      en: "Play with a gamepad (the browser then keeps watching for one, which costs a little processor time)",
    },
  });

  const kStoredChoice = "grilou.pad";

  // A held arrow repeats after half a second, then 25 times a second; Back
  // quits once held a second.
  const kRepeatDelay = 0.5;
  const kRepeatInterval = 0.04;
  const kBackHoldSeconds = 1.0;
  // The stick pushes an arrow once it leaves the dead zone along one axis,
  // and lets it go once it falls back well inside (the window's 16000 and
  // 10000 of 32767).
  const kStickPush = 16000 / 32767;
  const kStickLetGo = 10000 / 32767;

  // The standard mapping's buttons.
  const kButtonA = 0, kButtonB = 1, kButtonX = 2, kButtonBack = 8, kButtonStart = 9;
  const kDpad = { 12: "up", 13: "down", 14: "left", 15: "right" };

  const kArrows = { up: [0, 0x48], down: [0, 0x50], left: [0, 0x4b], right: [0, 0x4d] };
  const kEnter = [13];
  const kEsc = [27];
  const kPadErase = [0, 0x30];
  const kPadName = [0, 0x2d];

  let type = () => {};
  const connected = new Set();  // the indices of the pads connected
  const seen = new Map();       // per pad: its buttons pressed and its stick at the last look
  let frame = null;

  // What is held, over all pads, as the window's PadState keeps it.
  const held = { stick: null, arrow: null, by: null, nextRepeat: 0, backQuitsAt: null };

  function leaning(direction, x, y) {
    return { up: -y, down: y, left: -x, right: x }[direction];
  }

  function stickDirection(x, y, before) {
    if (before && leaning(before, x, y) > kStickLetGo) return before;
    if (Math.max(Math.abs(x), Math.abs(y)) < kStickPush) return null;
    if (Math.abs(x) > Math.abs(y)) return x < 0 ? "left" : "right";
    return y < 0 ? "up" : "down";
  }

  function hold(source, direction, now) {
    type(kArrows[direction]);
    held.arrow = direction;
    held.by = source;
    held.nextRepeat = now + kRepeatDelay;
  }

  function letGo(source, direction) {
    if (held.arrow === direction && held.by === source) held.arrow = null;
  }

  function moveStick(x, y, now) {
    const pushed = stickDirection(x, y, held.stick);
    if (pushed === held.stick) return;
    if (held.stick) letGo("stick", held.stick);
    held.stick = pushed;
    if (pushed) hold("stick", pushed, now);
  }

  function button(index, down, now) {
    if (kDpad[index]) {
      if (down) hold("dpad", kDpad[index], now);
      else letGo("dpad", kDpad[index]);
    } else if (index === kButtonBack) {
      held.backQuitsAt = down ? now + kBackHoldSeconds : null;
    } else if (down) {
      if (index === kButtonA || index === kButtonStart) type(kEnter);
      else if (index === kButtonB) type(kPadErase);
      else if (index === kButtonX) type(kPadName);
    }
  }

  function typeDue(now) {
    if (held.arrow && now >= held.nextRepeat) {
      type(kArrows[held.arrow]);
      // Counted from now: a page that was busy gets no burst of arrows.
      held.nextRepeat = now + kRepeatInterval;
    }
    if (held.backQuitsAt !== null && now >= held.backQuitsAt) {
      type(kEsc);
      held.backQuitsAt = null;
    }
  }

  // One look at the pads: what changed since the last look acts, as the
  // window's pad events do.
  function look() {
    frame = null;
    const now = performance.now() / 1000;
    for (const pad of navigator.getGamepads()) {
      if (!pad || !connected.has(pad.index) || pad.mapping !== "standard") continue;
      const before = seen.get(pad.index) || { pressed: [], x: 0, y: 0 };
      const pressed = Array.from(pad.buttons, (control) => control.pressed);
      pressed.forEach((down, index) => {
        if (down !== Boolean(before.pressed[index])) button(index, down, now);
      });
      const [x = 0, y = 0] = pad.axes;
      if (x !== before.x || y !== before.y) moveStick(x, y, now);
      seen.set(pad.index, { pressed, x, y });
    }
    typeDue(now);
    if (connected.size > 0) frame = requestAnimationFrame(look);
  }

  function connect(pad) {
    connected.add(pad.index);
    if (frame === null) frame = requestAnimationFrame(look);
  }

  // A pad unplugged lets go of everything held, as in the window.
  function disconnect(pad) {
    connected.delete(pad.index);
    seen.delete(pad.index);
    Object.assign(held, { stick: null, arrow: null, backQuitsAt: null });
    if (connected.size === 0 && frame !== null) {
      cancelAnimationFrame(frame);
      frame = null;
    }
  }

  const connecting = (event) => connect(event.gamepad);
  const disconnecting = (event) => disconnect(event.gamepad);

  function listen(on) {
    if (on) {
      addEventListener("gamepadconnected", connecting);
      addEventListener("gamepaddisconnected", disconnecting);
      return;
    }
    removeEventListener("gamepadconnected", connecting);
    removeEventListener("gamepaddisconnected", disconnecting);
    for (const index of Array.from(connected)) disconnect({ index });
  }

  const stored = () => GrilouStored.isOn(kStoredChoice);
  const keep = (on) => GrilouStored.setOn(kStoredChoice, on);

  return {
    // The timing of a held key, in seconds, which the on-screen keys share.
    timing: { repeatDelay: kRepeatDelay, repeatInterval: kRepeatInterval, holdToLeave: kBackHoldSeconds },
    // Listens for pads when the player asked for them, and wires the page's
    // control; `typeKey(code)` types a key as the keyboard does.
    watch(typeKey) {
      const button = document.getElementById("pad");
      if (typeof navigator.getGamepads !== "function") {
        if (button) button.hidden = true;
        return;
      }
      type = typeKey;
      let on = new URLSearchParams(location.search).has("pad") || stored();
      listen(on);
      if (!button) return;
      button.textContent = GrilouTexts.text("pad");
      button.title = GrilouTexts.text("padTitle");
      button.setAttribute("aria-pressed", String(on));
      button.addEventListener("click", () => {
        on = !on;
        keep(on);
        listen(on);
        button.setAttribute("aria-pressed", String(on));
        button.blur();
      });
    },
  };
})();
