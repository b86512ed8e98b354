// SPDX-License-Identifier: GPL-3.0-or-later
// node music_test.mjs SITE FONT_FIDELITY FULL_SOUNDFONT DATA
// The page's music in headless chromium: nothing of it is fetched before
// the first key, with ?mute or with the sound control off; after the first
// key it plays, and a first visit with music stays within its budget (gzip
// -9 of every file fetched); the sound control and its volume are kept
// between visits, and switching it on plays at once; once the game stops
// the music the page's audio is suspended. And the SoundFont the page makes
// from its compressed font, rendered natively, stays within 20 dB
// signal-to-noise of the full font on every song (font_fidelity).
// Skipped (77) without chromium, playwright-core (npm ci) or the site, unless
// GRILOU_REQUIRE_WEB_TESTS is set: then a missing part is a failure.
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { gzipSync } from "node:zlib";
import { checks, launchBrowser, playwrightOrSkip, serveSite } from "./browser.mjs";

const [site, fontFidelity, fullFont, data] = process.argv.slice(2);
const playwright = await playwrightOrSkip(site, "grilou-music.sf3");

const kFirstVisitBudget = 1200 * 1000;
const kMusicFiles = /grilou-music|lib\/fluidsynth/;

const { check, finish } = checks();

// Every path the server is asked for, into the list of the visit going on.
let requests = [];
const server = await serveSite(site, [], (path) => requests.push(path));
const paths = (asked) => asked.map((path) => (path.endsWith("/") ? path + "index.html" : path).slice(1));
const gzipped = (path) => gzipSync(readFileSync(join(site, path)), { level: 9 }).length;
const firstFrame = (page) => page.waitForFunction(() => window.Module && Module.page.frames > 0, null, { timeout: 15000 });
const heard = (page) => page.waitForFunction(() => Module.page.musicLevel() > 0.01, null, { timeout: 20000, polling: 100 })
  .then(() => true, () => false);

// A fresh profile: the page at `query`, every address it fetches listed.
async function visit(query, body) {
  const browser = await launchBrowser(playwright);
  requests = [];
  try {
    const page = browser.context.pages()[0] || await browser.context.newPage();
    await page.goto(server.url + query);
    await firstFrame(page);
    await body(page, requests);
  } finally {
    await browser.close();
  }
}

await visit("", async (page, requests) => {
  await page.waitForTimeout(1500);
  const early = paths(requests).filter((path) => kMusicFiles.test(path));
  check("nothing of the music is fetched before the first key", early.length === 0, early.join(", "));
  await page.keyboard.press("ArrowDown");
  check("after the first key the music plays", await heard(page));
  const fetched = [...new Set(paths(requests))];
  check("the synthesiser and the SoundFont are fetched", ["grilou-music.sf3", "lib/fluidsynth/libfluidsynth-2.3.0.js"]
    .every((path) => fetched.includes(path)), fetched.join(", "));
  const total = fetched.reduce((sum, path) => sum + gzipped(path), 0);
  console.log(`     first visit with music: ${fetched.length} files, ${(total / 1000).toFixed(1)} KB gzipped`);
  check("a first visit with music stays within 1.2 MB gzipped", total <= kFirstVisitBudget, `${total} bytes`);

  // Esc ends the game and stops its music: the page's audio rests.
  await page.keyboard.press("Escape");
  const rests = await page.waitForFunction(() => GrilouMusic.audio.state === "suspended", null, { timeout: 5000 })
    .then(() => true, () => false);
  check("once the music stops the page's audio is suspended", rests);

  // The SoundFont the page makes, rendered natively against the full font.
  const font = await page.evaluate(async () => {
    const music = await import("./grilou-music.js");
    const sf3 = new Uint8Array(await (await fetch("grilou-music.sf3")).arrayBuffer());
    const sf2 = await music.sf2FromSf3(sf3, music.decodeVorbis);
    let text = "";
    for (let i = 0; i < sf2.length; i += 0x8000) text += String.fromCharCode(...sf2.subarray(i, i + 0x8000));
    return btoa(text);
  });
  const work = mkdtempSync(join(tmpdir(), "grilou-music-test-"));
  try {
    const pageFont = join(work, "page.sf2");
    writeFileSync(pageFont, Buffer.from(font, "base64"));
    let report = "", close = true;
    try {
      report = execFileSync(fontFidelity, [fullFont, pageFont, data]).toString();
    } catch (error) {
      report = String(error.stdout || error);
      close = false;
    }
    console.log(report.trimEnd().replace(/^/gm, "     "));
    check("the page's SoundFont renders every song within 20 dB of the full font", close);
  } finally {
    rmSync(work, { recursive: true, force: true });
  }
});

await visit("?mute", async (page, requests) => {
  await page.keyboard.press("ArrowDown");
  await page.waitForTimeout(1500);
  const fetched = paths(requests).filter((path) => kMusicFiles.test(path));
  check("with ?mute nothing of the music is fetched, and there is no sound control",
        fetched.length === 0 && await page.locator("#music").count() === 0, fetched.join(", "));
});

// The control off and the volume at 20, kept across a reload: a key then
// fetches nothing; switched on again, the music plays at once.
{
  const browser = await launchBrowser(playwright);
  requests = [];
  try {
    const page = browser.context.pages()[0] || await browser.context.newPage();
    await page.goto(server.url);
    await firstFrame(page);
    await page.fill("#volume", "20");
    await page.click("#music");
    await page.reload();
    await firstFrame(page);
    const kept = await page.evaluate(() => [document.getElementById("music").getAttribute("aria-pressed"),
                                            document.getElementById("volume").value]);
    check("the sound control and its volume are kept between visits", kept[0] === "false" && kept[1] === "20",
          kept.join(", "));
    await page.keyboard.press("ArrowDown");
    await page.waitForTimeout(1500);
    const fetched = paths(requests).filter((path) => kMusicFiles.test(path));
    check("with the sound control off a key fetches nothing of the music", fetched.length === 0, fetched.join(", "));
    await page.click("#music");
    check("switched on, the music plays", await heard(page));
  } finally {
    await browser.close();
  }
}

await server.close();
finish();
