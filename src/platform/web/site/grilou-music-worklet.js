// SPDX-License-Identifier: GPL-3.0-or-later
// The page's synthesiser on the audio thread: FluidSynth compiled to
// WebAssembly (lib/fluidsynth/libfluidsynth-2.3.0.js, loaded into this
// worklet first), set up and driven as the native game's FluidSynth driver
// drives it: the same settings, a new player for every start, a loop kept
// by the player's tick callback, 64-frame blocks with reverb and chorus
// mixed in, and no rendering at all once a song is over or stopped and
// nothing sounds (the page then suspends its audio).
//
// Messages from the page: { font } (an SF2 file's bytes), { play: { bytes,
// loopTick, endTick, tick } }, { stop: true }, { gain }, { level: true };
// answers: { loaded }, { rendering }, { level }.
"use strict";

const wasm = AudioWorkletGlobalScope.wasmModule;
const wasmReady = new Promise((resolve) => {
  if (wasm.calledRun) resolve();
  else AudioWorkletGlobalScope.addOnPostRun(resolve);
});

const kPolyphony = 96;
const kQuantumFrames = 128;  // what the audio graph asks for at each call
const kBlockFrames = 64;  // the synthesiser's own block
const kTailSeconds = 2;
const kPlayerDone = 3;  // FLUID_PLAYER_DONE
const kInaudibleLevel = 1 / 65536;
const kLevelQuanta = 16;  // the level is the peak of the last 2048 frames

class GrilouSynth extends AudioWorkletProcessor {
  constructor(options) {
    super();
    this.rendering = false;
    this.player = 0;
    this.peaks = new Float32Array(kLevelQuanta);
    this.quantum = 0;
    const ready = wasmReady.then(() => this.setUp(options.processorOptions.gain));
    this.port.onmessage = (event) => ready.then(() => this.receive(event.data));
  }

  setUp(gain) {
    const setNumber = wasm.cwrap("fluid_settings_setnum", "number", ["number", "string", "number"]);
    const setInteger = wasm.cwrap("fluid_settings_setint", "number", ["number", "string", "number"]);
    this.sfload = wasm.cwrap("fluid_synth_sfload", "number", ["number", "string", "number"]);
    const settings = wasm._new_fluid_settings();
    setNumber(settings, "synth.sample-rate", sampleRate);
    setInteger(settings, "synth.polyphony", kPolyphony);
    setNumber(settings, "synth.gain", gain);
    this.synth = wasm._new_fluid_synth(settings);
    // Two channels of one render quantum, and for each of its two blocks
    // the six buffer pointers that fluid_synth_process takes (four effect
    // outputs mixed into the two dry ones).
    this.left = wasm._malloc(4 * kQuantumFrames);
    this.right = wasm._malloc(4 * kQuantumFrames);
    this.pointers = wasm._malloc(4 * 12);
    for (let block = 0; block < kQuantumFrames / kBlockFrames; ++block) {
      const l = this.left + 4 * kBlockFrames * block, r = this.right + 4 * kBlockFrames * block;
      wasm.HEAPU32.set([l, r, l, r, l, r], (this.pointers >> 2) + 6 * block);
    }
    this.tickCallback = AudioWorkletGlobalScope.wasmAddFunction((data, tick) => this.onTick(tick), "iii");
  }

  receive(message) {
    if (message.font) {
      wasm.FS.writeFile("/music.sf2", new Uint8Array(message.font));
      const loaded = this.sfload(this.synth, "/music.sf2", 1) >= 0;
      wasm.FS.unlink("/music.sf2");
      this.port.postMessage({ loaded });
    } else if (message.play) {
      this.startPlayer(message.play);
    } else if (message.stop) {
      this.stopPlayer();
    } else if (message.gain !== undefined) {
      wasm._fluid_synth_set_gain(this.synth, message.gain);
    } else if (message.level) {
      this.port.postMessage({ level: this.rendering ? Math.max(...this.peaks) : 0 });
    }
  }

  startPlayer({ bytes, loopTick, endTick, tick }) {
    this.stopPlayer();
    this.loopTick = loopTick;
    this.endTick = endTick;
    const player = wasm._new_fluid_player(this.synth);
    if (!player) return;
    // A song that loops from its very beginning is played again whole by
    // the player; one that loops from further on is sent back by the tick
    // callback.
    if (loopTick === 0) wasm._fluid_player_set_loop(player, -1);
    if (loopTick > 0) wasm._fluid_player_set_tick_callback(player, this.tickCallback, 0);
    const song = wasm._malloc(bytes.length);
    wasm.HEAPU8.set(bytes, song);
    const added = wasm._fluid_player_add_mem(player, song, bytes.length);  // copies the bytes
    wasm._free(song);
    if (added !== 0 || (tick > 0 && wasm._fluid_player_seek(player, tick) !== 0) || wasm._fluid_player_play(player) !== 0) {
      wasm._delete_fluid_player(player);
      return;
    }
    this.player = player;
    this.tailFrames = kTailSeconds * sampleRate;
    this.setRendering(true);
  }

  // On the last tick before the end the player goes back to the loop point,
  // one tick early: a seek replays the controls up to its tick but not the
  // notes that start on it.
  onTick(tick) {
    if (this.player && tick >= this.endTick - 1) wasm._fluid_player_seek(this.player, this.loopTick - 1);
    return 0;
  }

  stopPlayer() {
    if (this.player) {
      wasm._fluid_player_stop(this.player);
      wasm._delete_fluid_player(this.player);
      this.player = 0;
    }
    wasm._fluid_synth_system_reset(this.synth);
    wasm._fluid_synth_all_sounds_off(this.synth, -1);
    this.setRendering(false);
  }

  setRendering(rendering) {
    if (this.rendering === rendering) return;
    this.rendering = rendering;
    this.peaks.fill(0);
    this.port.postMessage({ rendering });
  }

  songOver() {
    if (!this.player || wasm._fluid_player_get_status(this.player) === kPlayerDone) return true;
    // The player calls itself done only a while after the end of track.
    return this.loopTick < 0 && wasm._fluid_player_get_current_tick(this.player) >= this.endTick;
  }

  process(inputs, outputs) {
    if (!this.rendering) return true;
    const [left, right] = outputs[0];
    const heap = wasm.HEAPF32, l = this.left >> 2, r = this.right >> 2;
    heap.fill(0, l, l + kQuantumFrames);
    heap.fill(0, r, r + kQuantumFrames);
    for (let block = 0; block < kQuantumFrames / kBlockFrames; ++block) {
      const pointers = this.pointers + 24 * block;
      wasm._fluid_synth_process(this.synth, kBlockFrames, 4, pointers, 2, pointers + 16);
    }
    left.set(heap.subarray(l, l + kQuantumFrames));
    if (right) right.set(heap.subarray(r, r + kQuantumFrames));
    let high = 0, low = 0;
    for (let i = 0; i < kQuantumFrames; ++i) {
      const a = heap[l + i], b = heap[r + i];
      high = a > high ? a : high;
      high = b > high ? b : high;
      low = a < low ? a : low;
      low = b < low ? b : low;
    }
    const peak = high > -low ? high : -low;
    this.peaks[this.quantum++ % kLevelQuanta] = peak;
    // Once a song is over the synthesiser rests as soon as nothing sounds
    // (below half a step of 16-bit audio), or after its tail at most once
    // the player calls itself done.
    if (this.songOver()) {
      if (peak < kInaudibleLevel) this.setRendering(false);
      else if (!this.player || wasm._fluid_player_get_status(this.player) === kPlayerDone) {
        this.tailFrames -= frames;
        if (this.tailFrames <= 0) this.setRendering(false);
      }
    }
    return true;
  }
}

registerProcessor("grilou-synth", GrilouSynth);
