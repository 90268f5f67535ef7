// Lasting storage for the data folder. The folder lives in memory (MEMFS) while the game
// runs; at start its files are read from IndexedDB and after every change the changed ones
// are copied back, in the layout emscripten's IDBFS used (database "/data", store FILE_DATA,
// one record per path), so saves made by earlier builds still load.
// A browser's storage can be missing, refused or stuck (a page frozen in a page cache with a
// transaction open holds the store's lock for ever), so every IndexedDB step has a time limit
// and a failure leaves the game on memory alone: nothing is written from then on, so a store
// that could not be read is never overwritten with an empty start.
// Each record carries the stamp of the tab that wrote it. Before a write the tab checks that
// the records it replaces are still the ones it last read or wrote; if another tab wrote
// since, it writes nothing and says so (the newer state is never overwritten by an older one).
(function () {
  var DB_NAME = "/data";  // IDBFS named the database after its mount point
  var DB_VERSION = 21;
  var STORE = "FILE_DATA";
  var STEP_LIMIT_MS = 4000;
  var DIR_MODE = 16877;   // what IDBFS stored for a folder (0o40755)
  var FILE_MODE = 33206;  // and for a file (0o100666)

  function StepTimeout(what) {
    this.name = "TimeoutError";
    this.message = "the browser's storage did not answer within " + STEP_LIMIT_MS / 1000 +
                   " seconds while " + what;
  }
  function Conflict(path) {
    this.name = "ConflictError";
    this.message = "another tab saved " + path + " since this one read it";
  }
  function Interrupted() {
    this.name = "Interrupted";
    this.message = "the page was put away while saving";
  }

  var WORDS = {
    SecurityError: "the browser does not let this site keep data",
    NotAllowedError: "the browser does not let this site keep data",
    QuotaExceededError: "the browser's storage for this site is full",
    InvalidStateError: "the browser's storage cannot be used in this window",
    VersionError: "the stored data belongs to a newer version of the game",
    UnknownError: "the browser's storage failed",
    AbortError: "the browser's storage gave up",
    DataCloneError: "the browser's storage refused the data",
    NotFoundError: "the browser's storage lost its table",
  };

  // Why a step failed, in words for the player; never an object's name.
  function describe(e) {
    if (!e) return "the browser's storage failed without saying why";
    if (typeof e === "string") return e;
    if (e instanceof StepTimeout || e instanceof Conflict) return e.message;
    var name = typeof e.name === "string" ? e.name : "";
    var words = WORDS[name] || "the browser's storage failed";
    var detail = typeof e.message === "string" ? e.message.trim().replace(/\.$/, "") : "";
    if (detail && detail !== name && words.indexOf(detail) < 0) words += " (" + detail + ")";
    return words;
  }

  // Runs one IndexedDB step within the time limit. `start(done, fail, late)` begins it and
  // returns what to abort when time runs out; `late()` says the step was given up on.
  function step(what, start) {
    return new Promise(function (resolve, reject) {
      var settled = false;
      var handle = null;
      var timer = setTimeout(function () {
        if (settled) return;
        settled = true;
        try {
          if (handle && handle.abort) handle.abort();
        } catch (ignored) {
          // finished or already aborted
        }
        reject(new StepTimeout(what));
      }, STEP_LIMIT_MS);
      function finish(fn, value) {
        if (settled) return;
        settled = true;
        clearTimeout(timer);
        fn(value);
      }
      try {
        handle = start(function (v) { finish(resolve, v); }, function (e) { finish(reject, e); },
                       function () { return settled; });
      } catch (e) {
        finish(reject, e);
      }
    });
  }

  function openDatabase() {
    return step("opening", function (done, fail, late) {
      var request = indexedDB.open(DB_NAME, DB_VERSION);
      request.onupgradeneeded = function () {
        var db = request.result;
        var store = db.objectStoreNames.contains(STORE) ? request.transaction.objectStore(STORE)
                                                        : db.createObjectStore(STORE);
        if (!store.indexNames.contains("timestamp"))
          store.createIndex("timestamp", "timestamp", { unique: false });
      };
      request.onsuccess = function () {
        if (late()) request.result.close();  // given up on; let it go
        else done(request.result);
      };
      request.onerror = function (e) {
        e.preventDefault();
        fail(request.error);
      };
      // onblocked: an older connection is closing; the time limit covers a stuck one.
      return null;
    });
  }

  function readRecords(db) {
    return step("reading", function (done, fail) {
      var tx = db.transaction([STORE], "readonly");
      var store = tx.objectStore(STORE);
      // Two requests at once, no cursor: the step needs no script between them.
      var keys = store.getAllKeys();
      var values = store.getAll();
      tx.oncomplete = function () {
        var out = {};
        for (var i = 0; i < keys.result.length; ++i) out[keys.result[i]] = values.result[i];
        done(out);
      };
      tx.onabort = function () { fail(tx.error); };
      return tx;
    });
  }

  function isDir(mode) { return (mode & 61440) === 16384; }

  function sameBytes(a, b) {
    if (a.length !== b.length) return false;
    for (var i = 0; i < a.length; ++i)
      if (a[i] !== b[i]) return false;
    return true;
  }

  function Storage(folder, hooks) {
    this.folder = folder;
    this.hooks = hooks || {};
    this.state = "new";  // new, ready, memory (memory alone), stopped (another tab plays)
    this.db = null;
    this.known = {};  // path -> {dir, contents, stamp}: what the store holds, as last seen
    this.tabId = Math.random().toString(36).slice(2, 10) + Date.now().toString(36);
    this.writes = 0;
    this.running = null;  // {tx, phase}: the write in progress
    this.again = false;
    this.dirty = false;    // a change waits for the page to come back
    this.suspended = false;
    this.idle = [];
    this.problem = null;
  }

  // Reads the store into the folder; resolves whatever happens (on memory alone on failure).
  Storage.prototype.load = function () {
    var self = this;
    if (typeof indexedDB === "undefined" || !indexedDB)
      return Promise.resolve(self.memoryAlone("this browser gives the page no storage " +
                                              "(it has no IndexedDB)"));
    return openDatabase().then(function (db) {
      self.adopt(db);
      return readRecords(db);
    }).then(function (records) {
      self.mirrorIn(records);
      self.state = "ready";
    }).catch(function (e) {
      self.memoryAlone(describe(e));
    });
  };

  Storage.prototype.adopt = function (db) {
    var self = this;
    self.db = db;
    // Another page upgrading the database, or the browser clearing site data.
    db.onversionchange = function () {
      db.close();
      if (self.db === db) self.db = null;
    };
    db.onclose = function () {
      if (self.db === db) self.db = null;
    };
  };

  Storage.prototype.mirrorIn = function (records) {
    var self = this;
    var prefix = self.folder + "/";
    Object.keys(records).sort().forEach(function (path) {
      if (path.indexOf(prefix) !== 0) return;
      var record = records[path];
      if (!record) return;
      var dir = isDir(record.mode);
      if (dir) {
        FS.mkdirTree(path);
      } else {
        FS.writeFile(path, record.contents);
        var t = record.timestamp instanceof Date ? record.timestamp.getTime() : Date.now();
        FS.utime(path, t, t);
      }
      self.known[path] = { dir: dir, contents: dir ? null : FS.readFile(path),
                           stamp: record.stamp || null };
    });
  };

  // The folder as it is now: path -> {dir, contents}.
  Storage.prototype.local = function () {
    var out = {};
    var check = [this.folder];
    while (check.length) {
      var dir = check.pop();
      FS.readdir(dir).forEach(function (name) {
        if (name === "." || name === "..") return;
        var path = dir + "/" + name;
        var stat = FS.stat(path);
        if (FS.isDir(stat.mode)) {
          out[path] = { dir: true, contents: null };
          check.push(path);
        } else if (FS.isFile(stat.mode)) {
          out[path] = { dir: false, contents: FS.readFile(path) };
        }
      });
    }
    return out;
  };

  Storage.prototype.changes = function () {
    var local = this.local(), known = this.known, out = [];
    Object.keys(local).forEach(function (path) {
      var now = local[path], was = known[path];
      if (was && was.dir === now.dir && (now.dir || sameBytes(was.contents, now.contents)))
        return;
      out.push({ path: path, entry: now });
    });
    Object.keys(known).forEach(function (path) {
      if (!local[path]) out.push({ path: path, entry: null });
    });
    return out;
  };

  Storage.prototype.database = function () {
    var self = this;
    if (self.db) return Promise.resolve(self.db);
    return openDatabase().then(function (db) {
      self.adopt(db);
      return db;
    });
  };

  // One transaction: check the stamps of the records it replaces, then write them all.
  Storage.prototype.write = function (db, changes) {
    var self = this;
    if (self.suspended) return Promise.reject(new Interrupted());
    var stamp = self.tabId + ":" + ++self.writes;
    var conflict = null, refused = null;
    return step("saving", function (done, fail) {
      var tx = db.transaction([STORE], "readwrite");
      var store = tx.objectStore(STORE);
      var running = self.running = { tx: tx, phase: 1 };
      var left = changes.length;
      changes.forEach(function (c) {
        var request = store.get(c.path);
        request.onsuccess = function () {
          var stored = request.result ? request.result.stamp || null : null;
          var expected = self.known[c.path] ? self.known[c.path].stamp : null;
          if (stored !== expected && !conflict) conflict = new Conflict(c.path);
          if (--left > 0) return;
          if (conflict || running.interrupted) {
            tx.abort();
            return;
          }
          try {
            var now = new Date();
            changes.forEach(function (c) {
              if (!c.entry) {
                store.delete(c.path);
                return;
              }
              var record = { timestamp: now, mode: c.entry.dir ? DIR_MODE : FILE_MODE,
                             stamp: stamp };
              if (!c.entry.dir) record.contents = c.entry.contents;
              store.put(record, c.path);
            });
          } catch (e) {
            refused = e;  // full, say: nothing of this write is kept
            tx.abort();
            return;
          }
          // Every request is made: the write finishes without any more script, even in a
          // page the browser freezes now.
          running.phase = 2;
          if (tx.commit) tx.commit();
        };
      });
      tx.oncomplete = function () {
        changes.forEach(function (c) {
          if (c.entry) self.known[c.path] = { dir: c.entry.dir, contents: c.entry.contents,
                                              stamp: stamp };
          else delete self.known[c.path];
        });
        done();
      };
      tx.onabort = function () {
        fail(conflict || refused || (running.interrupted ? new Interrupted() : tx.error));
      };
      return tx;
    }).then(function () {
      self.running = null;
    }, function (e) {
      self.running = null;
      throw e;
    });
  };

  // Copies the folder's changes to the store; calls while a copy runs ride on one more after
  // it, never two at once.
  Storage.prototype.sync = function () {
    var self = this;
    if (self.state !== "ready") return;
    if (self.suspended) {
      self.dirty = true;
      return;
    }
    if (self.running || self.cycle) {
      self.again = true;
      return;
    }
    var changes = self.changes();
    if (!changes.length) {
      self.settle();
      return;
    }
    self.cycle = self.database().then(function (db) {
      return self.write(db, changes);
    }).then(function () {
      self.cycle = null;
      if (self.again) {
        self.again = false;
        self.sync();
      } else {
        self.settle();
      }
    }, function (e) {
      self.cycle = null;
      self.again = false;
      if (e instanceof Interrupted) {
        self.dirty = true;  // written when the page comes back
        self.settle();
      } else if (e instanceof Conflict) {
        self.state = "stopped";
        self.settle();
        if (self.hooks.otherTabWrote) self.hooks.otherTabWrote(e.message);
      } else {
        self.memoryAlone("saving failed: " + describe(e));
      }
    });
  };

  Storage.prototype.settle = function () {
    if (this.cycle || this.running) return;
    this.idle.splice(0).forEach(function (resolve) { resolve(); });
  };

  // Resolves once nothing is being written (or nothing can be).
  Storage.prototype.whenSaved = function () {
    var self = this;
    return new Promise(function (resolve) {
      self.idle.push(resolve);
      self.settle();
    });
  };

  // The last copy before another tab takes over; no writes after it.
  Storage.prototype.finish = function () {
    var self = this;
    self.sync();
    return self.whenSaved().then(function () {
      if (self.state === "ready") self.state = "stopped";
      self.close();
    });
  };

  Storage.prototype.memoryAlone = function (reason) {
    if (this.state === "memory") return;
    this.state = "memory";
    this.problem = reason;
    this.close();
    this.settle();
    if (this.hooks.problem) this.hooks.problem(reason);
  };

  Storage.prototype.close = function () {
    if (this.db) this.db.close();  // waits for a write whose requests are all made
    this.db = null;
  };

  // The page is going away, perhaps into a page cache where no script runs: a write still
  // waiting for script is aborted (and made again if the page comes back), one whose requests
  // are all made is committed, and the connection is closed, so nothing of this page holds
  // the store while it is frozen.
  Storage.prototype.suspend = function () {
    this.suspended = true;
    var running = this.running;
    if (running) {
      try {
        if (running.phase === 1) {
          running.interrupted = true;
          running.tx.abort();
        } else if (running.tx.commit) {
          running.tx.commit();
        }
      } catch (ignored) {
        // already finished
      }
    }
    this.close();
  };

  // Back from the page cache. If another page wrote the store meanwhile (the same game opened
  // again in this tab, say), this page's game is older than the store: `newer` is called and
  // nothing is written. Otherwise what changed while away is written now.
  Storage.prototype.resume = function (newer) {
    var self = this;
    self.suspended = false;
    if (self.state !== "ready") return;
    self.database().then(readRecords).then(function (records) {
      var prefix = self.folder + "/";
      var changed = Object.keys(records).some(function (path) {
        var known = self.known[path];
        return path.indexOf(prefix) === 0 && (!known || known.stamp !== (records[path].stamp || null));
      }) || Object.keys(self.known).some(function (path) { return !records[path]; });
      if (changed) {
        self.state = "stopped";
        self.close();
        newer();
        return;
      }
      if (self.dirty) {
        self.dirty = false;
        self.sync();
      }
    }).catch(function (e) {
      self.memoryAlone(describe(e));
    });
  };

  Module["pebblemoorStorage"] = { Storage: Storage, describe: describe,
                                  STEP_LIMIT_MS: STEP_LIMIT_MS };
})();
