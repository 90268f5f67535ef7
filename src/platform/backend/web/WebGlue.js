// The game's side of the page glue, run inside game.js before the game starts: lasting
// storage for the data folder (WebStorage.js), one playing tab (WebTabs.js), the audio
// unlock, and what WebPage.cpp calls. The page (web/index.html) passes its own hooks in
// Module.page; without them this still works.
(function () {
  var page = Module["page"] || {};
  var DATA = "/data";

  function tell(name) {
    var hook = page[name];
    if (hook) hook.apply(null, Array.prototype.slice.call(arguments, 1));
  }

  function audioContexts() {
    var out = [];
    if (typeof AL !== "undefined" && AL.contexts)
      for (var id in AL.contexts)
        if (AL.contexts[id] && AL.contexts[id].audioCtx) out.push(AL.contexts[id].audioCtx);
    return out;
  }

  // A tab that handed over to another one shows its last frame and plays nothing.
  var stopped = false;
  function stopGame() {
    stopped = true;
    if (Module["pauseMainLoop"]) Module["pauseMainLoop"]();
    audioContexts().forEach(function (ctx) { ctx.suspend().catch(function () {}); });
  }

  var tabs;
  var storage = new Module["pebblemoorStorage"].Storage(DATA, {
    problem: function (reason) {
      if (page.storageProblem) page.storageProblem(reason);
      else console.warn("progress will not be kept: " + reason);
    },
    otherTabWrote: function (why) {
      console.info("pebblemoor: this tab stops: " + why);
      tabs.giveUp();
    },
  });
  tabs = new Module["pebblemoorTabs"].Tabs({
    waiting: function (playHere) { tell("otherTab", "waiting", playHere); },
    claiming: function () { tell("otherTab", "claiming"); },
    active: function () { tell("otherTab", null); },
    stopped: function (playHere) { tell("otherTab", "stopped", playHere); },
    finish: function () { return storage.finish(); },
    stop: stopGame,
    reload: function () { location.reload(); },
    away: function () { storage.suspend(); },
    // The store moved on while this page was away: start again from it.
    back: function () { storage.resume(function () { location.reload(); }); },
  });

  // A page going out of sight may never run again (a phone closes it from the switcher):
  // whatever changed is copied now. Nothing starts on pagehide, where a page cache could
  // freeze the write half done.
  document.addEventListener("visibilitychange", function () {
    if (document.hidden && Module["pebblemoorRunning"]) storage.sync();
  });

  // Browsers start audio suspended until a user gesture; Chromium does not count touchstart,
  // so the resume is tried on the gestures that do count.
  function resumeAudio() {
    if (stopped) return;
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
      tell("firstFrame");
    },
    graphics: function (what, detail) {
      tell("graphics", what, detail);
    },
    syncStorage: function () { storage.sync(); },
    whenSaved: function () { return storage.whenSaved(); },
    storageState: function () { return storage.state; },
    tabState: function () { return tabs.state; },
    resumeAudio: resumeAudio,
    audioState: function () {
      var c = audioContexts();
      return c.length ? c[0].state : "none";
    },
  };

  Module["preRun"] = [].concat(Module["preRun"] || []);
  Module["preRun"].push(function () {
    FS.mkdir(DATA);
    // The save file must come from lasting storage, and only the playing tab reads it: the
    // game waits for both.
    addRunDependency("pebblemoor-storage");
    tabs.claim().then(function () {
      return storage.load();
    }).then(function () {
      removeRunDependency("pebblemoor-storage");
    });
  });

  // main has returned: either the frames run on, or the game refused to start and said why
  // on stderr.
  Module["postRun"] = [].concat(Module["postRun"] || []);
  Module["postRun"].push(function () {
    if (!Module["pebblemoorRunning"]) tell("failed");
  });
})();
