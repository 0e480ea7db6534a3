// Starts the game: checks for WebAssembly, downloads the program and its assets with a progress
// bar, sizes the canvas to whole device pixels, and registers the service worker for offline
// starts. The program itself (tilerun.js) mounts the save folder and defines `window.game`.
(function () {
  'use strict';
  var WIDTH = 360;
  var HEIGHT = 640;
  var canvas = document.getElementById('canvas');
  var loading = document.getElementById('loading');
  var fill = document.getElementById('loading-fill');
  var status = document.getElementById('loading-status');

  function showMessage(text) {
    loading.hidden = true;
    canvas.hidden = true;
    document.getElementById('message-text').textContent = text;
    document.getElementById('message').hidden = false;
  }

  if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
    showMessage('This browser cannot run the game: it needs WebAssembly, which every current ' +
                'phone browser has. Please update your browser, or open this page in another one.');
    return;
  }

  // The smallest module that uses WebAssembly SIMD, which the game is compiled with.
  var simd = new Uint8Array([0, 97, 115, 109, 1, 0, 0, 0, 1, 5, 1, 96, 0, 1, 123, 3, 2, 1, 0, 10,
                             10, 1, 8, 0, 65, 0, 253, 15, 253, 98, 11]);
  if (!WebAssembly.validate(simd)) {
    showMessage('This browser is too old to run the game: it needs WebAssembly SIMD, which ' +
                'phone browsers have had since 2023. Please update your browser, or open this ' +
                'page in another one.');
    return;
  }

  // The smallest module that catches a WebAssembly exception: the game's C++ exceptions are
  // thrown and caught inside WebAssembly, which costs far less than leaving it to JavaScript.
  var exceptions = new Uint8Array([0, 97, 115, 109, 1, 0, 0, 0, 1, 4, 1, 96, 0, 0, 3, 2, 1, 0,
                                   13, 3, 1, 0, 0, 10, 8, 1, 6, 0, 6, 64, 25, 11, 11]);
  if (!WebAssembly.validate(exceptions)) {
    showMessage('This browser is too old to run the game: it needs WebAssembly exception ' +
                'handling, which phone browsers have had since 2022. Please update your ' +
                'browser, or open this page in another one.');
    return;
  }

  // The screen in device pixels: the game takes its framebuffer's height from its shape (360
  // wide, 640 to 800 high), so a tall phone is filled instead of banded.
  function screenArgument() {
    var ratio = window.devicePixelRatio || 1;
    var width = Math.max(1, Math.round(window.innerWidth * ratio));
    var height = Math.max(1, Math.round(window.innerHeight * ratio));
    return width + 'x' + height;
  }

  // The largest scale that fits. Below three device pixels per framebuffer pixel the scale is
  // whole (when the screen allows at least 1:1), so every pixel covers the same number of
  // device pixels; from three up the difference is at most a third of a pixel, and filling the
  // phone matters more.
  function layout() {
    var width = canvas.width || WIDTH;
    var height = canvas.height || HEIGHT;
    var ratio = window.devicePixelRatio || 1;
    var viewWidth = window.innerWidth;
    var viewHeight = window.innerHeight;
    var fit = Math.min(viewWidth * ratio / width, viewHeight * ratio / height);
    var scale = fit >= 3 || fit < 1 ? fit : Math.floor(fit);
    var cssWidth = width * scale / ratio;
    var cssHeight = height * scale / ratio;
    canvas.style.width = cssWidth + 'px';
    canvas.style.height = cssHeight + 'px';
    reportSafeArea(viewWidth, viewHeight, cssWidth, cssHeight);
  }

  // The part of the canvas clear of notches and rounded corners, from CSS env(safe-area-inset-*).
  function reportSafeArea(viewWidth, viewHeight, cssWidth, cssHeight) {
    if (!window.Module || !Module.calledRun) return;
    var probe = document.getElementById('safe-probe').getBoundingClientRect();
    var left = (viewWidth - cssWidth) / 2;
    var top = (viewHeight - cssHeight) / 2;
    var x0 = Math.max(probe.left, left);
    var y0 = Math.max(probe.top, top);
    var x1 = Math.min(probe.right, left + cssWidth);
    var y1 = Math.min(probe.bottom, top + cssHeight);
    if (x1 <= x0 || y1 <= y0) return;
    Module.ccall('tilerun_set_safe_area', null, ['number', 'number', 'number', 'number'],
                 [(x0 - left) / cssWidth, (y0 - top) / cssHeight, (x1 - x0) / cssWidth,
                  (y1 - y0) / cssHeight]);
  }

  window.addEventListener('resize', layout);
  window.addEventListener('orientationchange', layout);
  layout();

  // The files' sizes as built (web/build.sh writes them in). A host that sends a file
  // compressed reports the compressed length, while the bytes read here are the file's own.
  var SIZES = /*__TILERUN_SIZES__*/{};

  // Downloads a file, reporting bytes as they arrive.
  function download(url, onBytes) {
    return fetch(url).then(function (response) {
      if (!response.ok) throw new Error(url + ': ' + response.status + ' ' + response.statusText);
      var encoded = response.headers.get('Content-Encoding');
      var total = SIZES[url] ||
                  (encoded && encoded !== 'identity' ? 0
                                                     : Number(response.headers.get('Content-Length')) || 0);
      if (!response.body || !response.body.getReader) {
        return response.arrayBuffer().then(function (buffer) {
          onBytes(buffer.byteLength, total || buffer.byteLength);
          return buffer;
        });
      }
      var reader = response.body.getReader();
      var chunks = [];
      var received = 0;
      function pump() {
        return reader.read().then(function (part) {
          if (part.done) {
            var bytes = new Uint8Array(received);
            var offset = 0;
            chunks.forEach(function (chunk) {
              bytes.set(chunk, offset);
              offset += chunk.length;
            });
            return bytes.buffer;
          }
          chunks.push(part.value);
          received += part.value.length;
          onBytes(received, total);
          return pump();
        });
      }
      return pump();
    });
  }

  var progress = {};
  function showProgress() {
    var received = 0;
    var total = 0;
    Object.keys(progress).forEach(function (name) {
      received += progress[name].received;
      total += progress[name].total || progress[name].received;
    });
    var percent = total > 0 ? Math.min(100, Math.round(received * 100 / total)) : 0;
    fill.style.width = percent + '%';
    loading.setAttribute('aria-valuenow', String(percent));
    status.textContent = 'Loading… ' + percent + '%';
  }
  function track(name) {
    progress[name] = {received: 0, total: 0};
    return function (received, total) {
      progress[name].received = received;
      progress[name].total = total;
      showProgress();
    };
  }

  // A few of the game's command-line flags may come from the address, for testing and sharing a
  // setup: ?start-scene=Menu&seed=7&mute&ads=fail (or, to repeat a headless run,
  // ?start-scene=Game&seed=7&autoplay&fixed-step&frames=600).
  var SWITCHES = {'mute': true, 'autoplay': true, 'fixed-step': true};
  function argumentsFromAddress() {
    var flags = {'start-scene': '--start-scene', 'seed': '--seed', 'mute': '--mute',
                 'ads': '--ads', 'autoplay': '--autoplay', 'fixed-step': '--fixed-step',
                 'frames': '--frames'};
    var args = ['--screen', screenArgument()];
    new URLSearchParams(window.location.search).forEach(function (value, name) {
      if (!flags.hasOwnProperty(name)) return;
      args.push(flags[name]);
      if (!SWITCHES[name]) args.push(value);
    });
    return args;
  }

  var errorLines = [];

  function fail(error) {
    console.error(error);
    showMessage('The game could not start: ' + (error && error.message ? error.message : error) +
                '. Check the connection and reload the page.');
  }

  Promise.all([download('tilerun.wasm', track('wasm')), download('tilerun.data', track('data'))])
    .then(function (files) {
      status.textContent = 'Starting…';
      window.Module = {
        canvas: canvas,
        wasmBinary: files[0],
        // The asset package is already here: the program's own downloader is skipped.
        getPreloadedPackage: function () { return files[1]; },
        tilerunLayout: layout,
        onGameReady: function () {
          loading.hidden = true;
          layout();
          canvas.focus();
        },
        arguments: argumentsFromAddress(),
        print: function (text) { console.log(text); },
        printErr: function (text) {
          errorLines.push(text);
          console.warn(text);
        },
        // main has returned: unless it started the loop, the game refused to start.
        postRun: [function () {
          if (!window.Module.tilerunLoopStarted) {
            fail(new Error(errorLines.length ? errorLines[errorLines.length - 1]
                                             : 'it stopped at start'));
          }
        }],
        onAbort: function (reason) { fail(new Error('the program stopped (' + reason + ')')); },
      };
      var script = document.createElement('script');
      script.src = 'tilerun.js';
      script.onerror = function () { fail(new Error('tilerun.js could not be loaded')); };
      document.body.appendChild(script);
    })
    .catch(fail);

  if ('serviceWorker' in navigator && window.isSecureContext) {
    window.addEventListener('load', function () {
      navigator.serviceWorker.register('sw.js').catch(function (error) {
        console.warn('tilerun: offline play is not available: ' + error);
      });
    });
  }
})();
