// SPDX-License-Identifier: GPL-3.0-or-later
// The saved games the browser keeps for this site, in IndexedDB, one entry
// per saved game. Every operation reads or writes one entry in a transaction
// of its own, so that tabs playing at once never undo each other's saves:
// each save replaces its own entry whole, the last to finish standing, as
// the native game's saves do; and whatever reads a save (the game's load,
// the list, a download) reads the storage as it is now, with the saves of
// every other tab. Tabs tell each other of a save through a BroadcastChannel,
// for their lists.
//
// The entries are where and as the page kept its saves before (emscripten's
// IDBFS layout: the database "/saves", its store "FILE_DATA", the key
// "/saves/NAME.grl" and { timestamp, mode, contents }), so that the saves
// made then are all still there.
"use strict";

window.GrilouSaves = (function () {
  const kDatabase = "/saves";
  const kVersion = 21;
  const kStore = "FILE_DATA";
  const kFolder = "/saves/";
  const kFileMode = 0o100666;  // a plain file, as IDBFS records it

  GrilouTexts.add({
    "saves.badName": {
      fr: "Refusé : « {name} » n'est pas un nom de sauvegarde (il faut NOM.grl).",
      en: "Refused: \"{name}\" is not the name of a saved game (it must be NAME.grl).",
    },
    "saves.notKept": {
      fr: "Le navigateur n'a pas pu garder « {name} » : {error}",
      en: "The browser could not keep \"{name}\": {error}",
    },
    "saves.unread": {
      fr: "Le navigateur n'a pas pu lire les parties sauvegardées : {error}",
      en: "The browser could not read the saved games: {error}",
    },
    "saves.gone": {
      fr: "« {name} » n'est plus gardé par le navigateur.",
      en: "\"{name}\" is no longer kept by the browser.",
    },
  });

  let opened = null;

  function open() {
    if (opened) return opened;
    opened = new Promise((resolve, reject) => {
      const request = indexedDB.open(kDatabase, kVersion);
      request.onupgradeneeded = () => {
        const store = request.result.objectStoreNames.contains(kStore)
          ? request.transaction.objectStore(kStore) : request.result.createObjectStore(kStore);
        if (!store.indexNames.contains("timestamp")) store.createIndex("timestamp", "timestamp", { unique: false });
      };
      request.onsuccess = () => {
        const database = request.result;
        // A newer page asking for another version gets it: this one opens again.
        database.onversionchange = () => {
          database.close();
          opened = null;
        };
        resolve(database);
      };
      request.onerror = () => reject(request.error);
    });
    opened.catch(() => { opened = null; });
    return opened;
  }

  // Runs `work` on the store in a transaction of its own: `work` makes its
  // requests and returns a function that gives their result, which the
  // promise resolves to once the transaction has committed.
  async function transact(mode, work) {
    const database = await open();
    return new Promise((resolve, reject) => {
      const transaction = database.transaction(kStore, mode);
      const result = work(transaction.objectStore(kStore));
      transaction.oncomplete = () => resolve(result());
      transaction.onerror = () => reject(transaction.error);
      transaction.onabort = () => reject(transaction.error || new Error("IndexedDB transaction aborted"));
    });
  }

  const resultOf = (request) => () => request.result;

  // An entry's bytes: IDBFS kept them in an Int8Array (emscripten's file
  // system's own view), the page in a Uint8Array.
  function bytesOf(entry) {
    const contents = entry && entry.contents;
    if (ArrayBuffer.isView(contents)) return new Uint8Array(contents.buffer, contents.byteOffset, contents.byteLength);
    return Array.isArray(contents) ? Uint8Array.from(contents) : null;
  }

  // A file of the saves folder itself, neither hidden (a save's temporary
  // file) nor holding what no file name may.
  function plainName(name) {
    return name.length > 0 && !name.startsWith(".") && !name.includes("/") && !name.includes("\0");
  }

  const channel = typeof BroadcastChannel === "function" ? new BroadcastChannel("grilou-saves") : null;
  const listeners = [];
  if (channel) channel.onmessage = () => listeners.forEach((listener) => listener());

  // A name as the messages show it: control characters as "?", and cut short.
  function shownName(name) {
    const shown = name.replace(/[\u0000-\u001f\u007f]/g, "?");
    return shown.length > 80 ? shown.slice(0, 80) + "…" : shown;
  }

  return {
    // The names of the saved games kept now, in order.
    async names() {
      const keys = await transact("readonly", (store) => resultOf(store.getAllKeys()));
      return keys.filter((key) => typeof key === "string" && key.startsWith(kFolder))
        .map((key) => key.slice(kFolder.length)).filter(plainName).sort();
    },

    // The bytes of a saved game as kept now, or null when none has that name.
    async get(name) {
      const entry = await transact("readonly", (store) => resultOf(store.get(kFolder + name)));
      return bytesOf(entry);
    },

    // Keeps the bytes as the saved game of that name, replacing it whole.
    async put(name, bytes) {
      const entry = { timestamp: new Date(), mode: kFileMode, contents: Uint8Array.from(bytes) };
      await transact("readwrite", (store) => resultOf(store.put(entry, kFolder + name)));
      if (channel) channel.postMessage("saved");
      listeners.forEach((listener) => listener());
    },

    // Every saved game kept, { name: bytes }, for the game to find at start.
    async all() {
      const [keys, entries] = await transact("readonly", (store) => {
        const keys = store.getAllKeys();
        const values = store.getAll();
        return () => [keys.result, values.result];
      });
      const saves = {};
      keys.forEach((key, at) => {
        const name = typeof key === "string" && key.startsWith(kFolder) ? key.slice(kFolder.length) : "";
        const bytes = bytesOf(entries[at]);
        if (plainName(name) && bytes) saves[name] = bytes;
      });
      return saves;
    },

    // Calls `listener` whenever this tab or another has kept a save.
    onChange(listener) { listeners.push(listener); },

    // Keeps a file from the player's disk as a saved game under its own
    // name NAME.grl, then hands it to `kept(name, bytes)`. Resolves to the
    // message to show when it is refused or cannot be kept, else to null.
    async upload(file, kept) {
      const name = file.name;
      const shown = shownName(name);
      if (!plainName(name) || name.includes("\\") || !name.endsWith(".grl"))
        return GrilouTexts.text("saves.badName", { name: shown });
      try {
        const bytes = new Uint8Array(await file.arrayBuffer());
        await this.put(name, bytes);
        kept(name, bytes);
      } catch (error) {
        return GrilouTexts.text("saves.notKept", { name: shown, error: String(error) });
      }
      return null;
    },

    shownName,
  };
})();
