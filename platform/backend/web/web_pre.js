// Runs inside tilerun.js, before the program starts: the IndexedDB-backed data folder, its
// write-back queue, and the `window.game` hook that the page and the browser tests read.
(function () {
  var DATA = '/data';
  var syncing = false;
  var again = false;
  var waiters = [];

  // Reading the folder back from IndexedDB finishes before main runs, so the game's first load
  // already sees the last session's files.
  Module.preRun = Module.preRun || [];
  if (typeof Module.preRun === 'function') Module.preRun = [Module.preRun];
  Module.preRun.push(function () {
    FS.mkdir(DATA);
    FS.mount(IDBFS, {}, DATA);
    addRunDependency('tilerun-data');
    FS.syncfs(true, function (error) {
      // Private browsing may refuse IndexedDB: the game still runs, it just forgets.
      if (error) console.warn('tilerun: saved data could not be read back: ' + error);
      removeRunDependency('tilerun-data');
    });
  });

  // Copies the folder to IndexedDB. One copy runs at a time; writes made meanwhile are picked
  // up by one more copy right after it.
  Module.tilerunSyncData = function () {
    if (syncing) {
      again = true;
      return;
    }
    syncing = true;
    FS.syncfs(false, function (error) {
      syncing = false;
      if (error) console.warn('tilerun: saving to IndexedDB failed: ' + error);
      if (again) {
        again = false;
        Module.tilerunSyncData();
        return;
      }
      var done = waiters;
      waiters = [];
      done.forEach(function (resolve) { resolve(); });
    });
  };

  Module.tilerunFirstFrame = function () {
    var game = window.game;
    game.firstFrameMs = performance.now();
    game.ready = true;
    if (Module.onGameReady) Module.onGameReady(game);
  };

  // The browser's back gesture (or button) closes what the game's own back would: a menu page
  // over the home page. The page keeps one history entry of its own while there is something
  // to close, so that the gesture lands here; with nothing to close it leaves the page as usual.
  var backArmed = false;
  function menuPagesOpen() {
    try {
      var menu = window.game.ready ? window.game.state().menu : null;
      return menu ? menu.stack.length - 1 : 0;
    } catch (e) {
      return 0;
    }
  }
  function armBack() {
    if (!backArmed && menuPagesOpen() > 0) {
      history.pushState({tilerunBack: true}, '');
      backArmed = true;
    }
  }
  function pressEscape(down) {
    window.dispatchEvent(new KeyboardEvent(down ? 'keydown' : 'keyup',
                                           {code: 'Escape', key: 'Escape'}));
  }
  window.addEventListener('popstate', function () {
    backArmed = false;
    if (menuPagesOpen() === 0) return;
    pressEscape(true);
    // Released a few frames later, so the game sees one press.
    setTimeout(function () {
      pressEscape(false);
      armBack();
    }, 100);
  });
  // A tap may have opened a page: look once its transition has begun.
  window.addEventListener('pointerup', function () { setTimeout(armBack, 300); });
  Module.tilerunArmBack = armBack;

  window.game = {
    /// True once the first frame is on the canvas.
    ready: false,
    /// Milliseconds from navigation start to the first frame.
    firstFrameMs: null,
    /// Frames shown so far.
    frames: 0,
    /// The state object the native build writes with --state-json.
    state: function () {
      return JSON.parse(Module.ccall('tilerun_state_json', 'string', [], []));
    },
    /// Sets a string, or an integer when `value` is a number, in the preferences store and
    /// saves it; true when the write succeeded. Settings are read at start: reload to apply.
    setPreference: function (key, value) {
      if (typeof value === 'number') {
        return Module.ccall('tilerun_set_int_preference', 'number', ['string', 'number'],
                            [String(key), value | 0]) === 1;
      }
      return Module.ccall('tilerun_set_preference', 'number', ['string', 'string'],
                          [String(key), String(value)]) === 1;
    },
    preference: function (key) {
      return Module.ccall('tilerun_preference', 'string', ['string'], [String(key)]);
    },
    /// Names of the files in the data folder.
    dataFiles: function () {
      return FS.readdir(DATA).filter(function (name) { return name !== '.' && name !== '..'; });
    },
    /// What the loop has seen: {presses, keyPresses, x, y, presents, suspended}; x and y are
    /// the framebuffer pixel of the last press, origin top left; presents counts the frames
    /// put on the canvas (an unchanged one is not).
    host: function () {
      return JSON.parse(Module.ccall('tilerun_host_status_json', 'string', [], []));
    },
    /// Taps the interface element with this object name or slash path ("ContinueButton",
    /// "PausePanel/ResumeButton"): pressed on the next frame, lifted on the one after. Throws an
    /// Error naming the element when there is none or it is hidden.
    tap: function (name) {
      var error = Module.ccall('tilerun_tap', 'string', ['string'], [String(name)]);
      if (error) throw new Error(error);
    },
    /// Where a named element is: {x, y, width, height} in framebuffer pixels (origin top left),
    /// or null when there is none or it is hidden. Divide by the framebuffer size and scale by
    /// the canvas's CSS box to touch it for real.
    element: function (name) {
      var found = JSON.parse(Module.ccall('tilerun_element_json', 'string', ['string'],
                                          [String(name)]));
      return found.error ? null : found;
    },
    /// The name of the topmost interface element at framebuffer pixel (x, y), or ''.
    elementAt: function (x, y) {
      return Module.ccall('tilerun_element_at', 'string', ['number', 'number'], [x, y]);
    },
    /// Runs `batches` batches of `perBatch` frames at once at the fixed frame time, every other
    /// batch also putting each frame on the canvas; returns {firstFrame, plain, shown}, each
    /// batch's milliseconds per frame.
    measureBatches: function (batches, perBatch) {
      return JSON.parse(Module.ccall('tilerun_measure_batches', 'string', ['number', 'number'],
                                     [batches, perBatch]));
    },
    /// The framebuffer as {width, height, rgba}, rgba its bytes in base64 (rows from the top,
    /// four bytes a pixel), or null before the first frame is shown. Once the loop has stopped
    /// (`frames=N` in the address) it is frame N's picture, which the native build's
    /// --screenshot of the same run writes.
    picture: function () {
      var shown = Module.tilerunPicture;
      if (!shown) return null;
      var width = shown.image.width;
      var height = shown.image.height;
      var bytes = new Uint8Array(HEAPU8.buffer, shown.pixels, width * height * 4);
      var text = '';
      for (var at = 0; at < bytes.length; at += 0x8000) {
        text += String.fromCharCode.apply(null, bytes.subarray(at, at + 0x8000));
      }
      return {width: width, height: height, rgba: btoa(text)};
    },
    /// Resolves once every write so far is in IndexedDB.
    flush: function () {
      return new Promise(function (resolve) {
        if (!syncing) {
          Module.tilerunSyncData();
        }
        waiters.push(resolve);
      });
    },
  };
})();
