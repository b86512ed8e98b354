// SPDX-License-Identifier: GPL-3.0-or-later
// node bench/web/cpu.mjs SITE [GRILOU DATA [SOUNDFONT [music]]]
// CPU of all of a headless chromium's processes over 10 s on the game's
// page, side by side in the same run with a second chromium on a blank
// page: on the first screen, in the pause menu (with and without the pad
// asked for), in a battle (all muted, as with ?mute), with the music of the
// first screen and of a battle, and with a bare oscillator playing through
// chromium's audio (the floor of any music in a page), each once the cursor
// has stopped blinking. With GRILOU (the native program) the native game
// plays the same song in tmux meanwhile, reaching it by the same keys, with
// the page's SoundFont (SOUNDFONT, by default the site's grilou-music.sf3),
// and its CPU is set beside the page's music. "music" at the end measures
// only the music and the oscillator. Run it with a sound server (see
// bench/web_bench.sh). Goals: at most 0.5 % of a core above the blank page
// while nothing changes; the music at most 1.5 times the native game's.
import { execFileSync } from "node:child_process";
import { readdirSync, readFileSync } from "node:fs";
import { chromiumArgs, kChromium, kViewport, loadPlaywright, serveSite } from "../../tests/web/browser.mjs";

const [site = "build-web/site", grilou, data, soundFont = `${site}/grilou-music.sf3`, only] = process.argv.slice(2);
const kMeasureSeconds = 10;
const kHz = Number(execFileSync("getconf", ["CLK_TCK"]).toString());

// Clock ticks (user + system) of a process and of all its descendants.
function treeTicks(root) {
  const parents = new Map(), ticks = new Map();
  for (const pid of readdirSync("/proc").filter((name) => /^\d+$/.test(name))) {
    try {
      const stat = readFileSync(`/proc/${pid}/stat`, "utf8");
      const fields = stat.slice(stat.lastIndexOf(")") + 2).split(" ");
      parents.set(pid, fields[1]);
      ticks.set(pid, Number(fields[11]) + Number(fields[12]));
    } catch { /* gone meanwhile */ }
  }
  const inTree = (pid) => pid === String(root) || (parents.has(pid) && pid !== "1" && inTree(parents.get(pid)));
  let sum = 0;
  for (const [pid, count] of ticks) if (inTree(pid)) sum += count;
  return sum;
}

const percent = (ticks) => (100 * ticks / kHz / kMeasureSeconds);

const playwright = await loadPlaywright();
if (!playwright) throw new Error("playwright-core is missing: npm ci");
const server = await serveSite(site);
// A chromium of its own, with the process its CPU is read from.
async function launch() {
  const server = await playwright.chromium.launchServer({ executablePath: kChromium, headless: true, args: chromiumArgs() });
  const browser = await playwright.chromium.connect(server.wsEndpoint());
  return { pid: server.process().pid, newPage: (options) => browser.newPage(options), close: () => server.close() };
}

// Keys as the whole-game script names them ("wait" waits for the mother's talk).
const keysOf = (words) => words.split(" ").map((word) => ({ enter: "Enter", wait: "wait" }[word] ||
                                                            "Arrow" + word[0].toUpperCase() + word.slice(1)));
// To the mother and through her talk, then into the forest, where a battle begins.
const battleKeys = keysOf("down down right right right right right right right right right up " +
                          "enter enter enter enter enter enter wait " +
                          "down right right right down down down down right right right right up up up right right right right");
// The oscillator's page: a key starts a 440 Hz tone, with the latency the
// game's page asks for (grilou-sound.js).
const kOscillator = "<script>addEventListener('keydown', () => { const audio = new AudioContext({ latencyHint: 0.1 });" +
                    " const tone = new OscillatorNode(audio, { frequency: 440 }); const gain = new GainNode(audio, { gain: 0.1 });" +
                    " tone.connect(gain).connect(audio.destination); tone.start(); }, { once: true });</script>";
const allStates = [
  { name: "first screen", query: "?mute", keys: [] },
  { name: "pause menu", query: "?mute", keys: ["Enter"] },
  // With the pad asked for (?pad): the browser then watches for pads.
  { name: "pause menu, pad asked for", query: "?mute&pad", keys: ["Enter"] },
  { name: "battle", query: "?mute", keys: battleKeys, settle: 15000 },
  { name: "first screen with its music", query: "", keys: ["z"], native: [], music: true },
  { name: "battle with its music", query: "", keys: battleKeys, settle: 15000, native: battleKeys, music: true },
  { name: "bare oscillator", oscillator: true, keys: ["z"], music: true },
];
const states = only === "music" ? allStates.filter((state) => state.music) : allStates;
// A tmux server of this run's own, whatever else runs on the machine.
const kTmux = `grilou-web-cpu-${process.pid}`;
const tmuxKey = (key) => ({ Enter: "Enter", ArrowUp: "Up", ArrowDown: "Down", ArrowLeft: "Left", ArrowRight: "Right" }[key]);

for (const state of states) {
  const blank = await launch(), game = await launch();
  const blankPage = await blank.newPage(kViewport), gamePage = await game.newPage(kViewport);
  await blankPage.goto("about:blank");
  if (state.oscillator) {
    await gamePage.setContent(kOscillator);
  } else {
    await gamePage.goto(server.url + state.query);
    await gamePage.waitForFunction(() => window.Module && Module.page.frames > 0);
  }
  let native = null;
  if (state.native && grilou) {
    execFileSync("tmux", ["-L", kTmux, "new-session", "-d", "-x", "80", "-y", "25",
                          `'${grilou}' --data '${data}' --soundfont '${soundFont}'`]);
    native = Number(execFileSync("tmux", ["-L", kTmux, "list-panes", "-F", "#{pane_pid}"]).toString());
  }
  // The same keys to both games, the page's first.
  for (const key of state.keys) {
    if (key === "wait") {
      await gamePage.waitForTimeout(10500);
      continue;
    }
    await gamePage.keyboard.press(key);
    if (native && state.native.length) {
      execFileSync("tmux", ["-L", kTmux, "send-keys", tmuxKey(key)]);
      await gamePage.waitForTimeout(30);
    }
  }
  // Measured once the cursor has stopped blinking (ten seconds after the
  // last key or change) and the battle has begun.
  await gamePage.waitForTimeout(state.settle || 11000);
  const framesDrawn = () => gamePage.evaluate(() => (window.Module ? Module.page.frames : 0));
  const frames0 = await framesDrawn();
  const b0 = treeTicks(blank.pid), g0 = treeTicks(game.pid), n0 = native ? treeTicks(native) : 0;
  await gamePage.waitForTimeout(kMeasureSeconds * 1000);
  const b1 = treeTicks(blank.pid), g1 = treeTicks(game.pid), n1 = native ? treeTicks(native) : 0;
  const frames = (await framesDrawn()) - frames0;
  // The level the synthesiser reports when asked, once measured.
  const level = await gamePage.evaluate(async () => {
    if (!window.Module) return 0;
    Module.page.musicLevel();
    await new Promise((resolve) => setTimeout(resolve, 200));
    return Module.page.musicLevel();
  });
  const gameCpu = percent(g1 - g0), blankCpu = percent(b1 - b0);
  let line = `${state.name.padEnd(28)} page ${gameCpu.toFixed(2)} %, blank ${blankCpu.toFixed(2)} %, ` +
             `above blank ${(gameCpu - blankCpu).toFixed(2)} % of a core; ${frames} frames drawn`;
  if (state.query === "") line += `; music level ${level.toFixed(3)}`;
  if (native) {
    const nativeCpu = percent(n1 - n0);
    line += `; native game ${nativeCpu.toFixed(2)} %, music ratio ${((gameCpu - blankCpu) / nativeCpu).toFixed(2)}` +
            " (goal <= 1.5)";
    execFileSync("tmux", ["-L", kTmux, "kill-server"]);
  }
  console.log(line);
  await blank.close();
  await game.close();
}
await server.close();
