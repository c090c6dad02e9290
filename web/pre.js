// Runs inside the program's module before the program starts (emcc --pre-js): the program's flags from
// the page's query string, the store's folder kept in the browser's IndexedDB, and Module.bulwark, what
// the page and its tests may ask the running game.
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

  // SDL makes its per-user folders (SDL_GetPrefPath) under this one; the store lives there. The page's
  // files are in memory: IDBFS copies this folder from IndexedDB before the program starts and back to
  // it whenever the program asks (after every frame that stored something) and when the page is hidden.
  var STORE_ROOT = '/libsdl';
  var saving = false, saveAgain = false, saves = 0, saveErrors = 0;

  function keepStore() {
    if (saving) {  // one copy at a time; a request meanwhile runs once more after it
      saveAgain = true;
      return;
    }
    saving = true;
    FS.syncfs(false, function (err) {
      saving = false;
      if (err) {
        saveErrors++;
        console.warn('store: cannot save the game\'s files to the browser\'s storage: ' + err);
      } else {
        saves++;
      }
      if (saveAgain) {
        saveAgain = false;
        keepStore();
      }
    });
  }
  Module.bulwarkKeepStore = keepStore;

  Module.preRun = [].concat(Module.preRun || []);
  Module.preRun.push(function () {
    FS.mkdir(STORE_ROOT);
    FS.mount(IDBFS, {}, STORE_ROOT);
    addRunDependency('bulwark-store');
    FS.syncfs(true, function (err) {
      if (err) console.warn('store: cannot read the saved game from the browser\'s storage: ' + err);
      removeRunDependency('bulwark-store');
    });
  });
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden' && Module.calledRun) keepStore();
  });

  // The exported calls work once the program's module is ready (asm holds its exports).
  function ready() {
    return !!Module.asm;
  }

  Module.bulwark = {
    /** Frames the game has run (0 until the program runs). */
    frames: function () {
      return ready() ? Module._bulwark_frames() : 0;
    },
    /** Presses the game saw (fingers or the primary mouse button going down). */
    presses: function () {
      return ready() ? Module._bulwark_presses() : 0;
    },
    /** True once the frames stopped (a --frames count was reached). */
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
    /** Copies of the store to IndexedDB finished so far, failed, and whether one is still running. */
    storeSaves: function () {
      return {done: saves, failed: saveErrors, busy: saving || saveAgain};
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
