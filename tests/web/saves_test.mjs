// SPDX-License-Identifier: GPL-3.0-or-later
// node saves_test.mjs SITE
// The saved games of the game's site in headless chromium, with tabs of one
// profile playing at once: no tab's save is lost to another's, every tab
// lists and loads what the browser keeps as it is now, and a file loaded
// from the disk is refused, with a message, unless it can be a saved game;
// a browser that gives the site no storage keeps them as long as the tab.
// Skipped (77) without chromium, playwright-core (npm ci) or the site, unless
// GRILOU_REQUIRE_WEB_TESTS is set: then a missing part is a failure.
import { checks, launchBrowser, playwrightOrSkip, serveSite } from "./browser.mjs";

const [site] = process.argv.slice(2);
const playwright = await playwrightOrSkip(site);

const { check, finish } = checks();

async function openTab(browser, url) {
  const tab = await browser.context.newPage();
  await tab.goto(url + "?mute");
  await tab.waitForFunction(() => window.Module && Module.page.frames > 0, null, { timeout: 15000 });
  return tab;
}

// Types keys into a tab brought to the front (a tab behind has its timers
// slowed), then waits for the game to settle.
async function type(tab, keys, settle) {
  await tab.bringToFront();
  for (const key of keys) await tab.keyboard.press(key);
  await tab.waitForTimeout(settle);
}

// From the stage: the pause menu's first line saves, its second loads. A
// save is awaited until the tab's game has it (once the browser keeps it),
// then through its second on screen, so that the next keys reach the stage.
async function save(tab, name) {
  await type(tab, ["Enter", "Enter", ...name, "Enter"], 0);
  await tab.waitForFunction((file) => FS.readdir("/saves").includes(file), name + ".grl",
                            { timeout: 10000, polling: 100 }).catch(() => {});
  await tab.waitForTimeout(1500);
}
const load = (tab, name) => type(tab, ["Enter", "ArrowDown", "Enter", ...name, "Enter"], 3000);

// The saved games the browser keeps, read from its storage, and one of them.
const stored = (tab) => tab.evaluate(() => GrilouSaves.names());
const storedBytes = (tab, name) => tab.evaluate(async (name) => {
  const bytes = await GrilouSaves.get(name);
  return bytes && Array.from(bytes);
}, name);
const listed = (tab) => tab.$$eval("#saves option", (options) => options.map((option) => option.value));

const server = await serveSite(site);
const browser = await launchBrowser(playwright);
try {
  // Tab 1 is open when tab 2 saves; then tab 1 saves, from elsewhere on the
  // map. A save kept before, as emscripten's IDBFS kept it (its bytes in an
  // Int8Array), is there too.
  const first = await openTab(browser, server.url);
  const oldSave = " 12  40  1  10  10  0  1  0  0  0  0  0  0 \r\n";
  await first.evaluate((text) => new Promise((resolve, reject) => {
    const opening = indexedDB.open("/saves", 21);
    opening.onerror = () => reject(opening.error);
    opening.onsuccess = () => {
      const transaction = opening.result.transaction("FILE_DATA", "readwrite");
      const contents = Int8Array.from(text, (c) => c.charCodeAt(0));
      transaction.objectStore("FILE_DATA").put({ timestamp: new Date(), mode: 0o100666, contents }, "/saves/OLD.grl");
      transaction.oncomplete = resolve;
      transaction.onerror = () => reject(transaction.error);
    };
  }), oldSave);
  const second = await openTab(browser, server.url);
  await type(second, ["ArrowDown", "ArrowRight", "ArrowRight"], 300);
  await save(second, "BBB");
  await save(first, "AAA");
  const third = await openTab(browser, server.url);
  await third.waitForFunction(() => document.querySelectorAll("#saves option").length >= 3, null, { timeout: 5000 })
    .catch(() => {});
  const all = ["AAA.grl", "BBB.grl", "OLD.grl"];
  check("two tabs' saves are both kept", JSON.stringify(await stored(third)) === JSON.stringify(all),
        JSON.stringify(await stored(third)));
  check("a tab opened after lists both", JSON.stringify(await listed(third)) === JSON.stringify(all),
        JSON.stringify(await listed(third)));
  const oldInGame = await third.evaluate(() => {
    try {
      return new TextDecoder().decode(FS.readFile("/saves/OLD.grl"));
    } catch {
      return null;
    }
  });
  check("a save kept as IDBFS kept it reaches the game", oldInGame === oldSave, JSON.stringify(oldInGame));
  check("the tab opened before lists the other's save too", (await listed(first)).includes("BBB.grl"),
        JSON.stringify(await listed(first)));

  // Tab 1 loads tab 2's game, then saves it again: the same game, byte for byte.
  await load(first, "BBB");
  await save(first, "CCC");
  const [bbb, ccc, aaa] = await Promise.all(["BBB.grl", "CCC.grl", "AAA.grl"].map((name) => storedBytes(third, name)));
  check("a tab loads the game another tab saved after it opened",
        ccc && JSON.stringify(ccc) === JSON.stringify(bbb) && JSON.stringify(ccc) !== JSON.stringify(aaa),
        JSON.stringify({ aaa, bbb, ccc }));

  // Files from the disk: only what can be a saved game is kept; anything
  // else is refused with a message and kept nowhere.
  const good = Buffer.from(bbb || []);
  const padded = (size) => Buffer.concat([good, Buffer.alloc(size - good.length, " ")]);
  const uploads = [
    { what: "a file larger than a saved game can be", name: "BIG.grl", bytes: padded(16385) },
    { what: "a name that is not NAME.grl", name: "notes.txt", bytes: good },
    { what: "a name holding ESC", name: "\x1bX.grl", bytes: good },
    { what: "a name the game could not type", name: ".hidden.grl", bytes: good },
    { what: "bytes that are no saved game", name: "JUNK.grl", bytes: Buffer.from([0, 1, 2, 255, 13, 10]) },
    { what: "a saved game", name: "MOVED.grl", bytes: good, kept: true },
    { what: "a saved game as large as one can be", name: "LARGEST.grl", bytes: padded(16384), kept: true },
    { what: "a saved game named with decomposed accents", name: "E\u0301TE\u0301.grl", bytes: good, kept: true },
  ];
  for (const upload of uploads) {
    await first.evaluate(() => {
      const message = document.getElementById("message");
      message.hidden = true;
      message.textContent = "";
    });
    await first.setInputFiles("#save-file", { name: upload.name, mimeType: "application/octet-stream", buffer: upload.bytes });
    const said = await first.waitForFunction(() => !document.getElementById("message").hidden, null, { timeout: 2000 })
      .then(() => first.$eval("#message", (message) => message.textContent), () => null);
    const names = await stored(third);
    const inMemory = await first.evaluate(() => FS.readdir("/saves"));
    if (upload.kept) {
      const kept = await storedBytes(third, upload.name.normalize("NFC"));
      check("an upload of " + upload.what + " is kept as it is, for every tab",
            kept && Buffer.from(kept).equals(upload.bytes) && said === null, String(said));
    } else {
      check("an upload of " + upload.what + " is refused with a message and not kept",
            said !== null && said.length > 0 && !names.includes(upload.name) && !inMemory.includes(upload.name),
            JSON.stringify({ said, names, inMemory }));
    }
  }
} finally {
  await browser.close();
}

// A browser that refuses the site any storage: the page says so, and the
// game keeps its saves in the tab's memory, listed, instead of refusing them.
const refusing = await launchBrowser(playwright);
try {
  await refusing.context.addInitScript(() => {
    IDBFactory.prototype.open = () => { throw new DOMException("refused", "SecurityError"); };
  });
  const only = await openTab(refusing, server.url);
  // Said as the page starts: the next key closes a message.
  const said = await only.$eval("#message", (message) => (message.hidden ? "" : message.textContent));
  await save(only, "MEM");
  await load(only, "MEM");
  const inMemory = await only.evaluate(() => FS.readdir("/saves"));
  check("with no storage, the page says so and the game keeps its saves in memory",
        said.length > 0 && (await listed(only)).includes("MEM.grl") && inMemory.includes("MEM.grl"),
        JSON.stringify({ said, listed: await listed(only), inMemory }));
} finally {
  await refusing.close();
  await server.close();
}

finish();
