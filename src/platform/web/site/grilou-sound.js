// SPDX-License-Identifier: GPL-3.0-or-later
// The page's music as the game asks for it, and the sound control (music
// on or off, its volume), kept between visits. Browsers start sound only
// after a key or a click: the first key (or a click on the control) fetches
// the synthesiser and the SoundFont (grilou-music.js) and starts the song
// that should be playing, from where the game's clock says it is. Nothing is
// fetched with ?mute in the address (no music at all, as the game's --mute)
// nor while the control says off.
"use strict";

window.GrilouMusic = (function () {
  const kStored = { on: "grilou.music", volume: "grilou.volume" };
  const kDefaultVolume = 50;  // as the native game's --volume
  // The audio buffered ahead, in seconds: about what the native game queues
  // at its device (two periods of 2048 frames), so a stop is heard as soon.
  // Chromium's "playback" hint buffers 23 ms and wakes its audio threads
  // four times as often, which costs more than the synthesiser itself.
  const kLatencySeconds = 0.1;

  GrilouTexts.add({
    musicOn: { fr: "Musique : oui", en: "Music: on" },
    musicOff: { fr: "Musique : non", en: "Music: off" },
    musicTitle: { fr: "La musique du jeu, ou non (gardé pour les prochaines visites)",
                  en: "The game's music, or none (kept for the next visits)" },
    volume: { fr: "Volume", en: "Volume" },
  });

  const stored = (key) => GrilouStored.get(key);
  const keep = (key, value) => GrilouStored.set(key, value);

  const muted = new URLSearchParams(location.search).has("mute");
  const storedVolume = Number.parseInt(stored(kStored.volume), 10);
  const choice = {
    on: stored(kStored.on) !== "off",
    volume: storedVolume >= 0 && storedVolume <= 100 ? storedVolume : kDefaultVolume,
  };

  const music = {
    song: null,        // { bytes, loopTick, endTick }
    startedAt: null,   // when the game started it (performance.now()), null when stopped
    player: null,
    audio: null,

    // What the game asks for (through the page).
    load(bytes, loopTick, endTick) {
      this.stop();
      this.song = { bytes, loopTick, endTick };
    },
    start() {
      this.startedAt = performance.now();
      this.resume();
    },
    stop() {
      this.startedAt = null;
      if (this.player) this.player.stop();
    },
    // The peak level of the music now playing (0 before the first key).
    level() { return this.player && this.playing() ? this.player.level() : 0; },

    playing() { return !muted && choice.on && this.startedAt !== null; },
    resume() {
      if (this.player && this.song && this.playing())
        this.player.play(this.song, (performance.now() - this.startedAt) / 1000);
    },
    // At a key or a click on the control: the first one that may play
    // fetches the synthesiser and the SoundFont.
    unlock() {
      if (this.audio || muted || !choice.on) return;
      this.audio = new AudioContext({ latencyHint: kLatencySeconds });
      import("./grilou-music.js")
        .then((module) => module.makePlayer(this.audio, choice.volume))
        .then((player) => {
          this.player = player;
          this.resume();
        })
        .catch((error) => console.warn("grilou: no music:", error));
    },
  };

  // The control, at the end of the page's bar (before its links).
  function addControl() {
    const bar = document.getElementById("bar");
    if (!bar || muted) return;
    const toggle = document.createElement("button");
    toggle.type = "button";
    toggle.id = "music";
    toggle.title = GrilouTexts.text("musicTitle");
    const label = document.createElement("label");
    const slider = document.createElement("input");
    Object.assign(slider, { type: "range", id: "volume", min: 0, max: 100, step: 5, value: choice.volume });
    label.append(GrilouTexts.text("volume") + " ", slider);
    const show = () => {
      toggle.textContent = GrilouTexts.text(choice.on ? "musicOn" : "musicOff");
      toggle.setAttribute("aria-pressed", String(choice.on));
    };
    show();
    toggle.addEventListener("click", () => {
      toggle.blur();  // the game's keys stay the game's
      choice.on = !choice.on;
      keep(kStored.on, choice.on ? "on" : "off");
      show();
      if (!choice.on) {
        if (music.player) music.player.stop();
      } else if (music.player) {
        music.resume();
      } else {
        music.unlock();
      }
    });
    slider.addEventListener("input", () => {
      choice.volume = Number(slider.value);
      keep(kStored.volume, choice.volume);
      if (music.player) music.player.setVolume(choice.volume);
    });
    slider.addEventListener("change", () => slider.blur());
    const links = bar.querySelector("a");
    bar.insertBefore(toggle, links);
    bar.insertBefore(label, links);
  }

  if (document.readyState === "loading") document.addEventListener("DOMContentLoaded", addControl);
  else addControl();
  return music;
})();
