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
  const kFolder = "/saves/";  // also the game's saves folder (platform/web/WebMain.cpp)
  const kFileMode = 0o100666;  // a plain file, as IDBFS records it

  GrilouTexts.add({
    "saves.tooLarge": {
      fr: "Refusé : « {name} » fait {size} octets, plus qu'une partie sauvegardée ne peut en faire ({most} au plus).",
      en: "Refused: \"{name}\" is {size} bytes, more than a saved game can be ({most} at most).",
    },
    "saves.badName": {
      fr: "Refusé : « {name} » n'est pas un nom de sauvegarde (il faut NOM.grl, un NOM que le jeu peut taper).",
      en: "Refused: \"{name}\" is not the name of a saved game (it must be NAME.grl, a NAME the game can type).",
    },
    "saves.notSaved": {
      fr: "Refusé : « {name} » n'est pas une partie sauvegardée de GRILOU.",
      en: "Refused: \"{name}\" is not a saved game of GRILOU.",
    },
    "saves.notKept": {
      fr: "Le navigateur n'a pas pu garder « {name} » : {error}",
      en: "The browser could not keep \"{name}\": {error}",
    },
    "saves.unread": {
      fr: "Le navigateur n'a pas pu lire les parties sauvegardées : {error}",
      en: "The browser could not read the saved games: {error}",
    },
    "saves.noStorage": {
      fr: "Ce navigateur ne garde pas de données pour ce site : les parties sauvegardées ne dureront que le temps de cet onglet. « Télécharger » les garde sur votre disque.",
      en: "This browser keeps no data for this site: saved games will last only as long as this tab. \"Download\" keeps them on your disk.",
    },
    "saves.gone": {
      fr: "« {name} » n'est plus gardé par le navigateur.",
      en: "\"{name}\" is no longer kept by the browser.",
    },
    "saves.starting": {
      fr: "Un instant : le jeu démarre. Chargez le fichier une fois le jeu affiché.",
      en: "One moment: the game is starting. Load the file once the game is shown.",
    },
  });

  // The storage cannot be had at all (a browser that refuses this site any,
  // say): the game then keeps its saves in the tab's memory, which the page
  // tells the player once, so that he downloads what he wants to keep.
  const kNoStorage = "NoStorage";
  const noStorageListeners = [];
  let noStorageTold = false;

  function noStorage(cause) {
    if (!noStorageTold) noStorageListeners.forEach((listener) => listener());
    noStorageTold = true;
    const error = new Error("no IndexedDB: " + cause);
    error.name = kNoStorage;
    return error;
  }

  let opened = null;

  function open() {
    if (opened) return opened;
    opened = new Promise((resolve, reject) => {
      if (typeof indexedDB !== "object" || !indexedDB) throw noStorage("none in this browser");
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
      request.onerror = () => reject(noStorage(request.error));
    });
    opened = opened.catch((error) => {
      opened = null;
      throw error.name === kNoStorage ? error : noStorage(error);
    });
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

  // What the game says of names and bytes (platform/web/SyncedFiles.cpp),
  // once it runs: the name (UTF-8) and the bytes are written into its
  // buffer, and its functions called directly (ccall would wait for the
  // game to finish when it is waiting). An upload's refusal: 0 none, 1 a
  // name it could not save under, 2 too large, 3 not a saved game it loads.
  const kRefusals = [null, "saves.badName", "saves.tooLarge", "saves.notSaved"];
  const kLongestName = 255;
  const gameRuns = () => Boolean(window.Module && Module.calledRun && typeof Module._grilouUploadBuffer === "function");
  const largestSave = () => Module._grilouLargestSave();

  function askGame(question, name, bytes) {
    const encoded = new TextEncoder().encode(name);
    if (encoded.length > kLongestName) return null;
    const buffer = Module._grilouUploadBuffer();
    Module.HEAPU8.set(encoded, buffer);
    if (bytes) Module.HEAPU8.set(bytes, buffer + encoded.length);
    return question(encoded.length, bytes ? bytes.length : 0);
  }

  // Whether the game could have saved under that name (before it runs, only
  // whether the name is a plain one).
  function savableName(name) {
    if (!plainName(name) || name.length > kLongestName) return false;
    return !gameRuns() || askGame(Module._grilouSavableName, name) === 1;
  }

  // A name as the messages show it: control characters as "?", and cut short.
  function shownName(name) {
    const shown = name.replace(/[\u0000-\u001f\u007f]/g, "?");
    return shown.length > 80 ? shown.slice(0, 80) + "…" : shown;
  }

  // With no storage, the game's own copy of the saves folder stands in for
  // it: emscripten's file system, at the path the entries are keyed by.
  const inMemory = {
    names: () => FS.readdir(kFolder),
    get(name) {
      try {
        return FS.readFile(kFolder + name);
      } catch (error) {
        return null;
      }
    },
  };

  async function orInMemory(fromStorage, fromMemory) {
    try {
      return await fromStorage();
    } catch (error) {
      if (error.name !== kNoStorage || !window.FS) throw error;
      return fromMemory();
    }
  }

  return {
    // The names of the saved games kept now, in order.
    async names() {
      const names = await orInMemory(async () => {
        const keys = await transact("readonly", (store) => resultOf(store.getAllKeys()));
        return keys.filter((key) => typeof key === "string" && key.startsWith(kFolder))
          .map((key) => key.slice(kFolder.length));
      }, inMemory.names);
      return names.filter(savableName).sort();
    },

    // The bytes of a saved game as kept now, or null when none has that name.
    async get(name) {
      return orInMemory(async () => bytesOf(await transact("readonly", (store) => resultOf(store.get(kFolder + name)))),
                        () => inMemory.get(name));
    },

    // Keeps the bytes as the saved game of that name, replacing it whole.
    async put(name, bytes) {
      const entry = { timestamp: new Date(), mode: kFileMode, contents: Uint8Array.from(bytes) };
      await transact("readwrite", (store) => resultOf(store.put(entry, kFolder + name)));
      if (channel) channel.postMessage("saved");
      this.tellSaved();
    },

    // Tells this tab's listeners that a save was kept (in memory alone, when
    // the game calls it).
    tellSaved() { listeners.forEach((listener) => listener()); },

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

    // Calls `listener` the first time the storage cannot be had: saving
    // then fails with an error named "NoStorage", and reading reads the
    // game's own copy.
    onNoStorage(listener) { noStorageListeners.push(listener); },

    // Keeps a file from the player's disk as a saved game under its own
    // name, when the game could have saved it: its name NAME.grl, its size,
    // its bytes a game the game loads; then hands it to `kept(name, bytes)`
    // (which is all there is with no storage).
    // Resolves to the message to show when it is refused or cannot be kept,
    // else to null.
    async upload(file, kept) {
      // Composed, as the game writes its names (some systems give "é" as "e"
      // and an accent).
      const name = file.name.normalize("NFC");
      const shown = shownName(name);
      if (!gameRuns()) return GrilouTexts.text("saves.starting");
      try {
        if (!savableName(name)) return GrilouTexts.text("saves.badName", { name: shown });
        const most = largestSave();
        if (file.size > most) return GrilouTexts.text("saves.tooLarge", { name: shown, size: file.size, most });
        const bytes = new Uint8Array(await file.slice(0, most + 1).arrayBuffer());
        const refusal = askGame(Module._grilouUploadRefusal, name, bytes);
        if (refusal !== 0)
          return GrilouTexts.text(kRefusals[refusal] || "saves.notSaved", { name: shown, size: bytes.length, most });
        const inMemoryAlone = await this.put(name, bytes).then(() => false, (error) => {
          if (error.name !== kNoStorage) throw error;
          return true;
        });
        kept(name, bytes);
        if (inMemoryAlone) this.tellSaved();
      } catch (error) {
        // a game that stopped, a file that could not be read, a full storage
        return GrilouTexts.text("saves.notKept", { name: shown, error: String(error) });
      }
      return null;
    },

    shownName,
  };
})();
