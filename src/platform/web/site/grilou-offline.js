// SPDX-License-Identifier: GPL-3.0-or-later
// The game kept by the browser for play without a network: the service
// worker (grilou-sw.js) keeps the site's files from the first visit. A new
// build's worker waits until this page has everything it fetches before the
// first key (its first frame is drawn), then takes over, so that the next
// visit plays the new build and no page ever mixes the files of two.
"use strict";

(function () {
  if (!("serviceWorker" in navigator) || !window.Module) return;

  function takeOverOnceStarted(worker) {
    if (!worker) return;
    const takeOver = () => worker.postMessage("take-over");
    if (Module.page.frames > 0) return takeOver();
    const show = Module.page.show;
    Module.page.show = function (...args) {
      Module.page.show = show;
      show.apply(this, args);
      takeOver();
    };
  }

  addEventListener("load", () => {
    navigator.serviceWorker.register("grilou-sw.js").then((registration) => {
      takeOverOnceStarted(registration.waiting);
      registration.addEventListener("updatefound", () => {
        const worker = registration.installing;
        worker.addEventListener("statechange", () => {
          if (worker.state === "installed" && navigator.serviceWorker.controller) takeOverOnceStarted(worker);
        });
      });
    }).catch((error) => console.warn("grilou: not kept for offline play:", error));
  });
})();
