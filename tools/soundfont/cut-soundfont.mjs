// SPDX-License-Identifier: GPL-3.0-or-later
// node tools/soundfont/cut-soundfont.mjs [--quality Q] FULL.sf2 OUT.sf3 SONG.mid...
//
// The SoundFont the browser page plays the songs with: FULL.sf2 cut to what
// the songs play, its samples compressed as Ogg Vorbis (oggenc, quality Q,
// 5 by default; each sample followed by silence), written as an SF3 file.
// A preset zone is kept when a note of the songs falls in its key and
// velocity ranges on the preset its channel plays, and an instrument zone
// when such a note falls in its ranges too; the instruments, samples and
// modulators no kept zone uses are left out. Every other chunk is copied as
// it is.
//
// As SF3 files keep them, a sample's start and end are the byte offsets of
// its Ogg Vorbis stream in the sample chunk (the end one past its last
// byte), and its loop points count frames from the sample's first frame.
import { spawn } from "node:child_process";
import { readFileSync, writeFileSync } from "node:fs";
import { cpus } from "node:os";

// --- The songs: which preset plays which keys at which velocities. ---

const kDrumChannel = 9;
const kDrumBank = 128;

// Every note-on of a standard MIDI file, in the order a player sends them,
// as { channel, key, velocity, bank, program }.
export function notesOf(bytes) {
  const events = [];
  if (bytes.toString("latin1", 0, 4) !== "MThd") throw new Error("not a MIDI file");
  const tracks = bytes.readUInt16BE(10);
  let at = 8 + bytes.readUInt32BE(4);
  for (let track = 0; track < tracks && at + 8 <= bytes.length; ++track) {
    const length = bytes.readUInt32BE(at + 4);
    if (bytes.toString("latin1", at, at + 4) === "MTrk") readTrack(bytes.subarray(at + 8, at + 8 + length), track, events);
    at += 8 + length;
  }
  // Events of one tick go in track order, then in file order, as a player sends them.
  events.sort((a, b) => a.tick - b.tick || a.track - b.track || a.index - b.index);
  const bank = new Array(16).fill(0), program = new Array(16).fill(0), notes = [];
  for (const event of events) {
    if (event.kind === "bank") bank[event.channel] = event.value;
    else if (event.kind === "program") program[event.channel] = event.value;
    else notes.push({ channel: event.channel, key: event.key, velocity: event.velocity,
                      bank: event.channel === kDrumChannel ? kDrumBank : bank[event.channel],
                      program: program[event.channel] });
  }
  return notes;
}

function readTrack(data, track, events) {
  let at = 0, tick = 0, status = 0;
  const variable = () => {
    let value = 0, byte;
    do {
      byte = data[at++];
      value = (value << 7) | (byte & 0x7f);
    } while (byte & 0x80 && at < data.length);
    return value;
  };
  while (at < data.length) {
    tick += variable();
    if (data[at] & 0x80) status = data[at++];
    const type = status & 0xf0, channel = status & 0x0f;
    const push = (event) => events.push({ tick, track, index: events.length, channel, ...event });
    if (status === 0xff || status === 0xf0 || status === 0xf7) {
      if (status === 0xff) at++;  // the meta event's type
      const length = variable();
      at += length;
    } else if (type === 0x90 || type === 0x80 || type === 0xa0 || type === 0xb0 || type === 0xe0) {
      const [first, second] = [data[at], data[at + 1]];
      at += 2;
      if (type === 0x90 && second > 0) push({ kind: "note", key: first, velocity: second });
      // The synthesiser's default bank selection takes the bank from
      // controller 0 alone (controller 32 is ignored).
      if (type === 0xb0 && first === 0) push({ kind: "bank", value: second });
    } else if (type === 0xc0 || type === 0xd0) {
      if (type === 0xc0) push({ kind: "program", value: data[at] });
      at += 1;
    } else {
      throw new Error(`unexpected MIDI status 0x${status.toString(16)}`);
    }
  }
}

// --- The SoundFont's chunks. ---

function chunksOf(bytes, from, to) {
  const chunks = [];
  for (let at = from; at + 8 <= to;) {
    const id = bytes.toString("latin1", at, at + 4), size = bytes.readUInt32LE(at + 4);
    const chunk = { id, data: bytes.subarray(at + 8, at + 8 + size) };
    if (id === "LIST") {
      chunk.list = bytes.toString("latin1", at + 8, at + 12);
      chunk.chunks = chunksOf(bytes, at + 12, at + 8 + size);
    }
    chunks.push(chunk);
    at += 8 + size + (size & 1);
  }
  return chunks;
}

export function readSoundFont(bytes) {
  if (bytes.toString("latin1", 0, 4) !== "RIFF" || bytes.toString("latin1", 8, 12) !== "sfbk")
    throw new Error("not a SoundFont");
  const lists = Object.fromEntries(chunksOf(bytes, 12, 8 + bytes.readUInt32LE(4))
    .filter((chunk) => chunk.id === "LIST").map((chunk) => [chunk.list, chunk.chunks]));
  const pdta = Object.fromEntries(lists.pdta.map((chunk) => [chunk.id, chunk.data]));
  const records = (data, size, read) => Array.from({ length: data.length / size }, (_, i) => read(data.subarray(i * size, (i + 1) * size)));
  const name = (data) => data.toString("latin1", 0, 20).replace(/\0.*$/s, "");
  const bag = (data) => ({ gen: data.readUInt16LE(0), mod: data.readUInt16LE(2) });
  const generator = (data) => ({ oper: data.readUInt16LE(0), raw: data.subarray(2, 4) });
  return {
    info: lists.INFO,
    smpl: lists.sdta.find((chunk) => chunk.id === "smpl").data,
    presets: records(pdta.phdr, 38, (data) => ({ name: name(data), program: data.readUInt16LE(20), bank: data.readUInt16LE(22),
                                                 bag: data.readUInt16LE(24), rest: data.subarray(26, 38), raw: data })),
    pbag: records(pdta.pbag, 4, bag), pmod: records(pdta.pmod, 10, (data) => data), pgen: records(pdta.pgen, 4, generator),
    instruments: records(pdta.inst, 22, (data) => ({ name: name(data), bag: data.readUInt16LE(20), raw: data })),
    ibag: records(pdta.ibag, 4, bag), imod: records(pdta.imod, 10, (data) => data), igen: records(pdta.igen, 4, generator),
    samples: records(pdta.shdr, 46, (data) => ({
      raw: data, start: data.readUInt32LE(20), end: data.readUInt32LE(24), loopStart: data.readUInt32LE(28),
      loopEnd: data.readUInt32LE(32), rate: data.readUInt32LE(36), link: data.readUInt16LE(42), type: data.readUInt16LE(44),
    })),
  };
}

// The silence after each sample, in frames: more than the last packet of a
// Vorbis stream holds.
export const kSilentFrames = 1024;

const kKeyRange = 43, kVelocityRange = 44, kInstrument = 41, kSampleId = 53;

// The zones of a preset or an instrument: each its generators and
// modulators, its key and velocity ranges, and what it points to (an
// instrument or a sample; none for a global zone).
function zonesOf(owners, index, bags, gens, mods, target) {
  const zones = [];
  for (let bag = owners[index].bag; bag < owners[index + 1].bag; ++bag) {
    const generators = gens.slice(bags[bag].gen, bags[bag + 1].gen);
    const modulators = mods.slice(bags[bag].mod, bags[bag + 1].mod);
    const range = (oper) => {
      const found = generators.find((gen) => gen.oper === oper);
      return found ? [found.raw[0], found.raw[1]] : [0, 127];
    };
    const last = generators[generators.length - 1];
    zones.push({ generators, modulators, keys: range(kKeyRange), velocities: range(kVelocityRange),
                 target: last && last.oper === target ? last.raw.readUInt16LE(0) : null });
  }
  return zones;
}

const inside = ([low, high], value) => value >= low && value <= high;

// Which preset a note plays: the one its channel chose, else, as the
// synthesiser falls back, the same program of bank 0 (the first drum kit on
// the drum channel).
function presetFor(font, note) {
  const find = (bank, program) => font.presets.findIndex((preset, i) => i < font.presets.length - 1 &&
                                                          preset.bank === bank && preset.program === program);
  let found = find(note.bank, note.program);
  if (found < 0) found = note.bank === kDrumBank ? find(kDrumBank, 0) : find(0, note.program);
  return found;
}

// The zones the notes reach: { presets: Map(preset -> Set of zone
// indices), instruments: Map(instrument -> Set of zone indices) }.
export function zonesPlayed(font, notes) {
  const presets = new Map(), instruments = new Map();
  const mark = (map, key, zone) => {
    if (!map.has(key)) map.set(key, new Set());
    map.get(key).add(zone);
  };
  for (const note of notes) {
    const preset = presetFor(font, note);
    if (preset < 0) continue;
    zonesOf(font.presets, preset, font.pbag, font.pgen, font.pmod, kInstrument).forEach((zone, i) => {
      if (zone.target === null || !inside(zone.keys, note.key) || !inside(zone.velocities, note.velocity)) return;
      mark(presets, preset, i);
      zonesOf(font.instruments, zone.target, font.ibag, font.igen, font.imod, kSampleId).forEach((instZone, j) => {
        if (instZone.target !== null && inside(instZone.keys, note.key) && inside(instZone.velocities, note.velocity))
          mark(instruments, zone.target, j);
      });
    });
  }
  return { presets, instruments };
}

// --- The cut font. ---

function u16(value) {
  const data = Buffer.alloc(2);
  data.writeUInt16LE(value);
  return data;
}

function chunk(id, data) {
  const header = Buffer.alloc(8);
  header.write(id, 0, "latin1");
  header.writeUInt32LE(data.length, 4);
  return Buffer.concat([header, data, Buffer.alloc(data.length & 1)]);
}

const list = (type, chunks) => chunk("LIST", Buffer.concat([Buffer.from(type, "latin1"), ...chunks]));

// Writes the zones kept of `owners` (with their global zone, when they have
// one) with their generators pointing at the new indices; returns the
// headers (their first `headerSize` bytes, the bag index last), bag,
// modulator and generator records.
function writeZones(owners, kept, zonesOfOwner, target, newIndex, headerSize) {
  const headers = [], bags = [], mods = [], gens = [];
  for (const [owner, zoneSet] of kept) {
    const header = Buffer.from(owners[owner].raw.subarray(0, headerSize));
    header.writeUInt16LE(bags.length, headerSize - 2);
    headers.push(header);
    zonesOfOwner(owner).forEach((zone, i) => {
      if (zone.target !== null && !zoneSet.has(i)) return;
      bags.push(Buffer.concat([u16(gens.length), u16(mods.length)]));
      mods.push(...zone.modulators);
      for (const generator of zone.generators) {
        const raw = generator.oper === target ? u16(newIndex.get(zone.target)) : generator.raw;
        gens.push(Buffer.concat([u16(generator.oper), raw]));
      }
    });
  }
  return { headers, bags, mods, gens };
}

function terminal(size, name) {
  const record = Buffer.alloc(size);
  record.write(name, 0, "latin1");
  return record;
}

// The font cut to `played`, each kept sample encoded by `encode(pcm, rate,
// serial)` into Ogg Vorbis bytes.
export async function cutSoundFont(font, played, encode) {
  const presetOrder = [...played.presets.keys()].sort((a, b) => a - b);
  const instrumentOrder = [...played.instruments.keys()].sort((a, b) => a - b);
  const instrumentIndex = new Map(instrumentOrder.map((instrument, i) => [instrument, i]));
  const instrumentZones = (instrument) => zonesOf(font.instruments, instrument, font.ibag, font.igen, font.imod, kSampleId);
  const presetZones = (preset) => zonesOf(font.presets, preset, font.pbag, font.pgen, font.pmod, kInstrument);

  // The samples the kept instrument zones play, with their stereo partners.
  const sampleSet = new Set();
  for (const instrument of instrumentOrder)
    instrumentZones(instrument).forEach((zone, i) => { if (zone.target !== null && played.instruments.get(instrument).has(i)) sampleSet.add(zone.target); });
  const sampleOrder = [...sampleSet].sort((a, b) => a - b);
  const sampleIndex = new Map(sampleOrder.map((sample, i) => [sample, i]));

  // Each sample alone, encoded in parallel, followed by silence: some
  // decoders (a browser's) drop the last frames of a stream, which must then
  // be silence.
  const streams = await Promise.all(sampleOrder.map((sample, serial) => {
    const { start, end, rate } = font.samples[sample];
    const pcm = Buffer.concat([font.smpl.subarray(2 * start, 2 * end), Buffer.alloc(2 * kSilentFrames)]);
    return encode(pcm, rate, serial + 1);
  }));
  let offset = 0;
  const shdr = sampleOrder.map((sample, i) => {
    const original = font.samples[sample];
    const record = Buffer.from(original.raw);
    record.writeUInt32LE(offset, 20);
    record.writeUInt32LE(offset + streams[i].length, 24);
    record.writeUInt32LE(original.loopStart - original.start, 28);
    record.writeUInt32LE(original.loopEnd - original.start, 32);
    // A stereo partner left out makes the sample a mono one.
    const partner = sampleIndex.get(original.link);
    const stereo = (original.type & 0x0e) !== 0 && partner !== undefined;
    record.writeUInt16LE(stereo ? partner : 0, 42);
    record.writeUInt16LE((stereo ? original.type & 0x7fff : 1) | 0x10, 44);
    offset += streams[i].length;
    return record;
  });
  shdr.push(terminal(46, "EOS"));

  const presetWrite = writeZones(font.presets, presetOrder.map((p) => [p, played.presets.get(p)]), presetZones,
                                 kInstrument, instrumentIndex, 38 - 12);
  const instrumentWrite = writeZones(font.instruments, instrumentOrder.map((i) => [i, played.instruments.get(i)]),
                                     instrumentZones, kSampleId, sampleIndex, 22);
  // Each list ends with its terminal record, pointing one past the last.
  const phdr = presetWrite.headers.map((header, i) => Buffer.concat([header, font.presets[presetOrder[i]].rest]));
  const eop = terminal(38, "EOP");
  eop.writeUInt16LE(presetWrite.bags.length, 24);
  const inst = instrumentWrite.headers;
  const eoi = terminal(22, "EOI");
  eoi.writeUInt16LE(instrumentWrite.bags.length, 20);
  const closeBags = (write) => write.bags.push(Buffer.concat([u16(write.gens.length), u16(write.mods.length)]));
  closeBags(presetWrite);
  closeBags(instrumentWrite);
  const endMod = Buffer.alloc(10), endGen = Buffer.alloc(4);

  // The version says the samples are compressed.
  const info = font.info.map((item) => item.id === "ifil" ? chunk("ifil", Buffer.from([3, 0, 1, 0])) : chunk(item.id, item.data));
  const body = Buffer.concat([
    Buffer.from("sfbk", "latin1"),
    list("INFO", info),
    list("sdta", [chunk("smpl", Buffer.concat(streams))]),
    list("pdta", [
      chunk("phdr", Buffer.concat([...phdr, eop])), chunk("pbag", Buffer.concat(presetWrite.bags)),
      chunk("pmod", Buffer.concat([...presetWrite.mods, endMod])), chunk("pgen", Buffer.concat([...presetWrite.gens, endGen])),
      chunk("inst", Buffer.concat([...inst, eoi])), chunk("ibag", Buffer.concat(instrumentWrite.bags)),
      chunk("imod", Buffer.concat([...instrumentWrite.mods, endMod])), chunk("igen", Buffer.concat([...instrumentWrite.gens, endGen])),
      chunk("shdr", Buffer.concat(shdr)),
    ]),
  ]);
  return { bytes: chunk("RIFF", body), presets: presetOrder.length, instruments: instrumentOrder.length, samples: sampleOrder.length };
}

// --- Ogg Vorbis through oggenc, a few at a time. ---

function oggencPool(quality) {
  let running = 0;
  const waiting = [];
  const next = () => {
    if (running >= cpus().length || !waiting.length) return;
    running++;
    const { pcm, rate, serial, resolve, reject } = waiting.shift();
    // A fixed serial number a stream makes the file the same at every build.
    const child = spawn("oggenc", ["--quiet", "--raw", "--raw-bits=16", "--raw-chan=1", `--raw-rate=${rate}`,
                                   "--raw-endianness=0", `--quality=${quality}`, `--serial=${serial}`, "--output=-", "-"],
                        { stdio: ["pipe", "pipe", "inherit"] });
    const out = [];
    child.stdout.on("data", (data) => out.push(data));
    child.on("error", reject);
    child.on("close", (code) => {
      running--;
      next();
      if (code === 0) resolve(Buffer.concat(out));
      else reject(new Error(`oggenc exited with status ${code}`));
    });
    child.stdin.end(pcm);
  };
  return (pcm, rate, serial) => new Promise((resolve, reject) => {
    waiting.push({ pcm, rate, serial, resolve, reject });
    next();
  });
}

async function main(args) {
  let quality = 5;
  if (args[0] === "--quality") {
    quality = Number(args[1]);
    args = args.slice(2);
  }
  const [fullPath, outPath, ...songs] = args;
  if (!outPath || !songs.length || !(quality >= -1 && quality <= 10)) {
    console.error("usage: cut-soundfont.mjs [--quality Q] FULL.sf2 OUT.sf3 SONG.mid...");
    process.exit(2);
  }
  const font = readSoundFont(readFileSync(fullPath));
  const notes = songs.flatMap((song) => notesOf(readFileSync(song)));
  const cut = await cutSoundFont(font, zonesPlayed(font, notes), oggencPool(quality));
  writeFileSync(outPath, cut.bytes);
  console.log(`${outPath}: ${cut.presets} presets, ${cut.instruments} instruments, ${cut.samples} of ` +
              `${font.samples.length - 1} samples, ${cut.bytes.length} bytes`);
}

if (import.meta.url === `file://${process.argv[1]}`) await main(process.argv.slice(2));
