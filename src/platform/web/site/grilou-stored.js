// SPDX-License-Identifier: GPL-3.0-or-later
// The player's choices the page keeps between visits (the language, the
// music, the display, the read-aloud voice, the pad, the touch keys), in
// the browser's local storage. A browser that refuses storage (a private
// window, say) still plays: a choice then lasts for the visit.
"use strict";

window.GrilouStored = {
  // The value kept under the key, or null.
  get(key) {
    try {
      return localStorage.getItem(key);
    } catch (error) {
      return null;
    }
  },
  set(key, value) {
    try {
      localStorage.setItem(key, String(value));
    } catch (error) {
      // not kept: the choice lasts for this visit
    }
  },
  // A choice that is on or off.
  isOn(key) { return this.get(key) === "on"; },
  setOn(key, on) { this.set(key, on ? "on" : "off"); },
};
