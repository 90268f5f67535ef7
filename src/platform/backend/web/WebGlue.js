// The game's side of the page glue, run inside game.js before the game starts: lasting
// storage for the data folder, the audio unlock, and what WebPage.cpp calls. The page
// (web/index.html) passes its own hooks in Module.page; without them this still works.
(function () {
  var page = Module["page"] || {};
  var DATA = "/data";

  function report(kind, text) {
    if (page[kind]) page[kind](text);
    else console.error(text);
  }

  // One copy to IndexedDB at a time; changes made while one runs ride on one more after it.
  var syncing = false;
  var again = false;
  var idle = [];  // resolvers waiting for the copies to be done
  function whenSaved() {
    return new Promise(function (resolve) {
      if (!syncing) resolve();
      else idle.push(resolve);
    });
  }
  function syncStorage() {
    if (syncing) {
      again = true;
      return;
    }
    syncing = true;
    FS.syncfs(false, function (err) {
      syncing = false;
      if (err) report("storageProblem", "saving to the browser's storage failed: " + err);
      if (again) {
        again = false;
        syncStorage();
      }
      if (!syncing) idle.splice(0).forEach(function (resolve) { resolve(); });
    });
  }
  // A page on its way out gets one last copy, whatever the game wrote last.
  document.addEventListener("visibilitychange", function () {
    if (document.hidden && Module["pebblemoorRunning"]) syncStorage();
  });

  function audioContexts() {
    var out = [];
    if (typeof AL !== "undefined" && AL.contexts)
      for (var id in AL.contexts)
        if (AL.contexts[id] && AL.contexts[id].audioCtx) out.push(AL.contexts[id].audioCtx);
    return out;
  }

  // Browsers start audio suspended until a user gesture; Chromium does not count touchstart,
  // so the resume is tried on the gestures that do count.
  function resumeAudio() {
    audioContexts().forEach(function (ctx) {
      if (ctx.state !== "running" && !document.hidden) ctx.resume().catch(function () {});
    });
  }
  ["touchend", "click", "keyup"].forEach(function (type) {
    document.addEventListener(type, resumeAudio, true);
  });

  var probe = null;
  function safeAreaInset(side) {
    if (!probe) {
      probe = document.createElement("div");
      probe.style.cssText =
        "position:fixed;visibility:hidden;pointer-events:none;" +
        "padding:env(safe-area-inset-top) env(safe-area-inset-right) " +
        "env(safe-area-inset-bottom) env(safe-area-inset-left)";
      document.body.appendChild(probe);
    }
    var s = getComputedStyle(probe);
    var v = [s.paddingTop, s.paddingRight, s.paddingBottom, s.paddingLeft][side];
    return parseFloat(v) || 0;
  }

  Module["pebblemoorGlue"] = {
    safeAreaInset: safeAreaInset,
    started: function () {
      return page.started ? page.started() : true;
    },
    running: function () {
      Module["pebblemoorRunning"] = true;
    },
    firstFrame: function () {
      if (page.firstFrame) page.firstFrame();
    },
    syncStorage: syncStorage,
    whenSaved: whenSaved,
    resumeAudio: resumeAudio,
    audioState: function () {
      var c = audioContexts();
      return c.length ? c[0].state : "none";
    },
  };

  Module["preRun"] = [].concat(Module["preRun"] || []);
  Module["preRun"].push(function () {
    FS.mkdir(DATA);
    try {
      FS.mount(IDBFS, {}, DATA);
    } catch (e) {
      report("storageProblem", "the browser's storage cannot be opened: " + e);
      return;
    }
    // The save file must be read from lasting storage, so the game waits for the copy in.
    addRunDependency("pebblemoor-storage");
    FS.syncfs(true, function (err) {
      if (err) report("storageProblem", "the browser's storage cannot be read: " + err);
      removeRunDependency("pebblemoor-storage");
    });
  });

  // main has returned: either the frames run on, or the game refused to start and said why
  // on stderr.
  Module["postRun"] = [].concat(Module["postRun"] || []);
  Module["postRun"].push(function () {
    if (!Module["pebblemoorRunning"] && page.failed) page.failed();
  });
})();
