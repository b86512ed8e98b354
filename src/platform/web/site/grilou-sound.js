// SPDX-License-Identifier: GPL-3.0-or-later
// The page's music as the game asks for it. Browsers start sound only
// after a key: the first key fetches the synthesiser and the SoundFont
// (grilou-music.js) and starts the song that should be playing, from where
// the game's clock says it is. Nothing is fetched with ?mute in the address
// (no music at all, as the game's --mute).
"use strict";

window.GrilouMusic = (function () {
  const kVolume = 50;  // as the native game's --volume
  // The audio buffered ahead, in seconds: about what the native game queues
  // at its device (two periods of 2048 frames), so a stop is heard as soon.
  // Chromium's "playback" hint buffers 23 ms and wakes its audio threads
  // four times as often, which costs more than the synthesiser itself.
  const kLatencySeconds = 0.1;

  const muted = new URLSearchParams(location.search).has("mute");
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

    playing() { return !muted && this.startedAt !== null; },
    resume() {
      if (this.player && this.song && this.playing())
        this.player.play(this.song, (performance.now() - this.startedAt) / 1000);
    },
    // At a key: the first one fetches the synthesiser and the SoundFont.
    unlock() {
      if (this.audio || muted) return;
      this.audio = new AudioContext({ latencyHint: kLatencySeconds });
      import("./grilou-music.js")
        .then((module) => module.makePlayer(this.audio, kVolume))
        .then((player) => {
          this.player = player;
          this.resume();
        })
        .catch((error) => console.warn("grilou: no music:", error));
    },
  };

  return music;
})();
