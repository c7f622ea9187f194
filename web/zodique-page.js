// The page around the WebAssembly program: the canvas, the keys, the catalogues and the
// setups kept in IndexedDB. The program's host (src/frontend/web_host.cpp) calls
// Module.zodiqueHost; window.zodique tells a test or a curious reader how the page is doing.
'use strict';

(function () {
  const canvas = document.getElementById('screen');
  const context = canvas.getContext('2d', { alpha: false });
  const message = document.getElementById('message');
  const started = performance.now();

  // ?args=--lat 51.48N --lon 0.01W --screen ega : the window's command line, split at blanks.
  const args = (new URLSearchParams(location.search).get('args') || '')
    .split(/\s+/)
    .filter((word) => word.length > 0);

  const state = {
    pictures: 0, // pictures drawn on the canvas
    text: '', // the text cells of the shown page, as --dump-text writes them
    firstChartMs: null, // page start to the first chart on the canvas
    busyMs: 0, // time the program ran between its waits (the main thread's work)
    exitCode: null,
    errors: [],
    storage: 'starting', // 'indexeddb', or 'memory' when the browser refused IndexedDB
    flushes: 0,
  };
  window.zodique = state;

  function showMessage(text) {
    message.textContent = text;
    message.hidden = false;
  }

  // --- Keys: as the window gives them ---------------------------------------------------------
  const keys = [];
  let wake = null;
  // Keys without a character: their PC scan codes.
  const scanCodes = {
    ArrowUp: 0x48, ArrowDown: 0x50, ArrowLeft: 0x4b, ArrowRight: 0x4d,
    Home: 0x47, End: 0x4f, PageUp: 0x49, PageDown: 0x51, Insert: 0x52, Delete: 0x53,
    F1: 0x3b, F2: 0x3c, F3: 0x3d, F4: 0x3e, F5: 0x3f,
    F6: 0x40, F7: 0x41, F8: 0x42, F9: 0x43, F10: 0x44,
  };
  const characters = { Escape: 27, Enter: 13, Tab: 9, Backspace: 8 };

  function pushKey(character, scan) {
    keys.push(character | (scan << 8));
    if (wake) wake();
  }

  document.addEventListener('keydown', (event) => {
    // Shortcuts with Ctrl, Alt or the system key stay with the browser.
    if (event.ctrlKey || event.altKey || event.metaKey) return;
    const key = event.key;
    if (key in characters) {
      pushKey(characters[key], 0);
    } else if (key in scanCodes) {
      pushKey(0, scanCodes[key]);
    } else if (key.length === 1 && key.charCodeAt(0) >= 32 && key.charCodeAt(0) <= 126) {
      pushKey(key.charCodeAt(0), 0);
    } else {
      return;
    }
    event.preventDefault();
  });
  canvas.focus();

  // Offline use once loaded: the service worker keeps the site's files (served over http on
  // the loopback address or over https; not from file:).
  if ('serviceWorker' in navigator && window.isSecureContext) {
    navigator.serviceWorker.register('service-worker.js').catch(() => {});
  }

  // --- Files: catalogues fetched beside the page, setups in IndexedDB -------------------------
  const catalogueNames = ['stars.cat', 'messier.cat', 'planets.elm', 'asteroid.osc'];
  const catalogues = Promise.all(
    catalogueNames.map((name) =>
      fetch('catalogues/' + name)
        .then((response) => (response.ok ? response.arrayBuffer() : null))
        .catch(() => null)
    )
  );

  function syncStorage(populate) {
    return new Promise((resolve) => {
      if (state.storage === 'memory') return resolve(false);
      try {
        FS.syncfs(populate, (error) => resolve(!error));
      } catch (error) {
        resolve(false);
      }
    });
  }

  // --- The program ----------------------------------------------------------------------------
  function finish(code) {
    if (state.exitCode !== null) return;
    state.exitCode = code;
    showMessage(code === 0 ? 'ZODIQUE has ended; reload the page to start it again.'
                           : state.errors[state.errors.length - 1] || 'ZODIQUE has ended (' + code + ').');
  }
  let lastResume = null;

  window.Module = {
    arguments: args,
    preRun: [
      function () {
        FS.mkdir('/catalogues');
        addRunDependency('catalogues');
        catalogues.then((files) => {
          files.forEach((data, i) => {
            // A catalogue that did not arrive gives an empty table, as a missing file does.
            if (data) FS.writeFile('/catalogues/' + catalogueNames[i], new Uint8Array(data));
          });
          removeRunDependency('catalogues');
        });
        FS.mkdir('/setups');
        FS.chdir('/setups');
        addRunDependency('setups');
        let mounted = false;
        try {
          if (typeof indexedDB !== 'undefined') {
            FS.mount(IDBFS, {}, '/setups');
            mounted = true;
          }
        } catch (error) {
          mounted = false;
        }
        if (!mounted) {
          state.storage = 'memory';
          removeRunDependency('setups');
          return;
        }
        syncStorage(true).then((ok) => {
          state.storage = ok ? 'indexeddb' : 'memory';
          if (!ok) showMessage('This browser keeps no files: the settings last until the page closes.');
          removeRunDependency('setups');
        });
      },
    ],
    print: (line) => console.log(line),
    printErr: (line) => {
      console.error(line);
      state.errors.push(line);
    },
    // A program that ends before its first wait (a bad ?args) exits here.
    onExit: finish,
    zodiqueHost: {
      show(rgba, width, height, text) {
        if (canvas.width !== width || canvas.height !== height) {
          canvas.width = width;
          canvas.height = height;
        }
        context.putImageData(new ImageData(new Uint8ClampedArray(rgba), width, height), 0, 0);
        state.pictures += 1;
        state.text = text;
        window.dispatchEvent(new CustomEvent('zodique-picture', { detail: { text } }));
        // The first chart is the first picture with the status line's universal time.
        if (state.firstChartMs === null && / UT$/m.test(text)) {
          state.firstChartMs = performance.now() - started;
        }
      },
      // Resolves at the next key or after maxMs; the program sleeps meanwhile.
      wait(maxMs) {
        const now = performance.now();
        if (lastResume !== null) state.busyMs += now - lastResume;
        return new Promise((resolve) => {
          const done = () => {
            clearTimeout(timer);
            wake = null;
            lastResume = performance.now();
            resolve(0);
          };
          const timer = setTimeout(done, Math.max(0, maxMs));
          if (keys.length > 0) done();
          else wake = done;
        });
      },
      // The program has ended (after its waits nobody is left to receive main's result).
      ended: finish,
      takeKey() {
        return keys.length > 0 ? keys.shift() : -1;
      },
      flush() {
        return syncStorage(false).then((ok) => {
          state.flushes += 1;
          return ok ? 1 : 0;
        });
      },
    },
  };
})();
