// SPDX-License-Identifier: GPL-3.0-or-later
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
    runs: [], // the last runs between waits that drew pictures: { ms, pictures }
    exitCode: null,
    errors: [],
    storage: 'starting', // 'indexeddb', or 'none' when the browser allows the page no storage
    saves: 0, // setups written to IndexedDB
    storageErrors: [], // the names of the browser's errors of refused saves
  };
  window.zodique = state;

  // A line below the screen: why the program ended, or a storage the browser refused.
  function showMessage(text) {
    message.textContent = text;
    message.hidden = false;
  }

  // --- The screen: the largest 4:3 box of the window, the whole width of a window taller than
  // wide (a portrait phone: the page scrolls down to the keys and words); when a whole multiple
  // of the picture fills nine tenths of its width, that multiple, so that every pixel is the
  // same size. Sharp pixels when enlarged, smooth ones when reduced, as in the window.
  function layout() {
    const ratio = window.devicePixelRatio || 1;
    // The layout viewport without a scroll bar.
    const viewWidth = document.documentElement.clientWidth || window.innerWidth;
    const portrait = window.innerHeight > viewWidth;
    let width = (portrait ? viewWidth : Math.min(viewWidth, window.innerHeight * 4 / 3)) * ratio;
    const whole = Math.floor(width / canvas.width);
    if (whole >= 1 && whole * canvas.width >= 0.9 * width) width = whole * canvas.width;
    canvas.style.width = `${width / ratio}px`;
    canvas.style.height = `${(width * canvas.height) / canvas.width / ratio}px`;
    canvas.style.imageRendering = width < canvas.width ? 'auto' : 'pixelated';
    keyPad.style.width = canvas.style.width;
  }
  const keyPad = document.getElementById('keys');
  window.addEventListener('resize', layout);
  layout();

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

  // --- Keys on the screen, for a touch screen: the names of the keys as the menu's help and
  // the manual give them, below the chart. Shown for a coarse pointer or at the first touch.
  const touchKeys = [
    ['ESC', 27], ['TAB', 9], ['CR', 13], ['SPACE', 32], ['BS', 8],
    ...'1234567890-.abcdefghijklmnopqrstuvwxyz'.split('').map((c) => [c, c.charCodeAt(0)]),
  ];
  for (const [label, code] of touchKeys) {
    const button = document.createElement('button');
    button.type = 'button';
    button.textContent = label;
    button.tabIndex = -1;
    if (label.length > 1) button.className = 'named';
    button.setAttribute('aria-label', label === '-' ? 'minus' : label === '.' ? 'point' : label);
    // The chart keeps the keyboard focus; the press is the key.
    button.addEventListener('mousedown', (event) => event.preventDefault());
    button.addEventListener('click', () => pushKey(code, 0));
    keyPad.appendChild(button);
  }
  function showTouchKeys() {
    if (!keyPad.hidden) return;
    keyPad.hidden = false;
    layout();
  }
  if ((window.matchMedia && window.matchMedia('(pointer: coarse)').matches) ||
      navigator.maxTouchPoints > 0) {
    showTouchKeys();
  }
  window.addEventListener('touchstart', showTouchKeys, { passive: true, once: true });

  document.addEventListener('keydown', (event) => {
    // Shortcuts with Ctrl, Alt or the system key stay with the browser; AltGr, which some
    // browsers report as Ctrl and Alt, types its character.
    const altGr = event.getModifierState && event.getModifierState('AltGraph');
    if (!altGr && (event.ctrlKey || event.altKey || event.metaKey)) return;
    const key = event.key;
    if (key === 'Tab' && event.shiftKey) {
      pushKey(0, 0x0f);  // Shift+TAB: no character, as on a PC
    } else if (key in characters) {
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
  // A click or tap on the chart: its pixel of the canvas's picture, after every key code (the
  // program turns it into the pixel of the mode's own screen).
  canvas.addEventListener('pointerdown', (event) => {
    const rect = canvas.getBoundingClientRect();
    if (rect.width <= 0 || rect.height <= 0) return;
    const x = Math.floor(((event.clientX - rect.left) * canvas.width) / rect.width);
    const y = Math.floor(((event.clientY - rect.top) * canvas.height) / rect.height);
    if (x < 0 || y < 0 || x >= canvas.width || y >= canvas.height) return;
    keys.push(0x10000 + x * 1024 + y);
    if (wake) wake();
    canvas.focus();
  });
  canvas.focus();

  // Offline use once loaded: the service worker keeps the site's files (served over http on
  // the loopback address or over https; not from file:).
  if ('serviceWorker' in navigator && window.isSecureContext) {
    navigator.serviceWorker.register('service-worker.js').catch(() => {});
  }

  // --- Files: catalogues fetched beside the page, setups in IndexedDB -------------------------
  const catalogueNames = ['stars.cat', 'messier.cat', 'planets.elm', 'asteroid.osc', 'constell.cat'];
  // A file of the site's, its bytes; null when it did not come.
  const fetchBytes = (path) =>
    fetch(path)
      .then((response) => (response.ok ? response.arrayBuffer() : null))
      .catch(() => null);
  const catalogues = Promise.all(catalogueNames.map((name) => fetchBytes('catalogues/' + name)));
  // The zones' places (zone.tab's layout, made from the tz database when the page was built),
  // where the program reads the tz database's table: the first start is at the browser's zone.
  const zonePlaces = fetchBytes('zones.tab');

  // The setups: the database "zodique", one record of bytes per file, keyed by its name. Every
  // read, listing and save goes to the database itself, so tabs of the page share the files.
  const SETUPS = 'setups';
  const database = new Promise((resolve) => {
    try {
      const request = indexedDB.open('zodique', 1);
      request.onupgradeneeded = () => request.result.createObjectStore(SETUPS);
      request.onsuccess = () => {
        const db = request.result;
        // A newer page wanting another layout gets the database.
        db.onversionchange = () => db.close();
        resolve(db);
      };
      request.onerror = () => resolve(null);
      request.onblocked = () => resolve(null);
    } catch (error) {
      resolve(null); // no IndexedDB, or none allowed for the page
    }
  }).then((db) => {
    state.storage = db ? 'indexeddb' : 'none';
    if (!db) showMessage('This browser keeps no files for the page: setups cannot be saved.');
    return db;
  });
  let db = null;
  let taken = new Uint8Array(0); // the bytes of the last read or listing, for takeData

  // Runs `work(store)` in a transaction; resolves with its result once the transaction is
  // complete, or rejects with the browser's error.
  function transact(mode, work) {
    return new Promise((resolve, reject) => {
      const transaction = db.transaction(SETUPS, mode, { durability: 'strict' });
      let result;
      transaction.oncomplete = () => resolve(result);
      transaction.onabort = () => reject(transaction.error || new Error('aborted'));
      Promise.resolve(work(transaction.objectStore(SETUPS)))
        .then((value) => { result = value; })
        .catch(() => {});
    });
  }
  function request(operation) {
    return new Promise((resolve, reject) => {
      operation.onsuccess = () => resolve(operation.result);
      // The error aborts the transaction, which reports it.
      operation.onerror = () => reject(operation.error);
    });
  }
  function keep(bytes) {
    taken = bytes;
    return bytes.length;
  }
  let persistenceAsked = false;

  const storage = {
    // The size of the setup `name`, its bytes left for takeData; -1 when there is none, -2
    // when the storage failed.
    async readSetup(name) {
      if (!db) return -1;
      try {
        const value = await transact('readonly', (store) => request(store.get(name)));
        return value instanceof Uint8Array ? keep(value) : -1;
      } catch (error) {
        return -2;
      }
    },
    // The setups as lines "name<TAB>size", their bytes left for takeData; -2 on failure.
    async listSetups() {
      if (!db) return keep(new Uint8Array(0));
      try {
        const [names, values] = await transact('readonly', (store) =>
          Promise.all([request(store.getAllKeys()), request(store.getAll())]));
        const lines = names
          .map((name, i) => [String(name), values[i]])
          .filter(([name, value]) => value instanceof Uint8Array && !/[\t\n]/.test(name))
          .map(([name, value]) => `${name}\t${value.length}\n`);
        return keep(new TextEncoder().encode(lines.join('')));
      } catch (error) {
        return -2;
      }
    },
    takeData() {
      const bytes = taken;
      taken = new Uint8Array(0);
      return bytes;
    },
    // Stores `bytes` as the setup `name` in one transaction that completes once the browser
    // has it on disc: 0 then, 1 when the storage is full, 2 when it refused otherwise.
    async writeSetup(name, bytes) {
      if (!db) return 2;
      try {
        await transact('readwrite', (store) => request(store.put(bytes, name)));
      } catch (error) {
        state.storageErrors.push(String(error && error.name));
        return error && error.name === 'QuotaExceededError' ? 1 : 2;
      }
      state.saves += 1;
      // Asks the browser to keep the page's files when it runs short of space (some browsers
      // ask the user, hence only once something has been saved).
      if (!persistenceAsked && navigator.storage && navigator.storage.persist) {
        persistenceAsked = true;
        navigator.storage.persist().catch(() => {});
      }
      return 0;
    },
  };

  // --- The date and time of the chart, as words for screen readers ---------------------------
  // The status rows give them as "22 12 2026" above "20  0  0 UT".
  const shownTime = document.getElementById('shown-time');
  const monthNames = ['January', 'February', 'March', 'April', 'May', 'June', 'July', 'August',
    'September', 'October', 'November', 'December'];
  let shownTimeDue = false;
  const statusRows = /^ *(\d+) +(\d+) +(-?\d+) *\n(?: *\n)* *(\d+) +(\d+) +(\d+) UT$/m;
  function tellShownTime(text) {
    const found = statusRows.exec(text);
    if (!found || !monthNames[Number(found[2]) - 1]) return;
    const two = (n) => n.padStart(2, '0');
    const words = `Chart of ${Number(found[1])} ${monthNames[Number(found[2]) - 1]} ${found[3]}, ` +
      `${two(found[4])}:${two(found[5])}:${two(found[6])} universal time`;
    if (shownTime.textContent !== words) shownTime.textContent = words;
  }

  // --- The program ----------------------------------------------------------------------------
  function finish(code) {
    if (state.exitCode !== null) return;
    state.exitCode = code;
    showMessage(code === 0 ? 'ZODIQUE has ended; reload the page to start it again.'
                           : state.errors[state.errors.length - 1] || 'ZODIQUE has ended (' + code + ').');
  }
  let lastResume = null;
  let picturesAtResume = 0;
  let picture = null; // the ImageData over the program's picture, see show()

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
        addRunDependency('zones');
        zonePlaces.then((data) => {
          // Without the table every zone is one without a place.
          if (data) {
            FS.mkdirTree('/usr/share/zoneinfo');
            FS.writeFile('/usr/share/zoneinfo/zone.tab', new Uint8Array(data));
          }
          removeRunDependency('zones');
        });
        addRunDependency('setups');
        database.then((opened) => {
          db = opened;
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
      // The picture is `width` x `height` RGBA pixels at `offset` in the program's memory
      // `buffer`; an ImageData over that memory is kept while the memory stays (it is new
      // when the memory grows), so the canvas takes the pixels in its one copy.
      show(buffer, offset, width, height, text) {
        if (canvas.width !== width || canvas.height !== height) {
          canvas.width = width;
          canvas.height = height;
          layout();
        }
        if (!picture || picture.buffer !== buffer || picture.offset !== offset ||
            picture.image.width !== width || picture.image.height !== height) {
          const pixels = new Uint8ClampedArray(buffer, offset, width * height * 4);
          picture = { buffer, offset, image: new ImageData(pixels, width, height) };
        }
        context.putImageData(picture.image, 0, 0);
        state.pictures += 1;
        state.text = text;
        // The words for screen readers once the program waits again.
        if (!shownTimeDue) {
          shownTimeDue = true;
          setTimeout(() => { shownTimeDue = false; tellShownTime(state.text); }, 0);
        }
        window.dispatchEvent(new CustomEvent('zodique-picture', { detail: { text } }));
        // The first chart is the first picture with the status line's universal time.
        if (state.firstChartMs === null && / UT$/m.test(text)) {
          state.firstChartMs = performance.now() - started;
        }
      },
      // Resolves at the next key or after maxMs; the program sleeps meanwhile.
      wait(maxMs) {
        const now = performance.now();
        if (lastResume !== null) {
          state.busyMs += now - lastResume;
          if (state.pictures > picturesAtResume) {
            state.runs.push({ ms: now - lastResume, pictures: state.pictures - picturesAtResume });
            if (state.runs.length > 100) state.runs.shift();
          }
        }
        return new Promise((resolve) => {
          const done = () => {
            clearTimeout(timer);
            wake = null;
            lastResume = performance.now();
            picturesAtResume = state.pictures;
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
      ...storage,
    },
  };
})();
