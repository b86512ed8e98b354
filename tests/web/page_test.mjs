// SPDX-License-Identifier: GPL-3.0-or-later
// node page_test.mjs SITE
// The page a player meets, in headless chromium: on a phone (390x844, touch)
// the whole frame in view, the on-screen keys beside it and acting as the
// keyboard's keys, a held arrow repeating, no swipe, pinch or double tap
// moving the page, and the phone's keyboard typing an entry; on a laptop the frame large, whole scales and the 4:3
// shape when asked; the end message over the game; and the page installable,
// kept by its service worker, starting with the network cut, after a first
// visit that fetches little, and replaced by a new build.
// Skipped (77) without chromium, playwright-core (npm ci) or the site, unless
// GRILOU_REQUIRE_WEB_TESTS is set: then a missing part is a failure.
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { gzipSync } from "node:zlib";
import { checks, launchBrowser, playwrightOrSkip, serveSite } from "./browser.mjs";

const [site] = process.argv.slice(2);
const playwright = await playwrightOrSkip(site);

// What a first visit may fetch before the first key, gzip -9 of each file.
const kFirstVisitBudget = 300 * 1000;

const { check, finish } = checks();

const kPhone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const kLaptop = { viewport: { width: 1280, height: 720 }, deviceScaleFactor: 1 };

const firstFrame = (page) => page.waitForFunction(() => window.Module && Module.page.frames > 0, null, { timeout: 15000 });
const box = (page, selector) => page.locator(selector).boundingBox();
const inside = (inner, outer) => inner.x >= outer.x - 0.5 && inner.y >= outer.y - 0.5 &&
  inner.x + inner.width <= outer.x + outer.width + 0.5 && inner.y + inner.height <= outer.y + outer.height + 0.5;
const overlap = (a, b) => a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
// The frame the canvas shows, as its bytes.
const shownFrame = (page) => page.evaluate(() => document.getElementById("screen").toDataURL());

// Opens the site in a fresh profile on `device`; `start` on its first frame.
async function open(device, address, start) {
  const browser = await launchBrowser(playwright, device);
  try {
    const page = browser.context.pages()[0] || await browser.context.newPage();
    page.on("pageerror", (error) => check("no error in the page", false, error.message));
    await page.goto(address);
    await firstFrame(page);
    await page.waitForTimeout(300);
    return await start(page, browser.context);
  } finally {
    await browser.close();
  }
}

const server = await serveSite(site);
try {
  // A phone, upright and sideways: the frame whole in view and at least
  // `wide` pixels wide, the keys apart from it and large enough for a thumb.
  async function laidOut(page, how, device, wide) {
    const viewport = { x: 0, y: 0, ...device.viewport };
    const stage = await box(page, "#stage");
    check(`on a phone ${how} the whole frame is in view`, inside(stage, viewport) && stage.width >= wide &&
          Math.abs(stage.width / stage.height - 720 / 400) < 0.01, JSON.stringify(stage));
    const keys = await page.$$eval("button[data-key]", (buttons) => buttons.map((button) => button.dataset.key));
    check(`on a phone ${how} the on-screen keys are the arrows, Enter and Esc`,
          ["ArrowUp", "ArrowDown", "ArrowLeft", "ArrowRight", "Enter", "Escape"].every((key) => keys.includes(key)),
          keys.join(" "));
    const placed = await Promise.all(keys.map((key) => box(page, `button[data-key="${key}"]`)));
    check(`on a phone ${how} each key is in view, thumb-sized and off the game`,
          placed.every((key) => inside(key, viewport) && key.width >= 44 && key.height >= 44 && !overlap(key, stage)),
          JSON.stringify(placed));
  }
  const kSideways = { ...kPhone, viewport: { width: kPhone.viewport.height, height: kPhone.viewport.width } };
  await open(kSideways, server.url + "?mute", (page) => laidOut(page, "sideways", kSideways, 400));

  const keyed = await open(kPhone, server.url + "?mute", async (page) => {
    await laidOut(page, "upright", kPhone, 380);

    const first = await shownFrame(page);
    for (const key of ["ArrowDown", "ArrowRight"]) await page.tap(`button[data-key="${key}"]`);
    await page.waitForTimeout(400);
    const tapped = await shownFrame(page);
    check("a tap on an arrow moves the hero", tapped !== first);

    // A held arrow repeats: one key at once, more after half a second.
    await page.evaluate(() => {
      window.arrowsTaken = 0;
      addEventListener("keydown", (event) => { if (event.key === "ArrowLeft") ++window.arrowsTaken; });
    });
    const cdp = await page.context().newCDPSession(page);
    const left = await box(page, 'button[data-key="ArrowLeft"]');
    const touch = [{ x: left.x + left.width / 2, y: left.y + left.height / 2 }];
    await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: touch });
    await page.waitForTimeout(300);
    const early = await page.evaluate(() => window.arrowsTaken);
    await page.waitForTimeout(500);
    await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
    const held = await page.evaluate(() => window.arrowsTaken);
    await page.waitForTimeout(200);
    const after = await page.evaluate(() => window.arrowsTaken);
    check("a held arrow repeats as a held key does, and stops when let go",
          early === 1 && held >= 4 && after === held, `${early} at 0.3 s, ${held} at 0.8 s, ${after} after`);

    // No gesture moves, zooms or leaves the page: fingers moved from `from`
    // to `to` in ten steps.
    const drag = async (from, to) => {
      await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: from });
      for (let step = 1; step <= 10; ++step) {
        const touchPoints = from.map((start, i) => ({ x: start.x + (to[i].x - start.x) * step / 10,
                                                      y: start.y + (to[i].y - start.y) * step / 10 }));
        await cdp.send("Input.dispatchTouchEvent", { type: "touchMove", touchPoints });
        await page.waitForTimeout(16);
      }
      await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
      await page.waitForTimeout(200);
    };
    const where = page.url();
    await drag([{ x: 40, y: 300 }], [{ x: 350, y: 320 }]);
    await drag([{ x: 350, y: 500 }], [{ x: 30, y: 300 }]);
    await drag([{ x: 150, y: 300 }, { x: 250, y: 300 }], [{ x: 40, y: 300 }, { x: 360, y: 300 }]);
    await drag([{ x: 300, y: 300 }], [{ x: 50, y: 100 }]);
    await page.touchscreen.tap(200, 300);
    await page.touchscreen.tap(200, 300);
    await page.waitForTimeout(500);
    const moved = await page.evaluate(() => [scrollX, scrollY, visualViewport.scale, visualViewport.offsetLeft,
                                             visualViewport.offsetTop, document.documentElement.scrollTop]);
    check("a swipe, a pinch or a double tap leaves the page as it was",
          page.url() === where && moved.every((value, i) => value === (i === 2 ? 1 : 0)), moved.join(" "));

    // A typed entry opens the phone's keyboard, whose typing (a phone's
    // keyboard that names no keys, as Android's: only the field's text
    // changes) reaches the game: the pause menu's save, named WEB2.
    for (const key of ["Enter", "Enter"]) await page.tap(`button[data-key="${key}"]`);
    await page.waitForTimeout(300);
    const focused = await page.evaluate(() => document.activeElement.id);
    await page.keyboard.insertText("WEB23");
    await page.evaluate(() => {
      const field = document.getElementById("typing");
      field.value = field.value.slice(0, -1);
      field.dispatchEvent(new Event("input"));
    });
    await page.tap('button[data-key="Enter"]');
    const saved = await page.waitForFunction(() => FS.readdir("/saves").includes("WEB2.grl"), null, { timeout: 5000 })
      .then(() => true, () => false);
    check("a typed entry opens the phone's keyboard, and what it types is typed", focused === "typing" && saved,
          `focus on "${focused}", saves ${await page.evaluate(() => FS.readdir("/saves").join(" "))}`);

    // Esc, which ends the game, is not ended by a stray tap: it must be held.
    const ended = () => page.evaluate(() => !document.getElementById("message").hidden);
    await page.tap('button[data-key="Escape"]');
    await page.waitForTimeout(1300);
    const afterTap = await ended();
    const esc = await box(page, 'button[data-key="Escape"]');
    await cdp.send("Input.dispatchTouchEvent", { type: "touchStart",
                                                 touchPoints: [{ x: esc.x + esc.width / 2, y: esc.y + esc.height / 2 }] });
    await page.waitForTimeout(1300);
    await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
    await page.waitForTimeout(300);
    check("Esc on the screen ends the game only once held a second", !afterTap && await ended());
    return tapped;
  });
  // The same keys from the keyboard give the same frame.
  await open(kPhone, server.url + "?mute", async (page) => {
    for (const key of ["ArrowDown", "ArrowRight"]) await page.keyboard.press(key);
    await page.waitForTimeout(400);
    check("a tap on an arrow gives the frame its key gives", await shownFrame(page) === keyed);
  });

  // A laptop: the frame large by sharp scaling; whole scales and the 4:3
  // shape when the page is asked for them.
  const views = [
    { what: "sharp scaling", choices: [], width: [1000, 1280], shape: 720 / 400 },
    { what: "whole scales only", choices: ["#whole-scales"], width: [720, 720], shape: 720 / 400 },
    { what: "the 4:3 shape", choices: ["#four-thirds"], width: [800, 1280], shape: 4 / 3 },
  ];
  await open(kLaptop, server.url + "?mute", async (page) => {
    for (const view of views) {
      await page.evaluate((choices) => {
        for (const box of document.querySelectorAll("#view input")) {
          if (box.checked !== choices.includes("#" + box.id)) box.click();
        }
      }, view.choices);
      await page.waitForTimeout(200);
      const stage = await box(page, "#stage");
      check(`on 1280x720, ${view.what}: the frame ${view.width.join(" to ")} wide and wholly visible`,
            stage.width >= view.width[0] && stage.width <= view.width[1] &&
            Math.abs(stage.width / stage.height - view.shape) < 0.01 &&
            inside(stage, { x: 0, y: 0, ...kLaptop.viewport }), JSON.stringify(stage));
    }
  });

  // The end: its message over the game, nothing over its centre.
  await open(kLaptop, server.url + "?mute", async (page) => {
    await page.keyboard.press("Escape");
    await page.waitForFunction(() => !document.getElementById("message").hidden, null, { timeout: 5000 });
    const said = await box(page, "#message");
    const stage = await box(page, "#stage");
    const centre = { x: said.x + said.width / 2, y: said.y + said.height / 2 };
    const onTop = await page.evaluate(({ x, y }) => document.getElementById("message").contains(
      document.elementFromPoint(x, y)), centre);
    const reload = await page.locator("#message button").count();
    check("after Esc the end message is over the game, on top, with a way on",
          onTop && inside({ ...centre, width: 0, height: 0 }, stage) && reload > 0);
  });
} finally {
  await server.close();
}

// Installable and offline, what a first visit fetches before the first key,
// and a new build taking over. The network is cut by the server answering
// nothing as well, so that only the service worker can answer.
{
  const asked = new Set();
  let counting = true;
  let cut = false;
  const copy = mkdtempSync(join(tmpdir(), "grilou-page-test-"));
  cpSync(site, copy, { recursive: true });
  const served = await serveSite(copy, () => cut, (path) => {
    if (counting) asked.add(path.endsWith("/") ? path + "index.html" : path);
  });
  const browser = await launchBrowser(playwright, kLaptop);
  try {
    const page = browser.context.pages()[0] || await browser.context.newPage();
    await page.goto(served.url);
    await firstFrame(page);
    const ready = await page.evaluate(() => navigator.serviceWorker.ready.then((registration) => !!registration.active));
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 10000 });
    check("a service worker is ready after a first visit", ready);
    const cdp = await page.context().newCDPSession(page);
    const { installabilityErrors } = await cdp.send("Page.getInstallabilityErrors");
    check("chromium finds the page installable", installabilityErrors.length === 0, JSON.stringify(installabilityErrors));

    counting = false;
    const files = [...asked].sort();
    const gzipped = files.map((path) => gzipSync(readFileSync(join(site, path)), { level: 9 }).length);
    const total = gzipped.reduce((sum, size) => sum + size, 0);
    console.log(`     before the first key: ${files.length} files, ${(total / 1000).toFixed(1)} KB gzipped`);
    check("a first visit fetches at most 300 KB (gzip -9) before the first key", total <= kFirstVisitBudget,
          files.map((path, i) => `${path} ${gzipped[i]}`).join(", "));

    cut = true;
    await cdp.send("Network.enable");
    await cdp.send("Network.setCacheDisabled", { cacheDisabled: true });
    await cdp.send("Network.emulateNetworkConditions", { offline: true, latency: 0, downloadThroughput: -1,
                                                         uploadThroughput: -1 });
    await page.reload();
    const started = await firstFrame(page).then(() => true, () => false);
    check("with the network cut a reload starts the game", started);

    // A new build (its worker names another cache) found at a visit takes
    // over once that page has started, and removes the old cache.
    cut = false;
    await cdp.send("Network.emulateNetworkConditions", { offline: false, latency: 0, downloadThroughput: -1,
                                                         uploadThroughput: -1 });
    await cdp.send("Network.setCacheDisabled", { cacheDisabled: false });
    await cdp.send("Network.disable");
    const worker = join(copy, "grilou-sw.js");
    writeFileSync(worker, readFileSync(worker, "utf8").replace(/const kCache = "grilou-\w+"/,
                                                                'const kCache = "grilou-nextbuild"'));
    await page.reload();
    await firstFrame(page);
    const replaced = await page.evaluate(async () => {
      for (let tries = 0; tries < 100; ++tries) {
        if ((await caches.keys()).join(" ") === "grilou-nextbuild") return true;
        await new Promise((done) => setTimeout(done, 100));
      }
      return false;
    });
    check("a new build's worker takes over and replaces the cache", replaced,
          await page.evaluate(() => caches.keys().then((names) => names.join(" "))));
  } finally {
    await browser.close();
    await served.close();
    rmSync(copy, { recursive: true, force: true });
  }
}

finish();
