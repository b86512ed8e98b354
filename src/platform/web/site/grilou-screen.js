// SPDX-License-Identifier: GPL-3.0-or-later
// How the game's frame fills the space the page gives it, on any screen from
// a small phone to a 4K monitor, upright or sideways.
//
// Sizes are worked out in device pixels, so that a phone's or a laptop's
// pixel ratio does not make uneven pixels. The frame is shown at the largest
// whole scale when that fills most of the space; otherwise it is scaled
// sharply: drawn with nearest neighbour up to the next whole multiple, then
// smoothed down to the size that fits, so that every pixel of the frame
// stays as wide and as tall as the others and only their edges blur. The
// player may ask for whole scales only, and for the 4:3 shape of a PC's
// monitor (the window's --aspect 4:3): the frame four thirds as wide as it
// is tall, whatever its own shape.
//
// The view's choices are kept between visits, and shown in the page's bar
// under "Affichage", where the other scripts add theirs (GrilouScreen.choice).
"use strict";

window.GrilouScreen = (function () {
  // A whole scale is taken when it is at least this share of the largest
  // scale that fits: below it, sharp scaling shows the frame larger.
  const kWholeEnough = 0.85;

  GrilouTexts.add({
    "view.menu": { fr: "Affichage", en: "Display" },
    "view.whole": { fr: "Échelles entières seulement", en: "Whole scales only" },
    "view.aspect": { fr: "Forme 4:3 d'un écran de PC", en: "4:3 shape of a PC monitor" },
  });

  const stored = (key) => GrilouStored.get(key);
  const store = (key, value) => GrilouStored.set(key, value);

  const view = { wholeOnly: stored("grilou.wholeScales") === "on", fourThirds: stored("grilou.aspect") === "4:3" };

  // The device pixels per frame pixel, across and down, for a frame of
  // `frame` pixels in a space of `space` device pixels.
  function scalesFor(frame, space, choices) {
    const across = choices.fourThirds ? (frame.height * 4) / 3 / frame.width : 1;
    const most = Math.min(space.height / frame.height, space.width / (frame.width * across));
    const whole = Math.floor(most);
    const down = whole >= 1 && (choices.wholeOnly || whole / most >= kWholeEnough) ? whole : most;
    return { across: down * across, down };
  }

  // The view menu in the page's bar: a <details> whose checkboxes the page's
  // scripts add.
  const menu = document.createElement("details");
  menu.id = "view";
  const summary = document.createElement("summary");
  summary.textContent = GrilouTexts.text("view.menu");
  menu.append(summary);
  document.getElementById("bar").prepend(menu);

  // Adds a checkbox to the view menu; `changed(checked)` is called on each change.
  function choice(id, textId, checked, changed) {
    const label = document.createElement("label");
    const box = document.createElement("input");
    box.type = "checkbox";
    box.id = id;
    box.checked = checked;
    box.addEventListener("change", () => {
      box.blur();
      changed(box.checked);
    });
    label.append(box, " " + GrilouTexts.text(textId));
    menu.append(label);
    return box;
  }

  // The screen of the page: `canvas` shows the frame, `stage` holds it and
  // the cursor laid over it, centred in `area`; `refit` is called when the
  // view's choices change.
  function create(area, stage, canvas, refit) {
    const drawn = document.createElement("canvas");  // the frame as the game drew it
    const drawnContext = drawn.getContext("2d");
    const enlarged = document.createElement("canvas");  // the nearest-neighbour step of sharp scaling
    const enlargedContext = enlarged.getContext("2d");
    const context = canvas.getContext("2d", { alpha: false });
    const frame = { width: 720, height: 400 };
    const screen = { scale: { across: 1, down: 1 } };  // CSS pixels per frame pixel, for the cursor

    choice("whole-scales", "view.whole", view.wholeOnly, (checked) => {
      view.wholeOnly = checked;
      store("grilou.wholeScales", checked ? "on" : "off");
      refit();
    });
    choice("four-thirds", "view.aspect", view.fourThirds, (checked) => {
      view.fourThirds = checked;
      store("grilou.aspect", checked ? "4:3" : "square");
      refit();
    });

    function draw() {
      const across = canvas.width / frame.width;
      const down = canvas.height / frame.height;
      if (Number.isInteger(across) && Number.isInteger(down)) {
        context.imageSmoothingEnabled = false;
        context.drawImage(drawn, 0, 0, canvas.width, canvas.height);
        return;
      }
      let from = drawn;
      const up = { across: Math.max(1, Math.ceil(across)), down: Math.max(1, Math.ceil(down)) };
      if (up.across > 1 || up.down > 1) {
        if (enlarged.width !== frame.width * up.across) enlarged.width = frame.width * up.across;
        if (enlarged.height !== frame.height * up.down) enlarged.height = frame.height * up.down;
        enlargedContext.imageSmoothingEnabled = false;
        enlargedContext.drawImage(drawn, 0, 0, enlarged.width, enlarged.height);
        from = enlarged;
      }
      context.imageSmoothingEnabled = true;
      context.imageSmoothingQuality = "high";
      context.drawImage(from, 0, 0, canvas.width, canvas.height);
    }

    // Sizes and places the screen for a frame of `shown` pixels.
    screen.fit = function (shown) {
      frame.width = shown.width;
      frame.height = shown.height;
      const ratio = window.devicePixelRatio || 1;
      const space = { width: Math.floor(area.clientWidth * ratio), height: Math.floor(area.clientHeight * ratio) };
      if (space.width <= 0 || space.height <= 0) return;
      const scales = scalesFor(frame, space, view);
      const width = Math.max(1, Math.round(frame.width * scales.across));
      const height = Math.max(1, Math.round(frame.height * scales.down));
      if (canvas.width !== width) canvas.width = width;
      if (canvas.height !== height) canvas.height = height;
      stage.style.width = width / ratio + "px";
      stage.style.height = height / ratio + "px";
      stage.style.left = Math.floor((space.width - width) / 2) / ratio + "px";
      stage.style.top = Math.floor((space.height - height) / 2) / ratio + "px";
      screen.scale = { across: width / frame.width / ratio, down: height / frame.height / ratio };
      draw();
    };

    // Shows a new frame: RGBA bytes, row by row.
    screen.show = function (rgba, width, height) {
      if (drawn.width !== width) drawn.width = width;
      if (drawn.height !== height) drawn.height = height;
      drawnContext.putImageData(new ImageData(rgba, width, height), 0, 0);
      draw();
    };

    // Any change of the space: the window, the bar's height, the pixel ratio.
    new ResizeObserver(() => refit()).observe(area);
    return screen;
  }

  return { create, choice, scalesFor };
})();
