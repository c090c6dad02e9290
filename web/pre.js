// Runs inside the program's module before the program starts (emcc --pre-js): the program's flags from
// the page's query string, its lines on the console, the size of its drawing buffer, the store's folder
// kept in the browser's IndexedDB, what the page tells the program (away, the back gesture), the screen
// kept awake, and Module.bulwark, what the page and its tests may ask the running game.
(function () {
  'use strict';

  // ?frames=600&trace=/trace.jsonl&autoplay  ->  --frames 600 --trace /trace.jsonl --autoplay
  // Tracking tags that sites add to shared links are not flags: the program would refuse them and not
  // start.
  var NOT_FLAGS = /^(utm_.*|fbclid|gclid|dclid|msclkid|mc_cid|mc_eid|igshid|ref)$/;
  var args = [];
  new URLSearchParams(location.search).forEach(function (value, key) {
    if (NOT_FLAGS.test(key)) return;
    args.push('--' + key);
    if (value !== '') args.push(value);
  });
  Module.arguments = (Module.arguments || []).concat(args);

  function flag(name) {
    var i = Module.arguments.indexOf('--' + name);
    return i >= 0 && i + 1 < Module.arguments.length ? Module.arguments[i + 1] : null;
  }
  var verbose = Module.arguments.indexOf('--verbose') >= 0;
  function noop() {}

  // [SECTION] the program's lines
  // Its reports (the bot's summary) are for whoever runs it; its log lines are a developer's, shown only
  // with ?verbose. The last few are kept for the page to show when the program cannot start.
  var recent = [];
  Module.print = function (text) {
    console.log(text);
  };
  Module.printErr = function (text) {
    recent.push(text);
    if (recent.length > 20) recent.shift();
    if (verbose) console.log(text);
  };

  // [SECTION] the drawing buffer
  // The program draws at the screen's pixel density, read through devicePixelRatio, but never more than
  // the pixels it allows for the renderer (Module.bulwarkMaxPixels, set as it opens its window; about 1.2
  // million): a phone at ratio 3 would ask 3 million, and fill rate is what a phone's browser lacks. The
  // browser scales the picture up to the canvas; touches are in the canvas's own units, so they land where
  // they did.
  function maxPixels() {
    return Module.bulwarkMaxPixels || 1.2e6;
  }
  var ratioProperty = Object.getOwnPropertyDescriptor(window, 'devicePixelRatio');
  function screenRatio() {
    var r = ratioProperty && ratioProperty.get ? ratioProperty.get.call(window) : 1;
    return typeof r === 'number' && r > 0 ? r : 1;
  }
  function drawingRatio() {
    var ratio = screenRatio(), box = Module.canvas ? Module.canvas.getBoundingClientRect() : null;
    var area = box ? box.width * box.height : 0;
    if (area > 0 && area * ratio * ratio > maxPixels()) ratio = Math.sqrt(maxPixels() / area);
    return ratio;
  }
  if (ratioProperty && ratioProperty.configurable) {
    Object.defineProperty(window, 'devicePixelRatio', {get: drawingRatio, configurable: true});
  }

  // [SECTION] the store
  // SDL makes its per-user folders (SDL_GetPrefPath) under STORE_ROOT; the store lives there. The page's
  // files are in memory: the folder is read from IndexedDB before the program starts and written back
  // whenever the program asks (after every frame that stored something) and when the page goes away.
  // Written only once it was read: a folder that could not be read is never written over the progress
  // kept there. A save that fails is tried again, later and with every new request. The database is the
  // one earlier pages kept their files in (emscripten's IDBFS layout), so their progress carries over.
  var STORE_ROOT = '/libsdl';
  var DB_NAME = STORE_ROOT, DB_VERSION = 21, DB_FILES = 'FILE_DATA';
  var store = {
    db: null,          // open once the kept files were read
    lasting: true,     // false: the browser keeps nothing for this page
    saved: {},         // path -> 'mtime size' as IndexedDB holds it
    saving: false, again: false, saves: 0, failures: 0, failing: false, retry: null, delay: 1000,
  };

  function describe(e) {
    return e && (e.name || e.message) ? [e.name, e.message].filter(Boolean).join(': ') : String(e);
  }

  function openDatabase(done) {
    var factory, request;
    try {
      factory = window.indexedDB;
      if (!factory) return done(new Error('this browser has no IndexedDB'));
      request = factory.open(DB_NAME, DB_VERSION);
    } catch (e) {
      return done(e);
    }
    request.onupgradeneeded = function () {
      var db = request.result;
      var files = db.objectStoreNames.contains(DB_FILES) ? request.transaction.objectStore(DB_FILES)
        : db.createObjectStore(DB_FILES);
      if (!files.indexNames.contains('timestamp')) files.createIndex('timestamp', 'timestamp', {unique: false});
    };
    request.onsuccess = function () {
      done(null, request.result);
    };
    request.onerror = function (e) {
      e.preventDefault();
      done(request.error || new Error('IndexedDB refused to open'));
    };
  }

  function stamp(mtime, size) {
    return Number(mtime) + ' ' + size;
  }

  // Every kept file into the page's folder, with its time, so that an unchanged file is not written back.
  function readKept(db, done) {
    var entries = [];
    var tx;
    try {
      tx = db.transaction([DB_FILES], 'readonly');
      tx.objectStore(DB_FILES).openCursor().onsuccess = function (e) {
        var cursor = e.target.result;
        if (!cursor) return;
        entries.push({path: String(cursor.key), value: cursor.value});
        cursor.continue();
      };
    } catch (e) {
      return done(e);
    }
    tx.oncomplete = function () {
      try {
        entries.forEach(function (entry) {
          var v = entry.value || {};
          if (FS.isDir(v.mode) || !v.contents) {
            FS.mkdirTree(entry.path);
            return;
          }
          FS.mkdirTree(entry.path.replace(/\/[^/]*$/, '') || '/');
          FS.writeFile(entry.path, v.contents, {canOwn: true});
          var t = v.timestamp instanceof Date ? v.timestamp.getTime() : Number(v.timestamp) || 0;
          FS.utime(entry.path, t, t);
          store.saved[entry.path] = stamp(t, v.contents.length);
        });
      } catch (e) {
        return done(e);
      }
      done(null);
    };
    tx.onerror = tx.onabort = function (e) {
      if (e && e.preventDefault) e.preventDefault();
      done(tx.error || new Error('the read was stopped'));
    };
  }

  // The files under the store's folder now: path -> {mtime, size}.
  function localFiles() {
    var out = {}, todo = [STORE_ROOT];
    while (todo.length) {
      var dir = todo.pop();
      FS.readdir(dir).forEach(function (name) {
        if (name === '.' || name === '..') return;
        var path = dir + '/' + name, st = FS.stat(path);
        if (FS.isDir(st.mode)) todo.push(path);
        else out[path] = {mtime: st.mtime, size: st.size, mode: st.mode};
      });
    }
    return out;
  }

  function saveFailed(e) {
    store.failures++;
    if (!store.failing) {  // one line for a run of failures, not one a try
      store.failing = true;
      console.warn('store: cannot save the game to the browser\'s storage (' + describe(e) + '); trying again');
    }
    store.retry = setTimeout(keepStore, store.delay);
    store.delay = Math.min(store.delay * 2, 30000);
  }

  function keepStore() {
    if (!store.db) return;  // never read, or never to be kept: nothing is written
    if (store.retry) {
      clearTimeout(store.retry);
      store.retry = null;
    }
    if (store.saving) {  // one save at a time; a request meanwhile runs once more after it
      store.again = true;
      return;
    }
    var files, changed = [], gone = [];
    try {
      files = localFiles();
    } catch (e) {
      return saveFailed(e);
    }
    Object.keys(files).forEach(function (path) {
      if (store.saved[path] !== stamp(files[path].mtime, files[path].size)) changed.push(path);
    });
    Object.keys(store.saved).forEach(function (path) {
      if (!files[path]) gone.push(path);
    });
    if (!changed.length && !gone.length) return;
    store.saving = true;
    var written = {};
    var finished = function (e) {
      store.saving = false;
      if (e) {
        saveFailed(e);
      } else {
        Object.keys(written).forEach(function (path) { store.saved[path] = written[path]; });
        gone.forEach(function (path) { delete store.saved[path]; });
        store.saves++;
        store.delay = 1000;
        if (store.failing && verbose) console.log('store: saving to the browser\'s storage works again');
        store.failing = false;
      }
      if (store.again && !store.retry) {
        store.again = false;
        keepStore();
      }
    };
    try {
      var tx = store.db.transaction([DB_FILES], 'readwrite'), os = tx.objectStore(DB_FILES);
      changed.forEach(function (path) {
        var f = files[path], contents = FS.readFile(path);
        os.put({timestamp: new Date(f.mtime), mode: f.mode, contents: contents}, path);
        written[path] = stamp(f.mtime, contents.length);
      });
      gone.forEach(function (path) { os.delete(path); });
      tx.oncomplete = function () { finished(null); };
      tx.onerror = tx.onabort = function (e) {
        if (e && e.preventDefault) e.preventDefault();
        finished(tx.error || new Error('the save was stopped'));
      };
    } catch (e) {
      finished(e);
    }
  }
  Module.bulwarkKeepStore = keepStore;

  function storeNotKept(e) {
    store.lasting = false;
    Module.bulwarkStorageLasts = false;  // the game says so on screen (engine::Device::StorageLasts)
    console.warn('store: this browser keeps no data for this page (' + describe(e) +
      '): the game plays, but its progress will not be kept');
  }

  Module.preRun = [].concat(Module.preRun || []);
  Module.preRun.push(function () {
    FS.mkdir(STORE_ROOT);
    addRunDependency('bulwark-store');
    openDatabase(function (err, db) {
      if (err) {
        storeNotKept(err);
        removeRunDependency('bulwark-store');
        return;
      }
      readKept(db, function (readErr) {
        if (readErr) storeNotKept(readErr);
        else store.db = db;
        removeRunDependency('bulwark-store');
      });
    });
  });
  window.addEventListener('pagehide', function () {
    if (Module.calledRun) keepStore();
  });

  // The exported calls work once the program's module is ready (asm holds its exports).
  function ready() {
    return !!Module.asm;
  }

  // [SECTION] away and back
  // Away (the page hidden, or a phone held sideways): the game pauses as on a lost focus, its sound stops
  // (the audio context too, which would otherwise run on for nothing) and the store is saved.
  var away = false, suspendedAudio = false;
  Module.bulwarkSetAway = function (now) {
    if (now === away) return;
    away = now;
    var audio = Module.SDL2 && Module.SDL2.audioContext;
    if (ready()) Module._bulwark_page_hidden(now ? 1 : 0);
    if (now) {
      if (audio && audio.state === 'running') {
        audio.suspend().catch(noop);
        suspendedAudio = true;
      }
      if (Module.calledRun) keepStore();
      keepAwake(false);
    } else {
      if (audio && suspendedAudio) audio.resume().catch(noop);
      suspendedAudio = false;
      keepAwake(Module.calledRun);
    }
  };

  // The phone's back gesture: while a panel is open the page keeps a history entry of its own, and the
  // gesture, taking it, reaches the game as the back key. With nothing open there is no such entry, and
  // the gesture leaves the page as anywhere else.
  var back = {held: false, ignore: 0};
  Module.bulwarkBackOpen = function (open) {
    if (open && !back.held) {
      history.pushState({bulwark: 'back'}, '');
      back.held = true;
    } else if (!open && back.held) {  // closed by other means: the entry goes
      back.held = false;
      back.ignore++;
      history.back();
    }
  };
  window.addEventListener('popstate', function () {
    if (back.ignore > 0) {
      back.ignore--;
      return;
    }
    if (!back.held) return;
    back.held = false;
    if (ready()) Module._bulwark_back();  // the game tells again if a panel stays open
  });

  // [SECTION] the screen kept awake while the game runs in front, where the browser can (Wake Lock)
  var wake = {lock: null, wanted: false};
  function keepAwake(on) {
    wake.wanted = on;
    if (!on) {
      if (wake.lock) wake.lock.release().catch(noop);
      wake.lock = null;
      return;
    }
    if (wake.lock || !navigator.wakeLock || document.visibilityState !== 'visible') return;
    navigator.wakeLock.request('screen').then(function (lock) {
      if (!wake.wanted) return lock.release();
      wake.lock = lock;
      lock.addEventListener('release', function () {
        if (wake.lock === lock) wake.lock = null;
      });
    }).catch(function (e) {
      if (verbose) console.log('page: the screen may dim: ' + describe(e));
    });
  }
  Module.postRun = [].concat(Module.postRun || []);
  Module.postRun.push(function () {
    keepAwake(!away);
  });

  // [SECTION] what the page and its tests may ask
  Module.bulwark = {
    /** Frames the game has run (0 until the program runs). */
    frames: function () {
      return ready() ? Module._bulwark_frames() : 0;
    },
    /** Presses the game saw (fingers or the primary mouse button going down). */
    presses: function () {
      return ready() ? Module._bulwark_presses() : 0;
    },
    /** True once the frames stopped (a --frames count was reached, or the program ended). */
    stopped: function () {
      return ready() && Module._bulwark_stopped() === 1;
    },
    /** Frame times in ms since the last reset: work inside the frame, and interval between frames. */
    frameTimes: function () {
      var t = Module._bulwark_frame_times;
      return {frames: t(0), workMean: t(1), workMax: t(2), intervalMean: t(3), intervalMax: t(4)};
    },
    resetFrameTimes: function () {
      Module._bulwark_reset_frame_times();
    },
    storeInt: function (key, def) {
      return Module.ccall('bulwark_store_int', 'number', ['string', 'number'], [key, def || 0]);
    },
    storeSetInt: function (key, value) {
      return Module.ccall('bulwark_store_set_int', 'number', ['string', 'number'], [key, value]) === 1;
    },
    storeText: function (key) {
      return Module.ccall('bulwark_store_text', 'string', ['string'], [key]);
    },
    /** Saves to IndexedDB finished so far, failed, whether one is running or waiting, and whether any
     *  can be made (false when the browser keeps nothing for the page). */
    storeSaves: function () {
      return {done: store.saves, failed: store.failures, busy: store.saving || store.again || !!store.retry,
        lasting: store.lasting};
    },
    /** The program's last log lines (shown on the console only with ?verbose). */
    recentLines: function () {
      return recent.slice();
    },
    verbose: function () {
      return verbose;
    },
    /** Whether the page holds a history entry for the back gesture, and the screen awake. */
    backHeld: function () {
      return back.held;
    },
    awake: function () {
      return !!wake.lock;
    },
    /** The drawing buffer's pixel ratio (the screen's, capped) and the screen's own. */
    pixelRatio: function () {
      return {drawing: drawingRatio(), screen: screenRatio(), maxPixels: maxPixels()};
    },
    /** The trace (--trace FILE) as events, one object a line; [] without a trace. */
    trace: function () {
      var file = flag('trace');
      if (!file) return [];
      var text;
      try {
        text = FS.readFile(file, {encoding: 'utf8'});
      } catch (e) {
        return [];
      }
      return text.split('\n').filter(function (line) {
        return line.length > 0;
      }).map(function (line) {
        return JSON.parse(line);
      });
    },
  };
})();
