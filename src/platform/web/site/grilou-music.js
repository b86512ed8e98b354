// SPDX-License-Identifier: GPL-3.0-or-later
// The game's music in the page: spessasynth's synthesiser in an audio
// worklet, playing a song from the game's MIDI bytes with the loop the game
// found in them (from loopTick back at endTick, forever), or once.
import { WorkletSynthesizer, Sequencer } from "./lib/spessasynth_lib/index.js";
import { BasicMIDI } from "spessasynth_core";

// The native game plays at half of full scale by default, where no song clips.
const kGain = 0.5;

// Where a song is `seconds` after it started: past its end it is back in its
// loop, or over (null) when it plays once.
function songPosition(midi, seconds, loops) {
  const end = midi.midiTicksToSeconds(midi.loop.end);
  if (seconds < end) return seconds;
  if (!loops) return null;
  const start = midi.midiTicksToSeconds(midi.loop.start);
  return end > start ? start + ((seconds - end) % (end - start)) : null;
}

export async function makePlayer(context, soundFont) {
  await context.audioWorklet.addModule("lib/spessasynth_lib/spessasynth_processor.min.js");
  const synth = new WorkletSynthesizer(context);
  const gain = new GainNode(context, { gain: kGain });
  // The loudness of what plays, for the page's tests and benchmarks.
  const meter = new AnalyserNode(context, { fftSize: 2048 });
  synth.connect(gain);
  gain.connect(context.destination);
  gain.connect(meter);
  const samples = new Float32Array(meter.fftSize);
  await synth.isReady;
  await synth.soundBankManager.addSoundBank(soundFont, "gm");
  const sequencer = new Sequencer(synth, { skipToFirstNoteOn: false });
  return {
    play(song, seconds) {
      const midi = BasicMIDI.fromArrayBuffer(song.bytes.slice().buffer, "song.mid");
      const loops = song.loopTick >= 0;
      midi.loop = { start: loops ? song.loopTick : 0, end: song.endTick, type: "hard" };
      midi.lastVoiceEventTick = Math.max(midi.lastVoiceEventTick, song.endTick);
      const position = songPosition(midi, seconds, loops);
      if (position === null) return;
      sequencer.loopCount = loops ? Infinity : 0;
      sequencer.loadNewSongList([midi]);
      sequencer.currentTime = position;
      sequencer.play();
    },
    stop() {
      sequencer.pause();
      synth.stopAll(true);
    },
    // The peak of the last 2048 samples played, 0 when silent.
    level() {
      meter.getFloatTimeDomainData(samples);
      return samples.reduce((peak, sample) => Math.max(peak, Math.abs(sample)), 0);
    },
  };
}
