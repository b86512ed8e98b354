// SPDX-License-Identifier: GPL-3.0-or-later
// node bench/web/first_visit.mjs SITE
// What a first visit fetches, in headless chromium with a fresh profile, the
// site served from this machine: the files asked for up to the first key
// (the first frame drawn and the service worker ready, having kept the
// game), then up to the music playing after the first key; each file counted
// once, as gzip -9 of it (what a server compressing at its best sends).
// Goals: at most 300 KB before the first key, at most 1.2 MB in all.
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { gzipSync } from "node:zlib";
import { launchBrowser, loadPlaywright, serveSite } from "../../tests/web/browser.mjs";

const site = process.argv[2] || "build-web/site";
const playwright = await loadPlaywright();
if (!playwright) throw new Error("playwright-core is missing: npm ci");
const asked = new Set();
const server = await serveSite(site, [], (path) => asked.add(path.endsWith("/") ? path + "index.html" : path));
const browser = await launchBrowser(playwright);
const kB = (bytes) => (bytes / 1000).toFixed(1) + " KB";
const gzipped = (path) => gzipSync(readFileSync(join(site, path)), { level: 9 }).length;
const counted = new Set();

function report(when) {
  const files = [...asked].filter((path) => !counted.has(path)).sort();
  files.forEach((path) => counted.add(path));
  const total = [...counted].reduce((sum, path) => sum + gzipped(path), 0);
  console.log(`${when}: ${counted.size} files, ${kB(total)} gzipped in all`);
  for (const path of files) console.log("  " + path.padEnd(48) + kB(gzipped(path)).padStart(10));
}

try {
  const page = browser.context.pages()[0] || await browser.context.newPage();
  await page.goto(server.url);
  await page.waitForFunction(() => window.Module && Module.page.frames > 0, null, { timeout: 15000 });
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 10000 });
  await page.waitForTimeout(1000);
  report("before the first key (goal <= 300 KB)");
  await page.keyboard.press("ArrowDown");
  const heard = await page.waitForFunction(() => Module.page.musicLevel() > 0.01, null, { timeout: 30000 })
    .then(() => true, () => false);
  await page.waitForTimeout(1000);
  report(`after the first key, ${heard ? "the music playing" : "NO MUSIC HEARD in 30 s"} (goal <= 1.2 MB in all)`);
} finally {
  await browser.close();
  await server.close();
}
