// SPDX-License-Identifier: GPL-3.0-or-later
// The page around the game compiled to WebAssembly (grilou.js): it shows the
// frames the game draws, hands it the keys, wakes it when a key comes or its
// deadline is reached, plays its music once the player has pressed a key,
// and keeps its saved games in the browser (IndexedDB).
//
// Nothing here runs at a frame rate: the timers are the one the game asks
// for at its idle point and the cursor's blink, which like a desktop
// terminal's stops (the cursor shown) after ten seconds with no key and no
// change on the screen, so that a page left alone costs nothing.
"use strict";

(function () {
  GrilouTexts.add({
    noWebAssembly: {
      fr: "Ce navigateur ne sait pas exécuter WebAssembly : GRILOU ne peut pas y être joué.",
      en: "This browser cannot run WebAssembly: GRILOU cannot be played in it.",
    },
    gameOver: { fr: "La partie est finie.", en: "The game is over." },
    gameStopped: { fr: "La partie s'est arrêtée.", en: "The game has stopped." },
    playAgain: { fr: "Rechargez la page pour rejouer.", en: "Reload the page to play again." },
    noSave: { fr: "Aucune partie sauvegardée pour l'instant.", en: "No saved game yet." },
    noRecording: {
      fr: "Aucun enregistrement : la partie n'a pas encore commencé.",
      en: "No recording: the game has not started yet.",
    },
    aborted: { fr: "GRILOU s'est arrêté : {what}", en: "GRILOU has stopped: {what}" },
    notStarted: { fr: "GRILOU n'a pas pu démarrer : {what}", en: "GRILOU could not start: {what}" },
    unknownError: { fr: "erreur inconnue", en: "unknown error" },
    notDownloaded: {
      fr: "GRILOU n'a pas pu être téléchargé (grilou.js). Vérifiez la connexion et rechargez la page.",
      en: "GRILOU could not be downloaded (grilou.js). Check the connection and reload the page.",
    },
  });

  const area = document.getElementById("area");
  const stage = document.getElementById("stage");
  const canvas = document.getElementById("screen");
  const cursor = document.getElementById("cursor");
  const message = document.getElementById("message");
  const savesList = document.getElementById("saves");

  const kSavesDir = "/saves";
  const kRecordingFile = "/recording/grilou-recording.txt";

  // A message over the game, with the ways on it offers (grilou-message.js).
  function say(text, ways = ["close"]) {
    GrilouMessage.show(message, text, ways);
  }

  // A plain message instead of a blank page, whatever went wrong.
  function fail(text) {
    stage.hidden = true;
    say(text, ["reload"]);
  }

  if (typeof WebAssembly !== "object" || typeof WebAssembly.instantiate !== "function") {
    fail(GrilouTexts.text("noWebAssembly"));
    return;
  }

  // The screen, filling the area, centred on black (grilou-screen.js).
  let shown = { width: 720, height: 400 };
  let lastCursor = { width: 0 };
  const screen = GrilouScreen.create(area, stage, canvas, fit);

  function fit() {
    screen.fit(shown);
    placeCursor(lastCursor);
  }

  function placeCursor(place) {
    lastCursor = place;
    cursor.hidden = place.width === 0;
    if (cursor.hidden) return;
    cursor.style.left = place.x * screen.scale.across + "px";
    cursor.style.top = place.y * screen.scale.down + "px";
    cursor.style.width = place.width * screen.scale.across + "px";
    cursor.style.height = 2 * screen.scale.down + "px";
    cursor.style.background = "#" + place.color.toString(16).padStart(6, "0");
  }

  // The blink: shown and hidden for the VGA's half period each, starting
  // shown whenever the screen changes or a key comes, for ten seconds.
  const kBlinkSeconds = 10;
  const blink = { timer: null, until: 0, shown: true };

  function showCursor(shown) {
    blink.shown = shown;
    cursor.style.visibility = shown ? "visible" : "hidden";
  }

  function restartBlink() {
    blink.until = performance.now() + kBlinkSeconds * 1000;
    showCursor(true);
    scheduleBlink();
  }

  function scheduleBlink() {
    if (blink.timer !== null) clearTimeout(blink.timer);
    blink.timer = null;
    if (cursor.hidden || performance.now() >= blink.until) return showCursor(true);
    blink.timer = setTimeout(() => {
      blink.timer = null;
      showCursor(!blink.shown);
      scheduleBlink();
    }, lastCursor.halfPeriod * 1000);
  }

  addEventListener("resize", fit);
  document.addEventListener("fullscreenchange", fit);

  function toggleFullScreen() {
    if (document.fullscreenElement) document.exitFullscreen();
    else area.requestFullscreen().catch(() => {});
  }

  // The keys as the game reads them: the arrows, F1 and F2 are byte 0 then
  // the scan code; Enter, Esc and Backspace their control codes; printable ASCII
  // as typed with the player's layout. Characters outside ASCII are dropped,
  // as in the game's window, since no game key uses them.
  const namedKeys = {
    ArrowUp: [0, 0x48], ArrowDown: [0, 0x50], ArrowLeft: [0, 0x4b], ArrowRight: [0, 0x4d],
    Enter: [13], Escape: [27], Backspace: [8],
    F1: [0, 0x3b], F2: [0, 0x3c],  // where am I, again: kept by the game for speech
  };

  function keyCode(event) {
    if (namedKeys[event.key]) return namedKeys[event.key];
    if (event.key.length !== 1) return null;
    const code = event.key.charCodeAt(0);
    return code >= 32 && code < 127 ? [code] : null;
  }

  const keys = [];
  let wake = null;  // ends the game's wait, when it waits for a key

  // Tab moves between the page's controls, as on any page (in the game it
  // only ever types a blank, as the space bar does), and a control reached
  // so keeps the keys a control takes: Enter and the space bar press a
  // button, the arrows move in a list. Every other key still plays, and the
  // field that opens a phone's keyboard for a typed entry gives the game all.
  function keptByThePage(event) {
    if (event.key === "Tab") return true;
    const control = event.target instanceof Element ? event.target.closest("button, select, input, a, summary") : null;
    if (!control || control.id === "typing") return false;
    if (event.key === "Enter" || event.key === " ") return true;
    return control.tagName === "SELECT" && event.key.startsWith("Arrow");
  }

  // The keys wait here until the game's host takes them, which keeps 15 as a
  // PC's keyboard buffer did; this bound only keeps a flood (a key held down
  // while the game is busy, a paste) from growing the page.
  const kKeysHeld = 64;

  function typeKey(code) {
    if (keys.length >= kKeysHeld) return;
    keys.push(code);
    restartBlink();
    if (wake) wake();
  }

  addEventListener("keydown", (event) => {
    if (event.altKey && event.key === "Enter") {
      event.preventDefault();
      if (!event.repeat) toggleFullScreen();
      return;
    }
    // The browser's own shortcuts stay the browser's; AltGr types.
    if ((event.ctrlKey || event.altKey || event.metaKey) && !event.getModifierState("AltGraph")) return;
    if (keptByThePage(event)) return;
    const code = keyCode(event);
    if (!code) return;
    event.preventDefault();
    music.unlock();
    typeKey(code);
  });
  GrilouPad.watch(typeKey);

  // What the game calls (platform/web/PageBridge.cpp).
  const page = {
    frames: 0,
    firstFrameAt: null,
    get blinking() { return blink.timer !== null; },

    show(rgba, width, height, cursorPlace) {
      if (shown.width !== width || shown.height !== height || stage.hidden) {
        shown = { width, height };
        stage.hidden = false;
        fit();
      }
      screen.show(new Uint8ClampedArray(rgba), width, height);
      placeCursor(cursorPlace);
      restartBlink();
      this.frames++;
      if (this.firstFrameAt === null) this.firstFrameAt = performance.now();
    },

    wait(milliseconds, wakeOnKey) {
      return new Promise((resolve) => {
        let timer = null;
        const done = () => {
          if (timer !== null) clearTimeout(timer);
          wake = null;
          resolve();
        };
        if (milliseconds >= 0) timer = setTimeout(done, milliseconds);
        if (wakeOnKey) wake = done;
      });
    },

    nextKeyLength() { return keys.length ? keys[0].length : 0; },
    takeKey() { return keys.shift() || []; },

    // A text the game speaks: kind "say", "next", "letter" or "alert".
    speak(text, kind) { GrilouSpeech.speak(text, kind); },

    loadSong(bytes, loopTick, endTick) { music.load(bytes, loopTick, endTick); },
    startSong() { music.start(); },
    stopSong() { music.stop(); },

    // The peak level of the music now playing (0 before the first key).
    musicLevel() { return music.level(); },

    gameOver(exitCode) {
      over = true;
      const detail = lastError ? "\n" + lastError : "";
      say(GrilouTexts.text(exitCode === 0 ? "gameOver" : "gameStopped") + detail + "\n" + GrilouTexts.text("playAgain"),
          ["reload"]);
    },
  };

  let over = false;
  let lastError = "";

  // The music and the sound control (grilou-sound.js).
  const music = GrilouMusic;

  // The saved games the browser keeps (grilou-saves.js), to download one or
  // to load one from a file (so that they move between the browser and the
  // native game). The list shows them as they are now: again whenever a tab
  // saves, and when the player comes to the list or back to the tab.
  async function listSaves(chosen = savesList.value) {
    let names;
    try {
      names = await GrilouSaves.names();
    } catch (error) {
      return console.warn("grilou: the saved games could not be read:", error);
    }
    const shown = Array.from(savesList.options, (option) => option.value);
    if (names.join("/") !== shown.join("/"))
      savesList.replaceChildren(...names.map((name) => new Option(GrilouSaves.shownName(name), name)));
    if (names.includes(chosen)) savesList.value = chosen;
  }
  GrilouSaves.onChange(() => listSaves());
  GrilouSaves.onNoStorage(() => say(GrilouTexts.text("saves.noStorage")));
  savesList.addEventListener("focus", () => listSaves());
  document.addEventListener("visibilitychange", () => { if (!document.hidden) listSaves(); });

  function download(bytes, name, type) {
    const link = document.createElement("a");
    link.href = URL.createObjectURL(new Blob([bytes], { type }));
    link.download = name;
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 0);
  }

  function leaveFocus(event) { event.currentTarget.blur(); }

  document.getElementById("full").addEventListener("click", (event) => {
    leaveFocus(event);
    toggleFullScreen();
  });
  document.getElementById("download-save").addEventListener("click", (event) => {
    leaveFocus(event);
    if (!savesList.value) return say(GrilouTexts.text("noSave"), ["load-file", "close"]);
    // The save as the browser keeps it now, which another tab may have replaced.
    const name = savesList.value;
    GrilouSaves.get(name).then((bytes) => {
      if (bytes) return download(bytes, name, "application/octet-stream");
      say(GrilouTexts.text("saves.gone", { name: GrilouSaves.shownName(name) }));
      listSaves();
    }, (error) => say(GrilouTexts.text("saves.unread", { error: String(error) })));
  });
  const saveFile = document.getElementById("save-file");
  document.getElementById("load-save").addEventListener("click", (event) => {
    leaveFocus(event);
    saveFile.click();
  });
  saveFile.addEventListener("change", async () => {
    const file = saveFile.files[0];
    saveFile.value = "";
    if (!file) return;
    // The file keeps its name NAME.grl, whose NAME the game's load asks for,
    // when the game could have saved it: else it is refused, and kept nowhere.
    const refused = await GrilouSaves.upload(file, (name, bytes) => FS.writeFile(kSavesDir + "/" + name, bytes));
    if (refused) return say(refused, ["load-file", "close"]);
    await listSaves(file.name.normalize("NFC"));
  });
  document.getElementById("download-recording").addEventListener("click", (event) => {
    leaveFocus(event);
    let bytes;
    try {
      bytes = FS.readFile(kRecordingFile);
    } catch (error) {
      return say(GrilouTexts.text("noRecording"));
    }
    download(bytes, "grilou-recording.txt", "text/plain");
  });

  // The emscripten module: the saved games the browser keeps copied into the
  // saves folder before the game starts (so that its recording carries
  // them), listed once it runs; any failure shown in the page.
  window.Module = {
    page,
    canvas,
    // The player's choices, as the game's command line takes them: the
    // page's language, and the spoken texts always (they reach the page's
    // live region, for screen readers).
    arguments: ["--lang", GrilouTexts.language, "--speech"],
    preRun: [() => {
      FS.mkdir(kSavesDir);
      FS.mkdir("/recording");
      GrilouCatalogue.fetchFor(window.Module.arguments);
      addRunDependency("saves");
      GrilouSaves.all().then((saves) => {
        for (const [name, bytes] of Object.entries(saves)) FS.writeFile(kSavesDir + "/" + name, bytes);
      }).catch((error) => console.warn("grilou: the saved games could not be read:", error))
        .finally(() => removeRunDependency("saves"));
    }],
    postRun: [() => listSaves()],
    print: (text) => console.log(text),
    printErr: (text) => {
      lastError = text;
      console.warn(text);
    },
    onAbort: (what) => fail(GrilouTexts.text("aborted", { what })),
  };

  addEventListener("error", (event) => {
    if (!over && page.frames === 0) fail(GrilouTexts.text("notStarted", { what: event.message || GrilouTexts.text("unknownError") }));
  });
  addEventListener("unhandledrejection", (event) => {
    if (!over && page.frames === 0) fail(GrilouTexts.text("notStarted", { what: event.reason }));
  });

  const game = document.createElement("script");
  game.src = "grilou.js";
  game.onerror = () => fail(GrilouTexts.text("notDownloaded"));
  document.body.appendChild(game);
})();
