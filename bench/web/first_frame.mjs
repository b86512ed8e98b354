// SPDX-License-Identifier: GPL-3.0-or-later
// node bench/web/first_frame.mjs SITE [RUNS]
// From navigation to the game's first frame in headless chromium, over RUNS
// fresh pages (10 by default), the site served from this machine: the page's
// own clock (performance.now(), which starts at the navigation) when the
// first frame was put on the canvas. Goal: at most 400 ms.
import { kChromium, launchBrowser, loadPlaywright, serveSite } from "../../tests/web/browser.mjs";

const site = process.argv[2] || "build-web/site";
const runs = Number(process.argv[3] || 10);
const playwright = await loadPlaywright();
if (!playwright) throw new Error("playwright-core is missing: npm ci");
const server = await serveSite(site);
const times = [];
for (let run = 0; run < runs; ++run) {
  const browser = await launchBrowser(playwright);
  const page = browser.context.pages()[0] || await browser.context.newPage();
  await page.goto(server.url + "?mute");
  await page.waitForFunction(() => window.Module && Module.page.firstFrameAt !== null);
  times.push(await page.evaluate(() => Module.page.firstFrameAt));
  await browser.close();
}
await server.close();
times.sort((a, b) => a - b);
const ms = (t) => t.toFixed(0) + " ms";
console.log(`first frame after navigation, ${runs} fresh profiles (${kChromium}): ` +
            `median ${ms(times[Math.floor(runs / 2)])}, fastest ${ms(times[0])}, slowest ${ms(times[runs - 1])} ` +
            "(goal <= 400 ms)");
