// One tab plays at a time in a browser profile, since all of them share one store of saves.
// The playing tab holds a Web Lock; a tab that finds it taken asks over a BroadcastChannel
// whether a tab is playing, says so and offers to play here instead. Playing here asks the
// other tab to hand over: it saves, stops, lets go of the lock and says so. Where Web Locks
// are missing, the channel alone does the same (a tab that hears no answer plays).
// A page on its way into a page cache, or frozen, lets go too, and asks again when it is back.
(function () {
  var LOCK = "pebblemoor-game";
  var CHANNEL = "pebblemoor-tabs";
  var ASK_MS = 400;  // how long a tab listens for a playing one
  // A lock held by a tab that does not answer belongs to a page on its way out.
  var GONE_MS = 2000;
  // The other tab's last save takes one storage step at most; past that the lock is taken.
  var HANDOVER_MS = 6000;

  function LockBackend(onLost) {
    var release = null;
    function request(options, resolve) {
      navigator.locks.request(LOCK, options, function (lock) {
        if (!lock) {
          resolve(false);
          return undefined;
        }
        return new Promise(function (r) {
          release = r;
          resolve(true);
        });
      }).then(null, function (e) {
        if (e && e.name === "AbortError") {
          // Taken by a stealing tab while held, or the wait given up on.
          if (release && !(options.signal && options.signal.aborted)) {
            release = null;
            onLost();
          }
          resolve(false);
        } else {
          // Refused (site data blocked): there is no lock to share, and no store either.
          resolve(true);
        }
      });
    }
    this.tryAcquire = function () {
      return new Promise(function (resolve) { request({ ifAvailable: true }, resolve); });
    };
    this.acquireWithin = function (ms) {
      return new Promise(function (resolve) {
        var abort = typeof AbortController !== "undefined" ? new AbortController() : null;
        var timer = setTimeout(function () {
          if (abort) abort.abort();
          resolve(false);
        }, ms);
        request(abort ? { signal: abort.signal } : {}, function (got) {
          clearTimeout(timer);
          resolve(got);
        });
      });
    };
    this.take = function () {
      return new Promise(function (resolve) { request({ steal: true }, resolve); });
    };
    this.release = function () {
      var r = release;
      release = null;
      if (r) r();
    };
  }

  function ChannelBackend(tabs) {
    this.tryAcquire = function () {
      return tabs.ask().then(function (answered) { return !answered; });
    };
    this.acquireWithin = function (ms) {
      return new Promise(function (resolve) {
        var timer = setTimeout(function () {
          tabs.onReleased = null;
          resolve(false);
        }, ms);
        tabs.onReleased = function () {
          clearTimeout(timer);
          tabs.onReleased = null;
          resolve(true);
        };
      });
    };
    this.take = function () { return Promise.resolve(true); };
    this.release = function () { tabs.post({ type: "released" }); };
  }

  // hooks: waiting(playHere), claiming(), active(), finish() -> Promise (the last save),
  // stop() (the game stops), stopped(playHere), reload(), away() (the page is put away
  // while playing), back() (it came back and plays on).
  function Tabs(hooks) {
    var self = this;
    self.hooks = hooks;
    self.id = Math.random().toString(36).slice(2) + Date.now().toString(36);
    self.state = "new";  // new, waiting, claiming, active, away, handing, stopped
    self.started = false;
    self.answered = null;
    self.onReleased = null;
    self.channel = null;
    if (typeof BroadcastChannel !== "undefined") {
      try {
        self.channel = new BroadcastChannel(CHANNEL);
        self.channel.onmessage = function (e) { self.hear(e.data || {}); };
      } catch (ignored) {
        self.channel = null;  // some private modes refuse it
      }
    }
    if (typeof navigator !== "undefined" && navigator.locks && navigator.locks.request)
      self.backend = new LockBackend(function () { self.lost(); });
    else if (self.channel)
      self.backend = new ChannelBackend(self);
    else
      self.backend = null;
    window.addEventListener("pagehide", function () { self.away(); });
    window.addEventListener("pageshow", function (e) {
      if (e.persisted) self.back();
    });
    document.addEventListener("freeze", function () { self.away(); });
    document.addEventListener("resume", function () { self.back(); });
  }

  Tabs.prototype.post = function (message) {
    message.from = this.id;
    if (this.channel) this.channel.postMessage(message);
  };

  Tabs.prototype.hear = function (m) {
    if (m.from === this.id) return;
    if (m.type === "who" && this.state === "active") this.post({ type: "here", to: m.from });
    else if (m.type === "here" && m.to === this.id && this.answered) this.answered();
    else if (m.type === "handover" && this.state === "active") this.handOver();
    else if (m.type === "released" && this.onReleased) this.onReleased();
  };

  // Whether a playing tab answers.
  Tabs.prototype.ask = function () {
    var self = this;
    if (!self.channel) return Promise.resolve(false);
    return new Promise(function (resolve) {
      var timer = setTimeout(function () {
        self.answered = null;
        resolve(false);
      }, ASK_MS);
      self.answered = function () {
        clearTimeout(timer);
        self.answered = null;
        resolve(true);
      };
      self.post({ type: "who" });
    });
  };

  // Resolves when this tab may play (the first time; later claims reload the page).
  Tabs.prototype.claim = function () {
    var self = this;
    return new Promise(function (resolve) {
      self.onActive = resolve;
      if (!self.backend) {
        self.activate();
        return;
      }
      self.backend.tryAcquire().then(function (got) {
        if (got) return self.activate();
        return self.ask().then(function (answered) {
          if (answered || !self.channel) return self.wait();
          return self.backend.acquireWithin(GONE_MS).then(function (gotIt) {
            if (gotIt) self.activate();
            else self.wait();
          });
        });
      });
    });
  };

  Tabs.prototype.wait = function () {
    var self = this;
    self.state = self.started ? "stopped" : "waiting";
    var playHere = function () { self.playHere(); };
    if (self.started) self.hooks.stopped(playHere);
    else self.hooks.waiting(playHere);
  };

  Tabs.prototype.activate = function () {
    this.state = "active";
    if (this.started) {
      // This tab's game is older than what the other tab saved: start again from the store.
      this.hooks.reload();
      return;
    }
    this.started = true;
    this.hooks.active();
    if (this.onActive) this.onActive();
  };

  Tabs.prototype.playHere = function () {
    var self = this;
    if (self.state !== "waiting" && self.state !== "stopped") return;
    self.state = "claiming";
    self.hooks.claiming();
    self.post({ type: "handover" });
    self.backend.acquireWithin(HANDOVER_MS).then(function (got) {
      return got ? true : self.backend.take();
    }).then(function () { self.activate(); });
  };

  Tabs.prototype.handOver = function () {
    var self = this;
    self.state = "handing";
    Promise.resolve(self.hooks.finish()).then(null, function () {}).then(function () {
      self.hooks.stop();
      self.backend.release();
      self.wait();
    });
  };

  // The lock was taken from this tab without a hand-over.
  Tabs.prototype.lost = function () {
    if (this.state !== "active") return;
    this.hooks.stop();
    this.wait();
  };

  // Another tab wrote the store while this one played: it plays no longer.
  Tabs.prototype.giveUp = function () {
    if (this.state !== "active") return;
    this.hooks.stop();
    if (this.backend) this.backend.release();
    this.wait();
  };

  Tabs.prototype.away = function () {
    if (this.state !== "active") return;
    this.state = "away";
    if (this.backend) this.backend.release();
    this.hooks.away();
  };

  Tabs.prototype.back = function () {
    var self = this;
    if (self.state !== "away") return;
    var again = self.backend ? self.backend.tryAcquire() : Promise.resolve(true);
    again.then(function (got) {
      if (self.state !== "away") return;
      if (got) {
        self.state = "active";
        self.hooks.back();
        return;
      }
      self.hooks.stop();
      self.wait();
    });
  };

  Tabs.prototype.playing = function () {
    return this.state === "active";
  };

  Module["pebblemoorTabs"] = { Tabs: Tabs };
})();
