// SPDX-License-Identifier: GPL-3.0-or-later
// node bench/web/site_size.mjs SITE
// Every file of the browser's site with its size and its gzip size (level
// 9, as a static server compressing on the fly would at most), then the sums:
// the game itself (its page, scripts, .wasm and data), the catalogues of
// its other languages, the music fetched after the first key (the
// synthesiser, its scripts and the SoundFont), the pages of licences, and a
// first visit with music (the game and its music). Goals: the game itself
// at most 250 KB gzipped, a first visit with music at most 1.2 MB.
import { readdirSync, readFileSync, statSync } from "node:fs";
import { join, relative } from "node:path";
import { gzipSync } from "node:zlib";

const site = process.argv[2] || "build-web/site";

function filesOf(folder) {
  return readdirSync(folder).flatMap((name) => {
    const path = join(folder, name);
    return statSync(path).isDirectory() ? filesOf(path) : [path];
  });
}

const kMusic = "music (after the first key)";

function groupOf(name) {
  if (name.startsWith("lang/")) return "catalogues (each fetched for its language only)";
  if (/LICENSE|licences|copyright|GPL-2|README/.test(name)) return "licences";
  if (name.startsWith("lib/") || name.startsWith("grilou-music")) return kMusic;
  return "game";
}

const sums = {};
const kB = (bytes) => (bytes / 1000).toFixed(1).padStart(8) + " KB";
console.log("file".padEnd(50) + "    size".padStart(11) + "    gzip".padStart(11));
for (const path of filesOf(site).sort()) {
  const name = relative(site, path);
  const bytes = readFileSync(path);
  const zipped = gzipSync(bytes, { level: 9 }).length;
  const group = groupOf(name);
  sums[group] = sums[group] || { size: 0, gzip: 0 };
  sums[group].size += bytes.length;
  sums[group].gzip += zipped;
  console.log(name.padEnd(50) + kB(bytes.length) + kB(zipped));
}
console.log();
for (const [group, sum] of Object.entries(sums))
  console.log(group.padEnd(50) + kB(sum.size) + kB(sum.gzip) + (group === "game" ? "  (goal: gzip <= 250 KB)" : ""));
const withMusic = ["game", kMusic].map((group) => sums[group] || { size: 0, gzip: 0 });
console.log("first visit with music".padEnd(50) + kB(withMusic[0].size + withMusic[1].size) +
            kB(withMusic[0].gzip + withMusic[1].gzip) + "  (goal: gzip <= 1,200 KB)");
