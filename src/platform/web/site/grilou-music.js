// SPDX-License-Identifier: GPL-3.0-or-later
// The game's music in the page, fetched at the first key: FluidSynth in an
// audio worklet (grilou-music-worklet.js), playing a song from the game's
// MIDI bytes with the loop the game found in them, through the SoundFont
// grilou-music.sf3, which the build cut to what the songs play and whose
// samples it compressed as Ogg Vorbis. The browser decodes them here, and
// the synthesiser gets a plain SF2 file made of them in memory.

// The synthesiser's gain at volume 100, as the native game's.
const kFullGain = 0.4;
const kFontFile = "grilou-music.sf3";

// --- The SoundFont: SF3 to SF2. ---

function chunksOf(view, from, to) {
  const chunks = [];
  for (let at = from; at + 8 <= to;) {
    const size = view.getUint32(at + 4, true);
    chunks.push({ id: fourCc(view, at), at, data: at + 8, size, list: fourCc(view, at + 8) });
    at += 8 + size + (size & 1);
  }
  return chunks;
}

function fourCc(view, at) {
  return String.fromCharCode(view.getUint8(at), view.getUint8(at + 1), view.getUint8(at + 2), view.getUint8(at + 3));
}

const kCompressed = 0x10;
const kPaddingFrames = 46;  // the zero frames an SF2 file puts after each sample

// An SF2 file holding the SF3 file `bytes` with its samples decoded by
// `decode(oggBytes, sampleRate)` (to a Float32Array): its loop points made
// absolute again, and the same presets and instruments.
export async function sf2FromSf3(bytes, decode) {
  const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
  if (fourCc(view, 0) !== "RIFF" || fourCc(view, 8) !== "sfbk") throw new Error(kFontFile + ": not a SoundFont");
  const lists = {};
  for (const chunk of chunksOf(view, 12, 8 + view.getUint32(4, true)))
    if (chunk.id === "LIST") lists[chunk.list] = chunk;
  const inside = (list) => chunksOf(view, list.data + 4, list.data + list.size);
  const smpl = inside(lists.sdta).find((chunk) => chunk.id === "smpl");
  const shdr = inside(lists.pdta).find((chunk) => chunk.id === "shdr");
  const count = shdr.size / 46 - 1;
  const headers = bytes.slice(shdr.data, shdr.data + shdr.size);
  const headerView = new DataView(headers.buffer);
  const samples = await Promise.all(Array.from({ length: count }, (_, i) => {
    const at = 46 * i, type = headerView.getUint16(at + 44, true);
    if (!(type & kCompressed)) throw new Error(kFontFile + ": a sample is not compressed");
    const start = headerView.getUint32(at + 20, true), end = headerView.getUint32(at + 24, true);
    return decode(bytes.slice(smpl.data + start, smpl.data + end), headerView.getUint32(at + 36, true));
  }));

  const frames = samples.reduce((sum, sample) => sum + sample.length + kPaddingFrames, 0);
  const pcm = new Int16Array(frames);
  let offset = 0;
  samples.forEach((sample, i) => {
    for (let j = 0; j < sample.length; ++j) pcm[offset + j] = Math.max(-32768, Math.min(32767, Math.round(sample[j] * 32768)));
    const at = 46 * i;
    headerView.setUint32(at + 20, offset, true);
    headerView.setUint32(at + 24, offset + sample.length, true);
    headerView.setUint32(at + 28, offset + headerView.getUint32(at + 28, true), true);
    headerView.setUint32(at + 32, offset + headerView.getUint32(at + 32, true), true);
    headerView.setUint16(at + 44, headerView.getUint16(at + 44, true) & ~kCompressed, true);
    offset += sample.length + kPaddingFrames;
  });

  // INFO as it is but for the version (2.1); pdta as it is but for shdr.
  const info = bytes.slice(lists.INFO.at, lists.INFO.data + lists.INFO.size);
  const infoView = new DataView(info.buffer);
  for (const chunk of chunksOf(infoView, 12, info.length))
    if (chunk.id === "ifil") infoView.setUint32(chunk.data, 0x00010002, true);
  const pdta = bytes.slice(lists.pdta.at, lists.pdta.data + lists.pdta.size);
  pdta.set(headers, shdr.data - lists.pdta.at);
  const smplSize = 2 * frames, sdtaSize = 4 + 8 + smplSize;
  const out = new Uint8Array(12 + info.length + 8 + sdtaSize + pdta.length);
  const outView = new DataView(out.buffer);
  const writeId = (at, id) => { for (let i = 0; i < 4; ++i) out[at + i] = id.charCodeAt(i); };
  writeId(0, "RIFF");
  outView.setUint32(4, out.length - 8, true);
  writeId(8, "sfbk");
  out.set(info, 12);
  let at = 12 + info.length;
  writeId(at, "LIST");
  outView.setUint32(at + 4, sdtaSize, true);
  writeId(at + 8, "sdta");
  writeId(at + 12, "smpl");
  outView.setUint32(at + 16, smplSize, true);
  out.set(new Uint8Array(pcm.buffer), at + 20);
  out.set(pdta, at + 8 + sdtaSize);
  return out;
}

// The browser's own decoder, at the sample's own rate (so nothing is resampled).
export function decodeVorbis(ogg, rate) {
  return new OfflineAudioContext(1, 1, rate).decodeAudioData(ogg.buffer).then((audio) => audio.getChannelData(0));
}

// --- The songs' time: seconds to ticks, through their tempo changes. ---

function tempoMap(bytes) {
  const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
  const division = view.getUint16(12);
  const tempos = [];
  for (const track of chunksOfMidi(view)) {
    let at = track.data, tick = 0, status = 0;
    const variable = () => {
      let value = 0, byte;
      do {
        byte = view.getUint8(at++);
        value = (value << 7) | (byte & 0x7f);
      } while (byte & 0x80);
      return value;
    };
    while (at < track.data + track.size) {
      tick += variable();
      if (view.getUint8(at) & 0x80) status = view.getUint8(at++);
      if (status === 0xff) {
        const type = view.getUint8(at++), length = variable();
        if (type === 0x51 && length === 3) tempos.push({ tick, perQuarter: (view.getUint8(at) << 16) | view.getUint16(at + 1) });
        at += length;
      } else if (status === 0xf0 || status === 0xf7) {
        const length = variable();
        at += length;
      } else {
        at += (status & 0xf0) === 0xc0 || (status & 0xf0) === 0xd0 ? 1 : 2;
      }
    }
  }
  tempos.sort((a, b) => a.tick - b.tick);
  // The time of each tempo change, from 120 quarters a minute at the start.
  const changes = [{ tick: 0, seconds: 0, perQuarter: 500000 }];
  for (const tempo of tempos) {
    const last = changes[changes.length - 1];
    const seconds = last.seconds + (tempo.tick - last.tick) * last.perQuarter / 1e6 / division;
    changes.push({ tick: tempo.tick, seconds, perQuarter: tempo.perQuarter });
  }
  return {
    secondsAt(tick) {
      const change = changes.filter((c) => c.tick <= tick).pop();
      return change.seconds + (tick - change.tick) * change.perQuarter / 1e6 / division;
    },
    tickAt(seconds) {
      const change = changes.filter((c) => c.seconds <= seconds).pop();
      return Math.round(change.tick + (seconds - change.seconds) * 1e6 * division / change.perQuarter);
    },
  };
}

function chunksOfMidi(view) {
  const tracks = [];
  for (let at = 8 + view.getUint32(4); at + 8 <= view.byteLength;) {
    const size = view.getUint32(at + 4);
    if (fourCc(view, at) === "MTrk") tracks.push({ data: at + 8, size: Math.min(size, view.byteLength - at - 8) });
    at += 8 + size;
  }
  return tracks;
}

// The tick a song is at `seconds` after it started: past its end it is back
// in its loop, or over (null) when it plays once.
function songTick(song, seconds) {
  if (seconds <= 0) return 0;
  const map = tempoMap(song.bytes);
  const end = map.secondsAt(song.endTick);
  if (seconds < end) return map.tickAt(seconds);
  if (song.loopTick < 0) return null;
  const start = map.secondsAt(song.loopTick);
  return end > start ? map.tickAt(start + ((seconds - end) % (end - start))) : null;
}

// --- The player. ---

// Asks the worklet `message` and resolves with the first answer that has `key`.
function ask(node, message, key, transfer = []) {
  return new Promise((resolve) => {
    const listener = (event) => {
      if (!(key in event.data)) return;
      node.port.removeEventListener("message", listener);
      resolve(event.data[key]);
    };
    node.port.addEventListener("message", listener);
    node.port.postMessage(message, transfer);
  });
}

const gainOf = (volume) => kFullGain * volume / 100;

// The player, once the synthesiser and the SoundFont are ready: volume from
// 0 to 100, as the native game's --volume.
export async function makePlayer(context, volume) {
  const [font] = await Promise.all([
    fetch(kFontFile).then((response) => {
      if (!response.ok) throw new Error(kFontFile + ": " + response.status);
      return response.arrayBuffer();
    }).then((bytes) => sf2FromSf3(new Uint8Array(bytes), decodeVorbis)),
    context.audioWorklet.addModule("lib/fluidsynth/libfluidsynth-2.3.0.js")
      .then(() => context.audioWorklet.addModule("grilou-music-worklet.js")),
  ]);
  const node = new AudioWorkletNode(context, "grilou-synth", {
    numberOfInputs: 0, outputChannelCount: [2], processorOptions: { gain: gainOf(volume) },
  });
  node.port.start();
  node.connect(context.destination);
  if (!await ask(node, { font: font.buffer }, "loaded", [font.buffer])) throw new Error(kFontFile + ": not loaded");

  // The audio is suspended a second after the synthesiser rests (the native
  // game closes its device likewise), so that nothing runs while no song sounds.
  let level = 0, restTimer = null;
  node.port.addEventListener("message", (event) => {
    if ("level" in event.data) level = event.data.level;
    if (!("rendering" in event.data)) return;
    clearTimeout(restTimer);
    if (!event.data.rendering) restTimer = setTimeout(() => context.suspend(), 1000);
  });
  return {
    // Plays `song` ({ bytes, loopTick, endTick }) from `seconds` after its start.
    play(song, seconds) {
      const tick = songTick(song, seconds);
      if (tick === null) return;
      clearTimeout(restTimer);
      context.resume();
      node.port.postMessage({ play: { bytes: song.bytes, loopTick: song.loopTick, endTick: song.endTick, tick } });
    },
    stop() { node.port.postMessage({ stop: true }); },
    setVolume(volume) { node.port.postMessage({ gain: gainOf(volume) }); },
    // The peak of the last 2048 samples played as last reported, 0 when
    // silent; each call asks for the next report.
    level() {
      node.port.postMessage({ level: true });
      return level;
    },
  };
}
