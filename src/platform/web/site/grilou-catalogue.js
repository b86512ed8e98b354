// SPDX-License-Identifier: GPL-3.0-or-later
// The game's catalogue for the language its arguments ask for ("--lang en"
// in Module.arguments), fetched from lang/CODE.mo into the game's file
// system before the game starts: a French game fetches none. A catalogue
// that cannot be fetched leaves the game in French, which says so.
"use strict";

window.GrilouCatalogue = {
  // The language the arguments ask for, the last one given, or null.
  asked(args) {
    let code = null;
    (args || []).forEach((word, at) => {
      if (word === "--lang") code = args[at + 1] || null;
      else if (word.startsWith("--lang=")) code = word.slice("--lang=".length);
    });
    return code;
  },

  // Called in the module's preRun, where the file system is there and the
  // game waits for its run dependencies.
  fetchFor(args) {
    const code = this.asked(args);
    if (!code || code === "fr" || !/^[a-z]{2,3}$/.test(code)) return;
    addRunDependency("catalogue");
    fetch("lang/" + code + ".mo")
      .then((response) => (response.ok ? response.arrayBuffer() : Promise.reject(new Error(String(response.status)))))
      .then((bytes) => {
        FS.mkdir("/lang");
        FS.writeFile("/lang/" + code + ".mo", new Uint8Array(bytes));
      })
      .catch((error) => console.warn("grilou: no catalogue for " + code + ":", error))
      .finally(() => removeRunDependency("catalogue"));
  },
};
