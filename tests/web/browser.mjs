// SPDX-License-Identifier: GPL-3.0-or-later
// What the browser tests and benchmarks share: the site served by a small
// static server of our own on a free port (as any static host serves it, no
// special headers), and Debian's chromium driven by playwright-core, headless,
// with a fresh profile of its own.
import { createServer } from "node:http";
import { existsSync, mkdtempSync, readFileSync, rmSync, statSync } from "node:fs";
import { tmpdir } from "node:os";
import { extname, join, normalize } from "node:path";

const kTypes = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".css": "text/css", ".wasm": "application/wasm",
  ".svg": "image/svg+xml", ".md": "text/plain; charset=utf-8", ".txt": "text/plain; charset=utf-8",
  ".png": "image/png", ".webmanifest": "application/manifest+json",
};

// Serves the folder `root`; `hidden` names files to answer 404 for, as a
// site missing them would (or says for a path whether to); `onRequest`,
// when given, is told each path asked for (the worklets' fetches too, which
// the browser driver does not see).
// Resolves to { url, close }.
export function serveSite(root, hidden = [], onRequest = null) {
  const server = createServer((request, response) => {
    let path = decodeURIComponent(new URL(request.url, "http://x").pathname);
    if (onRequest) onRequest(path);
    if (path.endsWith("/")) path += "index.html";
    const file = normalize(join(root, path));
    const hide = typeof hidden === "function" ? hidden : (asked) => hidden.some((name) => asked.endsWith("/" + name));
    if (!file.startsWith(normalize(root)) || hide(path)) {
      response.writeHead(404).end();
      return;
    }
    try {
      if (!statSync(file).isFile()) throw new Error("not a file");
      response.writeHead(200, { "Content-Type": kTypes[extname(file)] || "application/octet-stream" });
      response.end(readFileSync(file));
    } catch {
      response.writeHead(404).end();
    }
  });
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve({
    url: `http://127.0.0.1:${server.address().port}/`,
    close: () => new Promise((done) => {
      server.close(done);
      server.closeAllConnections();
    }),
  })));
}

export const kChromium = process.env.GRILOU_CHROMIUM || "/usr/bin/chromium";

// The flags every headless run takes; the sandbox is left out only for root.
export function chromiumArgs() {
  const args = ["--disable-gpu", "--no-first-run", "--disable-background-networking", "--disable-component-update",
                "--disable-sync", "--autoplay-policy=user-gesture-required"];
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  return args;
}

export const kViewport = { viewport: { width: 800, height: 480 }, deviceScaleFactor: 1 };

// A headless chromium with a fresh profile (kept across reloads and
// restarts of the page within one run, removed by close()); `options` adds
// to the context's (a `locale`, which sets the browser's languages).
export async function launchBrowser(playwright, options = {}) {
  const profile = mkdtempSync(join(tmpdir(), "grilou-chromium-"));
  const context = await playwright.chromium.launchPersistentContext(profile, {
    executablePath: kChromium, headless: true, args: chromiumArgs(), ...kViewport, ...options,
  });
  return {
    context,
    async close() {
      await context.close();
      rmSync(profile, { recursive: true, force: true });
    },
  };
}

// playwright-core as npm ci installed it, or null.
export async function loadPlaywright() {
  try {
    return await import("playwright-core");
  } catch {
    return null;
  }
}

// The playwright module of `npm ci`, once chromium and the site are there;
// otherwise says what is missing and ends the test skipped (77), or failed
// where the web tests must run (GRILOU_REQUIRE_WEB_TESTS).
export async function playwrightOrSkip(site, siteFile = "grilou.wasm") {
  const playwright = await loadPlaywright();
  const missing = !existsSync(kChromium) ? "chromium" : !playwright ? "playwright-core (npm ci)"
    : !existsSync(join(site, siteFile)) ? "the site (cmake --build --preset web)" : null;
  if (missing) {
    console.log("SKIP: no " + missing);
    process.exit(process.env.GRILOU_REQUIRE_WEB_TESTS ? 1 : 77);
  }
  return playwright;
}

// One line a check, "ok" or "FAIL" and what was seen; `finish` ends the
// test failed when any check failed.
export function checks() {
  const failures = [];
  return {
    failures,
    check(what, ok, detail = "") {
      console.log((ok ? "ok   " : "FAIL ") + what + (ok || !detail ? "" : ": " + detail));
      if (!ok) failures.push(what);
    },
    finish() {
      if (!failures.length) return;
      console.log(failures.length + " failed");
      process.exit(1);
    },
  };
}
