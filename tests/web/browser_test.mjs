// SPDX-License-Identifier: GPL-3.0-or-later
// node browser_test.mjs SITE SCREEN_FRAME GRILOU DATA
// The game's site in headless chromium: its first screen is the native
// window's first frame pixel for pixel; arrows move the hero as natively;
// nothing is drawn and no timer fires while nothing changes; the first key
// starts the music; a game saved survives a reload and loads back; the saved
// game and the recording downloaded from the page play natively; and a
// browser without WebAssembly or a site missing a part shows a message, and
// a data file missing gives the game's own fatal screen, as natively.
// Skipped (77) without chromium, playwright-core (npm ci) or the site, unless
// GRILOU_REQUIRE_WEB_TESTS is set: then a missing part is a failure.
import { execFileSync } from "node:child_process";
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { checks, launchBrowser, playwrightOrSkip, serveSite } from "./browser.mjs";

const [site, screenFrame, grilou, data] = process.argv.slice(2);
const playwright = await playwrightOrSkip(site);

const work = mkdtempSync(join(tmpdir(), "grilou-browser-test-"));
const { check, finish } = checks();

// The screen the native game ends `script` on, as the window draws it with
// its cursor shown ("on") or in the hidden half of its blink ("off").
function nativeFrame(script, cursor = "on", dataDir = data) {
  const scriptFile = join(work, "frame.script"), out = join(work, "frame.ppm");
  writeFileSync(scriptFile, script);
  execFileSync(screenFrame, [dataDir, scriptFile, cursor, out]);
  const ppm = readFileSync(out);
  const header = ppm.toString("latin1", 0, 20).match(/^P6\n(\d+) (\d+)\n255\n/);
  return { width: +header[1], height: +header[2], rgb: ppm.subarray(header[0].length).toString("base64") };
}

// How many pixels of what the page shows (canvas and cursor, at scale 1)
// differ from each of the native frames, in one screenshot.
async function differingPixels(page, frames) {
  const shot = await page.locator("#stage").screenshot();
  return page.evaluate(async ({ png, frames }) => {
    const image = new Image();
    image.src = "data:image/png;base64," + png;
    await image.decode();
    const canvas = new OffscreenCanvas(image.width, image.height);
    const context = canvas.getContext("2d");
    context.drawImage(image, 0, 0);
    const shown = context.getImageData(0, 0, image.width, image.height).data;
    return frames.map((frame) => {
      if (image.width !== frame.width || image.height !== frame.height)
        return `size ${image.width}x${image.height}, not ${frame.width}x${frame.height}`;
      const native = Uint8Array.from(atob(frame.rgb), (c) => c.charCodeAt(0));
      let differing = 0;
      for (let i = 0; i < image.width * image.height; ++i)
        if (shown[4 * i] !== native[3 * i] || shown[4 * i + 1] !== native[3 * i + 1] ||
            shown[4 * i + 2] !== native[3 * i + 2])
          ++differing;
      return differing;
    });
  }, { png: shot.toString("base64"), frames });
}

// Whether the page shows the native screen `script` ends on, the cursor in
// whichever half of its blink the screenshot caught.
async function showsNative(page, script, dataDir = data) {
  const counts = await differingPixels(page, [nativeFrame(script, "on", dataDir), nativeFrame(script, "off", dataDir)]);
  return counts.includes(0);
}

// Types keys as the page's keyboard events, then waits for the game to settle.
async function type(page, keys, settle = 400) {
  for (const key of keys) await page.keyboard.press(key);
  await page.waitForTimeout(settle);
}

const countTimers = () => {
  window.timersFired = 0;
  for (const name of ["setTimeout", "setInterval", "requestAnimationFrame"]) {
    const original = window[name];
    window[name] = (callback, ...rest) => original((...args) => {
      ++window.timersFired;
      return callback(...args);
    }, ...rest);
  }
};

const firstFrame = (page) => page.waitForFunction(() => window.Module && Module.page.frames > 0, null, { timeout: 15000 });
const server = await serveSite(site);
const browser = await launchBrowser(playwright);
try {
  const page = browser.context.pages()[0] || await browser.context.newPage();
  await page.addInitScript(countTimers);
  await page.goto(server.url);
  await firstFrame(page);
  // The cursor blinks for ten seconds, then stays shown.
  const blinked = await page.evaluate(() => Module.page.blinking);
  const blinkStops = () => page.waitForFunction(() => !Module.page.blinking, null, { timeout: 15000 });
  await blinkStops();
  check("the cursor blinks, then stops", blinked);
  const [firstDiffering] = await differingPixels(page, [nativeFrame("")]);
  check("first screen is the native window's first frame", firstDiffering === 0, firstDiffering + " pixels differ");

  await type(page, ["ArrowDown", "ArrowRight", "ArrowRight"]);
  check("arrows move the hero as natively", await showsNative(page, "key down right right\n"));

  const heard = await page.waitForFunction(() => Module.page.musicLevel() > 0.01, null, { timeout: 20000 })
    .then(() => true, () => false);
  check("after the first key the music plays", heard);

  // The pause menu waits for a key alone (the stage's 3-second event is off
  // there): once the cursor stops blinking, nothing at all happens.
  await type(page, ["Enter"]);
  await blinkStops();
  const before = await page.evaluate(() => [Module.page.frames, window.timersFired]);
  await page.waitForTimeout(2000);
  const after = await page.evaluate(() => [Module.page.frames, window.timersFired]);
  check("two seconds of nothing: no frame, no timer", after[0] === before[0] && after[1] === before[1],
        `frames ${before[0]} -> ${after[0]}, timers ${before[1]} -> ${after[1]}`);

  // Saved, downloaded with the recording of this game, then reloaded.
  await type(page, ["Enter", ..."WEB1", "Enter"], 3500);
  const saved = await page.evaluate(() => FS.readdir("/saves").includes("WEB1.grl"));
  check("the game is saved in the browser", saved);
  const savedScreen = "key down right right\nkey enter enter\ntype WEB1\nkey enter\nwait 3\n";
  const download = async (button) => {
    const [file] = await Promise.all([page.waitForEvent("download"), page.click(button)]);
    const path = join(work, file.suggestedFilename());
    await file.saveAs(path);
    return path;
  };
  await page.selectOption("#saves", "WEB1.grl");
  const savedFile = await download("#download-save");
  const recording = await download("#download-recording");
  // A recording ends with the last key; the page has waited some seconds since.
  const replayedScreen = (file) => readFileSync(file, "utf8") + "wait 3.5\n";
  check("the recording replays natively to the same screen", await showsNative(page, replayedScreen(recording)));
  check("the saved game downloaded is the one the browser keeps",
        readFileSync(savedFile).equals(Buffer.from(await page.evaluate(() => Array.from(FS.readFile("/saves/WEB1.grl"))))));

  await page.reload();
  await firstFrame(page);
  await type(page, ["Enter", "ArrowDown", "Enter", ..."WEB1", "Enter"], 3500);
  check("reloaded, the saved game loads back", await showsNative(page, savedScreen));
  // This game loaded a save made before: its recording carries it.
  const carried = await download("#download-recording");
  const emptySaves = mkdtempSync(join(work, "saves-"));
  const replayed = execFileSync(grilou, ["--script", carried, "--data", data, "--saves", emptySaves]).toString();
  check("a recording that loads a save replays natively, the save carried",
        readFileSync(carried, "utf8").includes("savefile WEB1") && replayed.trimEnd().endsWith("end script") &&
        await showsNative(page, replayedScreen(carried)), replayed.slice(-200));

  // A saved game from a file: kept under its own name, byte for byte.
  const nativeSave = join(work, "NATIVE.grl");
  writeFileSync(nativeSave, readFileSync(savedFile));
  await page.setInputFiles("#save-file", nativeSave);
  await page.waitForFunction(() => FS.readdir("/saves").includes("NATIVE.grl"), null, { timeout: 5000 });
  const loaded = await page.evaluate(() => Array.from(FS.readFile("/saves/NATIVE.grl")));
  check("a saved game loaded from a file is kept as it is", Buffer.from(loaded).equals(readFileSync(nativeSave)));
} finally {
  await browser.close();
  await server.close();
}

// The page's choices as the game's arguments (Module.arguments, as the page
// passes them), and every text spoken handed to Module.page.speak.
const withArguments = (args) => {
  window.spoken = [];
  let module;
  Object.defineProperty(window, "Module", {
    configurable: true,
    get: () => module,
    set: (value) => {
      if (value === module) return;
      module = value;
      module.arguments = args;
      const speak = module.page.speak.bind(module.page);
      module.page.speak = (text, kind) => {
        window.spoken.push({ text, kind });
        speak(text, kind);
      };
    },
  });
};
// The native `speech` answers of a script, one array of texts for each
// `speech` line.
function nativeSpeech(script, args) {
  const scriptFile = join(work, "speech.script");
  writeFileSync(scriptFile, script);
  const answers = execFileSync(grilou, ["--script", scriptFile, "--data", data, ...args]).toString().split("\n");
  const blocks = [[]];
  for (const line of answers) {
    if (line === "end speech") blocks.push([]);
    else if (line.startsWith("speech ")) blocks[blocks.length - 1].push(line.slice("speech ".length));
  }
  return blocks;
}

// In English, with speech: the stage's name, then the pause menu, said as
// the native script mode hears them; F1 and F2 spoken, never given to the game.
{
  const served = await serveSite(site);
  const again = await launchBrowser(playwright);
  try {
    const page = again.context.pages()[0] || await again.context.newPage();
    await page.addInitScript(withArguments, ["--lang", "en", "--speech", "--mute"]);
    await page.goto(served.url);
    await firstFrame(page);
    await page.waitForTimeout(300);
    const [atStart, inMenu, onF1] =
      nativeSpeech("speech\nkey enter\nwait 1\nspeech\nkey f1\nspeech\n", ["--lang", "en", "--speech"]);
    const texts = () => page.evaluate(() => window.spoken.map((spoken) => spoken.text));
    const started = await texts();
    check("the first screen's speech reaches the page", JSON.stringify(started) === JSON.stringify(atStart),
          JSON.stringify(started) + " against " + JSON.stringify(atStart));
    await type(page, ["Enter"]);
    const menu = (await texts()).slice(started.length);
    check("the pause menu's items reach the page as natively", JSON.stringify(menu) === JSON.stringify(inMenu),
          JSON.stringify(menu) + " against " + JSON.stringify(inMenu));
    const framesBefore = await page.evaluate(() => Module.page.frames);
    await type(page, ["F1", "F2"]);
    const [whereAmI, again2] = await page.evaluate(() => window.spoken.slice(-2));
    check("F1 says where the hero stands as natively and F2 says it again",
          whereAmI && whereAmI.kind === "say" && whereAmI.text === onF1[0] && again2.text === whereAmI.text,
          JSON.stringify([whereAmI, again2]) + " against " + JSON.stringify(onF1));
    const recorded = await page.evaluate(() => new TextDecoder().decode(FS.readFile("/recording/grilou-recording.txt")));
    check("F1 and F2 never reach the game",
          await page.evaluate(() => Module.page.frames) === framesBefore && recorded.trimEnd().endsWith("key enter"),
          recorded.slice(-100));
  } finally {
    await again.close();
    await served.close();
  }
}

// What a failed start shows: a plain message, never a blank page.
const starts = [
  { what: "a browser without WebAssembly", hidden: [], init: () => { delete window.WebAssembly; } },
  { what: "a site whose .wasm is missing", hidden: ["grilou.wasm"], init: () => {} },
  { what: "a site whose script is missing", hidden: ["grilou.js"], init: () => {} },
  { what: "a site whose packed data is missing", hidden: ["grilou.data"], init: () => {} },
];
for (const start of starts) {
  const broken = await serveSite(site, start.hidden);
  const again = await launchBrowser(playwright);
  try {
    const page = again.context.pages()[0] || await again.context.newPage();
    await page.addInitScript(start.init);
    await page.goto(broken.url);
    const said = await page.waitForFunction(() => {
      const message = document.getElementById("message");
      return !message.hidden && message.textContent.length > 0 && document.getElementById("stage").hidden;
    }, null, { timeout: 10000 }).then(() => true, () => false);
    check(start.what + " shows a message", said);
  } finally {
    await again.close();
    await broken.close();
  }
}

// A data file missing from the site's package: the game's own fatal screen,
// as the native game shows it without that file.
{
  const missing = "stages/st1.ach";
  const partial = join(work, "partial-data");
  cpSync(data, partial, { recursive: true });
  rmSync(join(partial, missing));
  const served = await serveSite(site);
  const again = await launchBrowser(playwright);
  try {
    const page = again.context.pages()[0] || await again.context.newPage();
    await page.route("**/grilou.js", async (route) => {
      const original = await (await route.fetch()).text();
      const entry = new RegExp(`\\{"filename":"/data/${missing}"[^}]*\\},?`);
      await route.fulfill({ body: original.replace(entry, ""), contentType: "text/javascript" });
    });
    await page.addInitScript(withArguments, ["--speech", "--mute"]);
    await page.goto(served.url + "?mute");
    await firstFrame(page);
    await page.waitForTimeout(300);
    check("a data file missing gives the game's own fatal screen", await showsNative(page, "", partial));
    await type(page, ["Enter"]);  // the fatal screen waits for a key, then the game is over
    const alert = await page.evaluate(() => window.spoken.find((spoken) => spoken.kind === "alert"));
    check("the fatal error reaches the page's speech as an alert", alert && alert.text.includes("st1.ach"),
          JSON.stringify(await page.evaluate(() => window.spoken)));
    const readAtOnce = await page.evaluate(() => document.querySelector(".spoken[aria-live=assertive]").textContent);
    check("the fatal error is read at once (the page's assertive live region)", readAtOnce.includes("st1.ach"),
          readAtOnce);
  } finally {
    await again.close();
    await served.close();
  }
}

rmSync(work, { recursive: true, force: true });
finish();
