// SPDX-License-Identifier: GPL-3.0-or-later
// node page_access_test.mjs SITE GRILOU DATA
// The page for a player in English, by ear or with a pad, in headless
// chromium beside the native game's script mode: the page and the game are
// in English for ?lang=en, an English browser and the language control, and
// in French otherwise, the pause menu then drawn as the native game draws
// it in that language; its spoken texts reach the page's live region as the
// native speech answers give them, and to the browser's voice with ?speech;
// F1 and F2 speak and never reach the game; a gamepad (a stand-in with the
// standard mapping), once the page's control asks for it, moves the hero as
// the arrows do, repeats and quits as the window's pad, types a save's name,
// and is no longer read once gone.
// Skipped (77) without chromium, playwright-core (npm ci) or the site, unless
// GRILOU_REQUIRE_WEB_TESTS is set: then a missing part is a failure.
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { checks, launchBrowser, playwrightOrSkip, serveSite } from "./browser.mjs";

const [site, grilou, data] = process.argv.slice(2);
const playwright = await playwrightOrSkip(site);

const work = mkdtempSync(join(tmpdir(), "grilou-page-access-test-"));
const { check, finish } = checks();

// The native script mode on `script`: its answers, in a folder of its own
// (where `shot` writes and saves are kept).
function native(script, args = []) {
  const folder = mkdtempSync(join(work, "native-"));
  writeFileSync(join(folder, "run.script"), script);
  const answers = execFileSync(grilou, ["--script", "run.script", "--data", data, "--saves", folder, ...args],
                               { cwd: folder }).toString();
  return { folder, answers };
}

// The screen `script` ends on, as the window draws it (PNG), in both halves
// of the cursor's blink.
const kCursorHalfPeriod = 8 / 70.086;
function nativeShots(script, args = []) {
  const { folder } = native(script + `shot on.png\nwait ${kCursorHalfPeriod}\nshot off.png\n`, args);
  return ["on.png", "off.png"].map((name) => readFileSync(join(folder, name)).toString("base64"));
}

// The texts the native game speaks playing `script`, in order.
function nativeSpeech(script, args = []) {
  return native(script + "speech\n", ["--speech", ...args]).answers.split("\n")
    .filter((line) => line.startsWith("speech ")).map((line) => line.slice("speech ".length));
}

// "" when the page shows (canvas and cursor, at scale 1) one of the native
// shots pixel for pixel; else how many pixels differ from each.
async function shownAs(page, shots) {
  const png = (await page.locator("#stage").screenshot()).toString("base64");
  const counts = await page.evaluate(async ({ png, shots }) => {
    const pixels = async (base64) => {
      const image = new Image();
      image.src = "data:image/png;base64," + base64;
      await image.decode();
      const context = new OffscreenCanvas(image.width, image.height).getContext("2d");
      context.drawImage(image, 0, 0);
      return context.getImageData(0, 0, image.width, image.height);
    };
    const shown = await pixels(png);
    return Promise.all(shots.map(async (shot) => {
      const expected = await pixels(shot);
      if (expected.width !== shown.width || expected.height !== shown.height)
        return `size ${shown.width}x${shown.height}, not ${expected.width}x${expected.height}`;
      let differing = 0;
      for (let i = 0; i < expected.data.length; i += 4)
        if (expected.data[i] !== shown.data[i] || expected.data[i + 1] !== shown.data[i + 1] ||
            expected.data[i + 2] !== shown.data[i + 2])
          ++differing;
      return differing;
    }));
  }, { png, shots });
  return counts.includes(0) ? "" : counts.join(", ") + " pixels differ";
}

// Before any script of the page: every text added to the page's spoken
// regions, in order, as a screen reader is told them; and how many
// animation frames the page asks for.
const watchPage = () => {
  window.spoken = [];
  new MutationObserver((records) => {
    for (const record of records)
      for (const node of record.addedNodes)
        if (node.parentElement && node.parentElement.classList.contains("spoken")) window.spoken.push(node.textContent);
  }).observe(document, { childList: true, subtree: true });
  window.framesAsked = 0;
  const ask = window.requestAnimationFrame;
  window.requestAnimationFrame = (callback) => {
    ++window.framesAsked;
    return ask(callback);
  };
};

// A gamepad with the standard mapping, for the test to press, read by the
// page through navigator.getGamepads().
const padStandIn = () => {
  const buttons = Array.from({ length: 17 }, () => ({ pressed: false, touched: false, value: 0 }));
  window.pad = { index: 0, id: "stand-in", connected: true, mapping: "standard", buttons, axes: [0, 0, 0, 0] };
  Object.defineProperty(navigator, "getGamepads", { value: () => [window.pad, null, null, null] });
  window.padEvent = (type) => window.dispatchEvent(Object.assign(new Event(type), { gamepad: window.pad }));
};

// The browser's voice, for the test to hear what it was asked to say.
const voiceStandIn = () => {
  window.uttered = [];
  Object.defineProperty(window, "speechSynthesis", { value: {
    speak: (utterance) => window.uttered.push(utterance.text),
    cancel: () => {},
  } });
};

const firstFrame = (page) => page.waitForFunction(() => window.Module && Module.page.frames > 0, null, { timeout: 15000 });

async function type(page, keys, settle = 400) {
  for (const key of keys) await page.keyboard.press(key);
  await page.waitForTimeout(settle);
}

async function onPage(locale, address, server, test) {
  const browser = await launchBrowser(playwright, { locale });
  try {
    const page = browser.context.pages()[0] || await browser.context.newPage();
    await page.addInitScript(watchPage);
    await page.addInitScript(padStandIn);
    await page.addInitScript(voiceStandIn);
    await page.goto(server.url + address);
    await firstFrame(page);
    await test(page);
  } finally {
    await browser.close();
  }
}

const server = await serveSite(site);
try {
  // The page's language and the game's: the pause menu as the native game
  // draws it in that language, and its texts spoken as natively.
  const ways = [
    { what: "a French browser", locale: "fr-FR", address: "?mute", language: "fr" },
    { what: "?lang=en", locale: "fr-FR", address: "?mute&lang=en", language: "en" },
    { what: "an English browser", locale: "en-US", address: "?mute", language: "en" },
    { what: "the language control", locale: "fr-FR", address: "?mute", language: "en",
      before: async (page) => {
        await Promise.all([page.waitForNavigation(), page.click("#language")]);
        await firstFrame(page);
      } },
    { what: "the language control back", locale: "en-US", address: "?mute&lang=en", language: "fr",
      before: async (page) => {
        await Promise.all([page.waitForNavigation(), page.click("#language")]);
        await firstFrame(page);
      } },
  ];
  for (const way of ways) {
    await onPage(way.locale, way.address, server, async (page) => {
      if (way.before) await way.before(page);
      await type(page, ["Enter"]);
      const args = ["--lang", way.language];
      const shown = await page.evaluate(() => ({
        lang: document.documentElement.lang, full: document.getElementById("full").textContent,
        label: document.getElementById("screen").getAttribute("aria-label"), spoken: window.spoken,
      }));
      check(`${way.what}: the page is in "${way.language}"`, shown.lang === way.language &&
            shown.full === { fr: "Plein écran", en: "Full screen" }[way.language] && shown.label,
            JSON.stringify(shown));
      const differing = await shownAs(page, nativeShots("key enter\n", args));
      check(`${way.what}: the pause menu is the native one in "${way.language}"`, !differing, differing);
      const expected = nativeSpeech("key enter\n", args);
      check(`${way.what}: the live region says what the native game speaks`,
            expected.length > 0 && JSON.stringify(shown.spoken) === JSON.stringify(expected),
            `${JSON.stringify(shown.spoken)}, not ${JSON.stringify(expected)}`);
    });
  }

  await onPage("fr-FR", "?mute&speech", server, async (page) => {
    // F1 and F2 speak, and the game never sees them.
    const before = await page.evaluate(() => window.spoken.slice());
    await type(page, ["F2"]);
    const repeated = await page.evaluate(() => window.spoken.slice());
    await type(page, ["F1"]);
    const told = await page.evaluate(() => window.spoken.slice());
    check("F2 speaks the last text again", repeated.length === before.length + 1 &&
          repeated.at(-1) === before.at(-1), JSON.stringify(repeated.slice(before.length)));
    check("F1 speaks where the hero is", told.length > repeated.length && told.at(-1) !== repeated.at(-1),
          JSON.stringify(told.slice(repeated.length)));
    const untouched = await shownAs(page, nativeShots(""));
    check("F1 and F2 never reach the game", !untouched, untouched);
    const uttered = await page.evaluate(() => window.uttered);
    check("with ?speech the browser's voice says the same texts", told.length > 0 &&
          JSON.stringify(uttered) === JSON.stringify(told), `${JSON.stringify(uttered)}, not ${JSON.stringify(told)}`);

    // The pad, once the player asks for it: read once a frame only while
    // connected.
    await page.click("#pad");
    const idle = await page.evaluate(async () => {
      const asked = window.framesAsked;
      await new Promise((done) => setTimeout(done, 300));
      return window.framesAsked - asked;
    });
    await page.evaluate(() => window.padEvent("gamepadconnected"));
    const press = async (button, settle = 300) => {
      await page.evaluate((button) => { window.pad.buttons[button].pressed = true; }, button);
      await page.waitForTimeout(150);
      await page.evaluate((button) => { window.pad.buttons[button].pressed = false; }, button);
      await page.waitForTimeout(settle);
    };
    const lean = async (x, y) => {
      await page.evaluate(([x, y]) => { window.pad.axes = [x, y, 0, 0]; }, [x, y]);
      await page.waitForTimeout(150);
      await page.evaluate(() => { window.pad.axes = [0, 0, 0, 0]; });
      await page.waitForTimeout(300);
    };
    const kRight = 15, kA = 0, kB = 1, kX = 2;
    await press(kRight);
    let differing = await shownAs(page, nativeShots("key right\n"));
    check("the pad's d-pad right moves the hero as the arrow does", !differing, differing);
    await lean(0, 0.9);
    differing = await shownAs(page, nativeShots("key right down\n"));
    check("the pad's stick down moves the hero as the arrow does", !differing, differing);
    // In the save prompt: keys typed, B erases one, X puts the next
    // GRILOU name in place of what is left, A saves.
    await press(kA);
    await press(kA);
    await type(page, ["Z", "Z"]);
    await press(kB);
    await press(kX);
    await press(kA, 3500);
    const saves = await page.evaluate(() => FS.readdir("/saves").filter((name) => name.endsWith(".grl")));
    differing = await shownAs(page, nativeShots("key right down enter enter\ntype GRILOU1\nkey enter\nwait 3\n"));
    check("the pad's A, B and X save as GRILOU1", saves.join() === "GRILOU1.grl" && !differing,
          saves.join() + " " + differing);
    // Held, the d-pad repeats as a held key does until let go; Back quits
    // once held a second, never at a short press.
    const recorded = (word) => page.evaluate((word) => new TextDecoder()
      .decode(FS.readFile("/recording/grilou-recording.txt")).split("\n")
      .filter((line) => line.startsWith("key ")).flatMap((line) => line.split(" ").slice(1))
      .filter((key) => key === word).length, word);
    const hold = async (button, seconds) => {
      await page.evaluate((button) => { window.pad.buttons[button].pressed = true; }, button);
      await page.waitForTimeout(seconds * 1000);
      await page.evaluate((button) => { window.pad.buttons[button].pressed = false; }, button);
      await page.waitForTimeout(300);
    };
    const kBack = 8;
    const rightsBefore = await recorded("right");
    await hold(kRight, 0.8);
    const held = (await recorded("right")) - rightsBefore;
    await page.waitForTimeout(300);
    const letGo = (await recorded("right")) - rightsBefore;
    check("a d-pad arrow held repeats until let go", held >= 3 && held <= 12 && letGo === held,
          `${held} arrows, then ${letGo}`);
    await hold(kBack, 0.3);
    const shortBack = await recorded("esc");
    await hold(kBack, 1.3);
    const over = await page.evaluate(() => document.getElementById("message").textContent);
    check("Back quits once held a second", shortBack === 0 && (await recorded("esc")) === 1 &&
          over.startsWith("La partie est finie."), `${shortBack} ${over}`);
    await page.evaluate(() => window.padEvent("gamepaddisconnected"));
    const gone = await page.evaluate(async () => {
      await new Promise((done) => setTimeout(done, 100));
      const asked = window.framesAsked;
      await new Promise((done) => setTimeout(done, 300));
      return window.framesAsked - asked;
    });
    check("no frame is asked for without a pad", idle === 0 && gone === 0, `before ${idle}, after ${gone}`);
  });

  await onPage("fr-FR", "?mute", server, async (page) => {
    // The page's controls from the keyboard alone: Tab reaches them, Enter
    // presses the one reached, and the arrows still walk.
    let reached = "";
    for (let press = 0; press < 20 && reached !== "voice"; ++press) {
      await page.keyboard.press("Tab");
      reached = await page.evaluate(() => document.activeElement && document.activeElement.id);
    }
    await type(page, ["Enter"]);
    const pressed = await page.evaluate(() => document.getElementById("voice").getAttribute("aria-pressed"));
    check("Tab reaches a control of the page and Enter presses it", reached === "voice" && pressed === "true",
          `reached ${reached}, pressed ${pressed}`);
    await type(page, ["ArrowRight"]);
    const differing = await shownAs(page, nativeShots("key right\n"));
    check("with a control reached, the arrows still walk and Enter never reached the game", !differing, differing);
  });
} finally {
  await server.close();
}

rmSync(work, { recursive: true, force: true });
finish();
