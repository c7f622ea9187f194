// The browser page against the native program, in Debian's chromium without a display:
//   node web_test.mjs SITE_DIR NATIVE_ZODIQUE
// serves SITE_DIR on 127.0.0.1 and checks that the canvas shows exactly the pictures that
// `zodique --headless --record` writes (with --classic as well), that a phone can use the page
// by touch, that keys
// give the screen text of --dump-text, that QUIT stores the same setup.zdq as the native
// program, which a reload reads back, and that the setups in IndexedDB survive what a user may
// do to them: two tabs, a full storage, none at all, a reload in the middle of a save.
import { execFileSync } from 'node:child_process';
import { existsSync, mkdirSync, mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { createServer } from 'node:http';
import { tmpdir } from 'node:os';
import { gzipSync } from 'node:zlib';
import { dirname, extname, join, resolve } from 'node:path';
import puppeteer from 'puppeteer-core';

const [siteDir, nativeBinary] = process.argv.slice(2).map((p) => resolve(p));
if (!siteDir || !nativeBinary) {
  console.error('usage: node web_test.mjs SITE_DIR NATIVE_ZODIQUE');
  process.exit(2);
}
// The whole run ends by itself, whatever hangs.
const deadline = setTimeout(() => {
  console.error('web test: gave up after 8 minutes');
  process.exit(1);
}, 8 * 60 * 1000);

const CLOCK = '2026-12-22T20:00:00';

// --- A static server for the site, on the loopback address only --------------------------------
const types = {
  '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css',
  '.wasm': 'application/wasm', '.json': 'application/json', '.svg': 'image/svg+xml',
  '.png': 'image/png', '.webmanifest': 'application/manifest+json',
};
const server = createServer((request, response) => {
  const path = decodeURIComponent(new URL(request.url, 'http://127.0.0.1').pathname);
  const file = resolve(join(siteDir, path === '/' ? 'index.html' : path));
  if (!file.startsWith(siteDir + '/') || !existsSync(file)) {
    response.writeHead(404).end();
    return;
  }
  response.writeHead(200, { 'Content-Type': types[extname(file)] || 'application/octet-stream' });
  response.end(readFileSync(file));
});
await new Promise((done) => server.listen(0, '127.0.0.1', done));
const origin = `http://127.0.0.1:${server.address().port}`;

// --- Debian's chromium, headless, with a profile of its own --------------------------------------
function findChromium() {
  const named = process.env.CHROMIUM || process.env.CHROME_PATH;
  if (named) return named;
  for (const dir of (process.env.PATH || '').split(':')) {
    for (const name of ['chromium', 'chromium-browser']) {
      if (existsSync(join(dir, name))) return join(dir, name);
    }
  }
  throw new Error('no chromium on PATH (set CHROMIUM to its path)');
}
const profile = mkdtempSync(join(tmpdir(), 'zodique-chromium-'));
const browser = await puppeteer.launch({
  executablePath: findChromium(),
  ignoreDefaultArgs: true,
  args: [
    '--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    `--user-data-dir=${profile}`,
    ...(process.getuid?.() === 0 ? ['--no-sandbox'] : []),
    'about:blank',
  ],
  // The page's clock and the native program's --clock are local time: both in UTC.
  env: { ...process.env, TZ: 'UTC' },
});

let failures = 0;
function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures += 1;
}

// --- The native program ---------------------------------------------------------------------
// A folder for one native run, removed at the end. It is named zodique inside a folder of its
// own, which is the run's XDG_CONFIG_HOME: the program keeps its setup in the folder whether
// it starts with a setup.zdq there or not, and never in the user's own configuration.
const scratch = [];
function nativeFolder() {
  const root = mkdtempSync(join(tmpdir(), 'zodique-native-'));
  scratch.push(root);
  const dir = join(root, 'zodique');
  mkdirSync(dir);
  return dir;
}
function runNativeIn(dir, args, clock = CLOCK, zone = 'UTC') {
  execFileSync(nativeBinary, ['--headless', '--clock', clock, ...args], {
    cwd: dir, stdio: ['ignore', 'inherit', 'inherit'],
    env: { ...process.env, XDG_CONFIG_HOME: dirname(dir), TZ: zone },
  });
}
// Runs `zodique --headless` in a fresh folder (with `setup` as its setup.zdq when given, the
// fake clock at `clock`, the computer's zone `zone`); returns the folder, which holds
// rec/0001.png ..., screen.txt and the setup.zdq written at QUIT.
function runNative(args, setup, clock = CLOCK, zone = 'UTC') {
  const dir = nativeFolder();
  if (setup !== undefined) writeFileSync(join(dir, 'setup.zdq'), setup);
  runNativeIn(dir, ['--record', 'rec', '--dump-text', 'screen.txt', ...args], clock, zone);
  return dir;
}
function nativePictures(dir) {
  return readdirSync(join(dir, 'rec')).sort().map((name) => readFileSync(join(dir, 'rec', name)));
}

// --- The page -------------------------------------------------------------------------------
// Every picture the page draws is copied off the canvas at once (the program goes on drawing),
// together with the screen text that came with it.
function recordPictures() {
  window.__pictures = [];
  window.addEventListener('zodique-picture', (event) => {
    const canvas = document.getElementById('screen');
    const pixels = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height);
    window.__pictures.push({ width: canvas.width, height: canvas.height, text: event.detail.text,
      pixels: pixels.data, ms: performance.now() });
  });
}

// The page's address with `args` as its command line.
function pageAddress(args) {
  return `${origin}/index.html${args.length ? `?args=${encodeURIComponent(args.join(' '))}` : ''}`;
}

// The browser's zone is UTC unless `zone` names another.
async function openPage(context, args, record = true, zone = undefined) {
  const page = await context.newPage();
  if (zone !== undefined) await page.emulateTimezone(zone);
  if (record) await page.evaluateOnNewDocument(recordPictures);
  page.on('pageerror', (error) => console.log(`page error: ${error.message}`));
  await page.goto(pageAddress(args));
  return page;
}

async function waitFor(page, predicate, arg, what) {
  try {
    await page.waitForFunction(predicate, { timeout: 30000, polling: 20 }, arg);
    return true;
  } catch (error) {
    check(false, `${what}: timed out`);
    return false;
  }
}

// Index of the first recorded picture whose text is `text`; -1 when none.
function pictureWithText(page, text) {
  return page.evaluate((t) => window.__pictures.findIndex((p) => p.text === t), text);
}

// Compares recorded picture `index` with a PNG (decoded by the browser): the count of pixels
// that differ, or a cause when the sizes differ.
function compareWithPng(page, index, png) {
  return page.evaluate(async (i, base64) => {
    const picture = window.__pictures[i];
    const image = await createImageBitmap(await (await fetch(`data:image/png;base64,${base64}`)).blob());
    if (image.width !== picture.width || image.height !== picture.height)
      return `size ${picture.width}x${picture.height}, PNG ${image.width}x${image.height}`;
    const canvas = new OffscreenCanvas(image.width, image.height);
    const context = canvas.getContext('2d');
    context.drawImage(image, 0, 0);
    const expected = context.getImageData(0, 0, image.width, image.height).data;
    let differing = 0;
    for (let p = 0; p < expected.length; p += 4) {
      if (expected[p] !== picture.pixels[p] || expected[p + 1] !== picture.pixels[p + 1] ||
          expected[p + 2] !== picture.pixels[p + 2]) differing += 1;
    }
    return differing;
  }, index, png.toString('base64'));
}

// Waits for a recorded picture whose text is `text` (a failure named `what` when none comes)
// and compares the first such with a PNG as compareWithPng does; null when none came.
async function comparePictureWithPng(page, text, png, what) {
  if (!(await waitFor(page, (t) => window.__pictures.some((p) => p.text === t), text, what))) return null;
  return compareWithPng(page, await pictureWithText(page, text), png);
}

// A key script of the native program (see --keys) as the keys a person presses in the page.
function keyPresses(script) {
  const names = { ESC: 'Escape', TAB: 'Tab', CR: 'Enter', BS: 'Backspace', SPACE: 'Space' };
  return script.split(/[\s,]+/).filter(Boolean).flatMap((word) => (names[word] ? [names[word]] : [...word]));
}
async function press(page, script) {
  for (const key of keyPresses(script)) await page.keyboard.press(key);
}
// Clicks the canvas in the middle of pixel (x, y) of the mode's own screen (width x height).
async function clickScreenPixel(page, x, y, width, height) {
  const rect = await page.evaluate(() => {
    const r = document.getElementById('screen').getBoundingClientRect();
    return { left: r.left, top: r.top, width: r.width, height: r.height };
  });
  await page.mouse.click(rect.left + ((x + 0.5) * rect.width) / width,
    rect.top + ((y + 0.5) * rect.height) / height);
}
// Waits until the page's screen text, from row `first` on, is that of `text`; reports the
// first differing row otherwise.
async function expectText(page, text, what, first = 0) {
  const rows = (t) => t.split('\n').slice(first).join('\n');
  try {
    await page.waitForFunction((t, f) => window.zodique.text.split('\n').slice(f).join('\n') === t,
      { timeout: 10000, polling: 20 }, rows(text), first);
    check(true, what);
  } catch (error) {
    const shown = (await page.evaluate(() => window.zodique.text)).split('\n');
    const wanted = text.split('\n');
    const row = wanted.findIndex((line, i) => i >= first && line !== shown[i]);
    check(false, `${what}: row ${row} is '${shown[row]}', native '${wanted[row]}'`);
  }
}
const firstChart = (page) => waitFor(page, () => / UT$/m.test(window.zodique.text), null, 'first chart');
// The page's IndexedDB, read and written here directly: the database "zodique", a store
// "setups" of one record of bytes per file. Only used once the page has opened it.
const readSetup = (page, name) => page.evaluate((n) => new Promise((done) => {
  const open = indexedDB.open('zodique');
  open.onsuccess = () => {
    const get = open.result.transaction('setups').objectStore('setups').get(n);
    get.onsuccess = () => { done(get.result ? Array.from(get.result) : null); open.result.close(); };
    get.onerror = () => done(null);
  };
  open.onerror = () => done(null);
}), name);
const storedNames = (page) => page.evaluate(() => new Promise((done) => {
  const open = indexedDB.open('zodique');
  open.onsuccess = () => {
    const keys = open.result.transaction('setups').objectStore('setups').getAllKeys();
    keys.onsuccess = () => { done(keys.result.map(String).sort()); open.result.close(); };
  };
}));
// Stores `text` as the setup `name`, for the page to find.
const storeSetup = (page, text, name = 'setup.zdq') => page.evaluate((t, n) => new Promise((done) => {
  const open = indexedDB.open('zodique');
  open.onsuccess = () => {
    const transaction = open.result.transaction('setups', 'readwrite');
    transaction.objectStore('setups').put(new TextEncoder().encode(t), n);
    transaction.oncomplete = () => { done(); open.result.close(); };
  };
}), text, name);
// Resolves true once a write to a database of its own fails for the quota (which the browser
// applies a little after it is set).
const quotaInEffect = () => new Promise((done) => {
  const open = indexedDB.open('quota-probe');
  open.onupgradeneeded = () => open.result.createObjectStore('probe');
  open.onsuccess = () => {
    const transaction = open.result.transaction('probe', 'readwrite');
    transaction.objectStore('probe').put(new Uint8Array(4096), 'probe');
    transaction.oncomplete = () => { open.result.close(); done(false); };
    transaction.onabort = () => { open.result.close(); done(transaction.error?.name === 'QuotaExceededError'); };
  };
  open.onerror = () => done(false);
});
const sameBytes = (bytes, buffer) => bytes !== null && Buffer.from(bytes).equals(buffer);

const QUIT = 'ESC TAB TAB TAB TAB TAB TAB CR';
const figures = [];

try {
  // Charts: for each screen type, place and date the first chart on the canvas is, pixel for
  // pixel, the picture that the native program records: the precise sky by default, the
  // classic one with --classic in the address as on the native command line. Far dates come
  // by --clock or, before the year 1, by a stored setup with a fixed start.
  const chartCases = [
    { args: [] },
    { args: ['--screen', 'cga-colour', '--lat', '51.48N', '--lon', '0.01W'] },
    { args: ['--screen', 'ecd-200', '--lat', '40.71N', '--lon', '74.01W', '--scales'] },
    { args: ['--screen', 'ega-mono', '--lat', '33.92S', '--lon', '18.42E', '--centre', '30,45',
      '--magnification', '2.5'] },
    { args: ['--screen', 'ega', '--lat', '35.68N', '--lon', '139.69E'] },
    { args: ['--screen', 'cga-mono', '--lat', '50.91N', '--lon', '0.49E'], clock: '1066-10-14T17:00:00' },
    { args: ['--screen', 'ega', '--lat', '0.18S', '--lon', '78.47W'], clock: '9999-06-01T22:00:00' },
    { args: ['--screen', 'ega', '--lat', '37.97N', '--lon', '23.72E'],
      setup: 'start=on -2000 3 1 20 0 0\n', what: 'a stored start in -2000' },
    // A chosen moment, an era and the decimal and D:M forms of the place.
    { args: ['--screen', 'ega', '--date=44BC-03-15', '--time', '20:00', '--lat', '41.9', '--lon', '12:30E'] },
    // Centred on a star found by its designation, marked, with its line in the corner.
    { args: ['--screen', 'ega', '--lat', '50N', '--lon', '10E', '--find', 'alpha_Ori'] },
    // The named sky.
    { args: ['--screen', 'ega', '--constellations', '--constellation-names', '--boundaries',
      '--labels=3', '--compass'] },
  ];
  for (const chart of chartCases) {
    for (const sky of [[], ['--classic']]) {
      const args = [...chart.args, ...sky];
      const what = `${args.length ? args.join(' ') : 'the default setup'}` +
        `${chart.clock ? ` at ${chart.clock}` : ''}${chart.what ? `, ${chart.what}` : ''}`;
      const clock = ['--clock', chart.clock || CLOCK];
      const context = await browser.createBrowserContext();
      const page = await openPage(context, [...clock, ...args]);
      if (chart.setup !== undefined && await firstChart(page)) {
        await storeSetup(page, chart.setup);
        await page.reload();
      }
      // Without a setup or a place the page starts as the window does the first time (the
      // classic program has no first start).
      const first = args.length === 0 && chart.setup === undefined ? ['--first-start'] : [];
      const native = runNative([...first, ...args], chart.setup, chart.clock);
      const expectedText = readFileSync(join(native, 'screen.txt'), 'utf8');
      const pictures = nativePictures(native);
      const result = await comparePictureWithPng(page, expectedText, pictures[pictures.length - 1],
        `chart for ${what}`);
      if (result !== null) {
        check(result === 0, `chart for ${what} equals the native picture (${result} pixels differ)`);
      }
      await context.close();
    }
  }

  // The first start in the browser's own zone is at the zone's place, as the window's in the
  // computer's zone (a link's name, Asia/Calcutta, has its target's place), pixel for pixel.
  const atNoPlace = nativePictures(runNative(['--first-start'])).at(-1);
  for (const zone of ['Asia/Tokyo', 'Asia/Calcutta']) {
    const context = await browser.createBrowserContext();
    const page = await openPage(context, ['--clock', CLOCK], true, zone);
    const native = runNative(['--first-start'], undefined, CLOCK, zone);
    const pictures = nativePictures(native);
    const what = `the first start in the browser's zone ${zone}`;
    check(!pictures.at(-1).equals(atNoPlace), `the native first start in ${zone} is not at 0° N 0° E`);
    const result = await comparePictureWithPng(page, readFileSync(join(native, 'screen.txt'), 'utf8'),
      pictures[pictures.length - 1], what);
    if (result !== null) check(result === 0, `${what} equals the native picture (${result} pixels differ)`);
    await context.close();
  }

  // The title screen on the browser's clock: first as the native program records it, its
  // blinking catalogue name visible; then held 1.5 s as in the window, the name switching
  // between two pictures about every 267 ms.
  {
    const title = nativePictures(runNative([]))[0];
    const context = await browser.createBrowserContext();
    const page = await openPage(context, []);
    if (await firstChart(page)) {
      const differing = await compareWithPng(page, 0, title);
      check(differing === 0, `the title equals the native picture (${differing} pixels differ)`);
      const held = await page.evaluate(() => {
        const titles = window.__pictures.filter((p) => p.text.includes('Please Wait'));
        const same = (a, b) => a.pixels.every((value, i) => value === b.pixels[i]);
        const last = titles.slice(-5);
        return { steps: titles.slice(1).map((p, i) => p.ms - titles[i].ms),
          alternate: last.length === 5 && last.slice(2).every((p, i) => same(p, last[i]) && !same(p, last[i + 1])) };
      });
      // The pictures of the hold (the first steps may be catalogue names being read).
      const steps = held.steps.slice(-4).sort((a, b) => a - b);
      const median = (steps[1] + steps[2]) / 2;
      // The phases follow the page's timers, which a busy machine delays by some tens of ms.
      check(steps.length === 4 && Math.abs(median - 267) <= 60 && held.alternate,
        `the held title blinks in two pictures, phases of 267 ms (steps ${held.steps.map((t) => t.toFixed(0)).join(', ')} ms; ` +
        `median of the last four allowed 207..327; the last five alternating: ${held.alternate})`);
      // The page says what it is, its keys and its licences, with no note over the chart.
      const words = await page.evaluate(async () => ({
        title: document.title, what: document.getElementById('what').textContent,
        legend: document.getElementById('legend').textContent,
        about: document.getElementById('about').textContent,
        source: document.querySelector('#about a')?.href || '',
        message: document.getElementById('message').hidden,
        icon: (await fetch(document.querySelector('link[rel=icon]').href)).ok,
        manifest: await (await fetch(document.querySelector('link[rel=manifest]').href)).json(),
      }));
      check(/ZODIQUE/.test(words.title) && /sky chart/.test(words.what), `the page names the program and says what it is ('${words.title}', '${words.what}')`);
      check(['ESC', 'TAB', 'CR', 'SPACE', 'BS', 'F'].every((key) => words.legend.includes(key)), `the key legend names ESC, TAB, CR, SPACE, BS, F ('${words.legend}')`);
      check(['GPL-3.0-or-later', 'BSD-3-Clause', 'LGPL-2.0-or-later'].every((name) => words.about.includes(name)) && words.source !== '',
        `the About line names the three licences and links the source ('${words.about}', ${words.source})`);
      check(words.message, 'no note covers the chart');
      check(words.icon && words.manifest.icons.length > 0 && words.manifest.start_url && words.manifest.display === 'standalone',
        'the favicon and the web app manifest are served');
    }
    await context.close();
  }

  // Keys: after the same keys the page shows the text that the native program dumps.
  const keyCases = [
    'ESC TAB TAB TAB TAB CR',
    'ESC TAB TAB TAB TAB CR TAB TAB 2 BS 3 . 5',
    'ESC TAB TAB TAB TAB TAB TAB TAB TAB TAB CR TAB',
    // The find line with a name that nothing has: the nearest names above it.
    'f marz CR',
  ];
  // A redraw every ten minutes: the keys reach the first chart however slowly they come.
  const slowSetup = 'interval= 600\n';
  for (const script of keyCases) {
    const context = await browser.createBrowserContext();
    const page = await openPage(context, ['--clock', CLOCK]);
    const native = runNative(['--keys', script], slowSetup);
    if (await firstChart(page)) {
      await storeSetup(page, slowSetup);
      await page.reload();
    }
    if (await firstChart(page)) {
      await press(page, script);
      await expectText(page, readFileSync(join(native, 'screen.txt'), 'utf8'), `screen text after ${script}`);
    }
    await context.close();
  }

  // Naming by a click: a click on the canvas at a star's pixel names the star the native
  // program's CLICK at that pixel of the EGA screen names, with the same facts (the native
  // program adds today's rise and set from its almanac, which the page has not).
  {
    const context = await browser.createBrowserContext();
    const page = await openPage(context, ['--clock', CLOCK, '--screen', 'ega']);
    const native = runNative(['--screen', 'ega', '--keys', 'CLICK:205,147'], slowSetup);
    if (await firstChart(page)) {
      await storeSetup(page, slowSetup);
      await page.reload();
    }
    if (await firstChart(page)) {
      await clickScreenPixel(page, 205, 147, 640, 350);
      const named = readFileSync(join(native, 'screen.txt'), 'utf8').split('\n').slice(22)
        .filter((line) => line.trim() !== '' && !line.startsWith('today:'));
      check(named.length === 2 && named[0].includes('star,'), `the native click names a star (${named[0]})`);
      try {
        await page.waitForFunction((lines) => lines.every((line) => window.zodique.text.includes(line)),
          { timeout: 10000, polling: 20 }, named);
        check(true, 'a click on the canvas names what the native click names');
      } catch (error) {
        const shown = (await page.evaluate(() => window.zodique.text)).split('\n').slice(22).join(' | ');
        check(false, `a click on the canvas names what the native click names: the page shows '${shown}'`);
      }
    }
    await context.close();
  }

  // Zones by name: the page asks the browser for their offsets, as the native program asks the
  // tz database; the TIME bar's ZONE field shows the same zone (Kolkata's +5:30, Paris's summer
  // time at a summer clock).
  for (const [zone, clock] of [['Asia/Kolkata', CLOCK], ['Europe/Paris', '2026-07-01T12:00:00']]) {
    const script = 'ESC TAB CR TAB';
    const args = ['--clock', clock, '--zone', zone];
    const context = await browser.createBrowserContext();
    const page = await openPage(context, args);
    const native = nativeFolder();
    writeFileSync(join(native, 'setup.zdq'), slowSetup);
    execFileSync(nativeBinary, ['--headless', '--clock', clock, '--zone', zone, '--keys', script,
      '--dump-text', 'screen.txt'], {
      cwd: native, stdio: ['ignore', 'inherit', 'inherit'],
      env: { ...process.env, XDG_CONFIG_HOME: dirname(native), TZ: 'UTC' },
    });
    if (await firstChart(page)) {
      await storeSetup(page, slowSetup);
      await page.reload();
    }
    if (await firstChart(page)) {
      await press(page, script);
      await expectText(page, readFileSync(join(native, 'screen.txt'), 'utf8'), `the zone field of --zone ${zone}`);
    }
    await context.close();
  }

  // Files: QUIT stores the native program's setup.zdq in IndexedDB, a reload reads it back; a
  // named setup is saved, listed and read as in the window.
  const place = ['--screen', 'ega', '--lat', '48.86N', '--lon', '2.35E'];
  const nativeSetup = readFileSync(join(runNative([...place, '--keys', QUIT]), 'setup.zdq'));
  const SAVE = (name) => `ESC TAB TAB TAB TAB TAB CR SPACE TAB ${name} CR`;
  const clockOnly = pageAddress(['--clock', CLOCK]);
  {
    const context = await browser.createBrowserContext();
    const page = await openPage(context, ['--clock', CLOCK, ...place]);
    if (await firstChart(page)) {
      await press(page, QUIT);
      await waitFor(page, () => window.zodique.exitCode !== null, null, 'QUIT');
      check(await page.evaluate(() => window.zodique.exitCode) === 0, 'QUIT ends with status 0');
      check(sameBytes(await readSetup(page, 'setup.zdq'), nativeSetup), 'QUIT writes the native setup.zdq');
    }
    // The reload has no place on its command line: the chart comes from the stored setup.
    await page.goto(clockOnly);
    if (await firstChart(page)) {
      check(sameBytes(await readSetup(page, 'setup.zdq'), nativeSetup), 'a reload reads setup.zdq back from IndexedDB');
      const reread = runNative([], nativeSetup);
      const text = readFileSync(join(reread, 'screen.txt'), 'utf8');
      const pictures = nativePictures(reread);
      const result = await comparePictureWithPng(page, text, pictures[pictures.length - 1], 'stored chart');
      if (result !== null) check(result === 0, `the reloaded chart is the stored setup's (${result} pixels differ)`);
      // FILE SAVE of a named setup, then QUIT.
      // After SAVE the main bar stands at FILE; QUIT is the next item.
      await press(page, `${SAVE('night.ega')} TAB CR`);
      await waitFor(page, () => window.zodique.exitCode !== null, null, 'QUIT after FILE SAVE');
    }
    const nativeNight = readFileSync(join(runNative(['--keys', SAVE('night.ega')], nativeSetup), 'night.ega'));
    // The FILE bar lists the stored setups as the native program lists its folder's.
    const listKeys = 'ESC TAB TAB TAB TAB TAB CR';
    const listDir = nativeFolder();
    writeFileSync(join(listDir, 'setup.zdq'), nativeSetup);
    writeFileSync(join(listDir, 'night.ega'), nativeNight);
    runNativeIn(listDir, ['--keys', listKeys, '--dump-text', 'screen.txt']);
    await page.goto(clockOnly);
    if (await firstChart(page)) {
      check(sameBytes(await readSetup(page, 'night.ega'), nativeNight), 'FILE SAVE stores the native night.ega');
      await press(page, listKeys);
      // The status rows above may show a later chart by then (EGA, a chart a second).
      await expectText(page, readFileSync(join(listDir, 'screen.txt'), 'utf8'), 'the FILE bar lists the stored setups', 2);
    }
    // FILE READ of a stored setup with a fixed instant, then RUN: the chart of that setup. The
    // name is typed in capitals, which find the stored name ignoring case as DOS does.
    const fixed = 'latitude= 48 51 36\nlongitude= -2 -21 0\nscales=on dark\nstart=on 2026 12 24 21 30 0\n' +
      'time-zone= 0\nautorepeat=off\ninterval= 1\nbrightest= 0\ndimmest= 8\nega\ncentre= 45 0\nmagnification=  1.5\n';
    const readKeys = 'ESC TAB TAB TAB TAB TAB CR TAB FIXED.EGA CR TAB TAB TAB TAB TAB TAB CR';
    const readDir = nativeFolder();
    writeFileSync(join(readDir, 'setup.zdq'), nativeSetup);
    writeFileSync(join(readDir, 'fixed.ega'), fixed);
    runNativeIn(readDir, ['--keys', readKeys, '--record', 'rec', '--dump-text', 'screen.txt']);
    await storeSetup(page, fixed, 'fixed.ega');
    await page.goto(clockOnly);
    if (await firstChart(page)) {
      await press(page, readKeys);
      const text = readFileSync(join(readDir, 'screen.txt'), 'utf8');
      const result = await comparePictureWithPng(page, text, nativePictures(readDir).pop(), 'the chart of fixed.ega');
      if (result !== null) check(result === 0, `FILE READ of a stored setup and RUN draw its chart (${result} pixels differ)`);
    }
    // Offline: once the page has loaded, a reload without a network draws the chart again.
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.setOfflineMode(true);
    await page.reload();
    check(await firstChart(page), 'a reload without a network draws the chart');
    await page.setOfflineMode(false);
    check((await page.evaluate(() => window.zodique.errors)).every((line) => !line.includes('missing function')),
      'the page never calls the libraries it was built without');
    await context.close();
  }

  // Two tabs of the page: each save leaves the other tab's files alone, and the FILE bar of one
  // lists what the other saved after it had started.
  {
    const context = await browser.createBrowserContext();
    // EGA, whose FILE bar lists *.ega.
    const first = await openPage(context, ['--clock', CLOCK, '--screen', 'ega']);
    const second = await openPage(context, ['--clock', CLOCK, '--screen', 'ega']);
    if (await firstChart(first) && await firstChart(second)) {
      await first.bringToFront();
      await press(first, SAVE('one.ega'));
      await waitFor(first, () => window.zodique.saves === 1, null, 'the first tab saves');
      await second.bringToFront();
      await press(second, SAVE('two.ega'));
      await waitFor(second, () => window.zodique.saves === 1, null, 'the second tab saves');
      const names = await storedNames(second);
      check(names.join(' ') === 'one.ega two.ega', `both tabs' setups are stored (${names.join(', ')})`);
      // After SAVE the main bar stands at FILE.
      await press(second, 'CR');
      await waitFor(second, () => /one\.ega/.test(window.zodique.text) && /two\.ega/.test(window.zodique.text),
        null, "the second tab's FILE bar lists the first tab's setup");
    }
    await context.close();
  }

  // A full storage (a quota smaller than what is stored): FILE SAVE gets the full-disc message
  // and stores nothing, QUIT ends with status 1 and keeps the stored setup.zdq, and a reload
  // finds everything as it was. A reload in the middle of QUIT leaves setup.zdq old or new.
  {
    const context = await browser.createBrowserContext();
    const page = await openPage(context, ['--clock', CLOCK, ...place]);
    if (await firstChart(page)) {
      await press(page, QUIT);
      await waitFor(page, () => window.zodique.exitCode === 0, null, 'QUIT');
    }
    const quit = ['--clock', CLOCK, '--screen', 'cga-colour'];
    const quitSetup = readFileSync(join(runNative(['--screen', 'cga-colour', '--keys', QUIT], nativeSetup), 'setup.zdq'));
    await page.goto(pageAddress(quit));
    if (await firstChart(page)) {
      const cdp = await page.createCDPSession();
      await cdp.send('Storage.overrideQuotaForOrigin', { origin, quotaSize: 1 });
      await waitFor(page, quotaInEffect, null, 'the quota in effect');
      await press(page, SAVE('other.cga'));
      await waitFor(page, () => window.zodique.text.includes('disc or Directory full'), null, 'full-disc message');
      check(await readSetup(page, 'other.cga') === null, 'a FILE SAVE into a full storage stores nothing');
      // The menu stays in the FILE bar after a failed save; ESC goes back to the main bar.
      await press(page, 'ESC TAB CR');
      await waitFor(page, () => window.zodique.exitCode !== null, null, 'QUIT on a full storage');
      const shown = await page.evaluate(() => ({ code: window.zodique.exitCode, errors: window.zodique.storageErrors }));
      check(shown.code === 1 && shown.errors.every((name) => name === 'QuotaExceededError'),
        `QUIT on a full storage ends with status 1 (${shown.code}; ${shown.errors.join(', ')})`);
      check(sameBytes(await readSetup(page, 'setup.zdq'), nativeSetup), 'QUIT on a full storage keeps the old setup.zdq');
      await cdp.send('Storage.overrideQuotaForOrigin', { origin });
    }
    await page.goto(pageAddress(quit));
    if (await firstChart(page)) {
      check(sameBytes(await readSetup(page, 'setup.zdq'), nativeSetup), 'after a reload the stored setup.zdq is whole');
      check((await storedNames(page)).join(' ') === 'setup.zdq', 'after a reload no other file is stored');
      await press(page, QUIT);
      await page.reload();
      if (await firstChart(page)) {
        const stored = await readSetup(page, 'setup.zdq');
        check(sameBytes(stored, nativeSetup) || sameBytes(stored, quitSetup),
          `a reload during QUIT leaves setup.zdq old or new (${stored && stored.length} bytes)`);
      }
    }
    await context.close();
  }

  // A browser that allows the page no storage: the page says so, the chart runs, a save gets
  // the full-disc message and QUIT ends with status 1.
  {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.evaluateOnNewDocument(() => {
      Object.defineProperty(window, 'indexedDB', {
        get() { throw new DOMException('storage is not allowed', 'SecurityError'); },
      });
    });
    await page.goto(pageAddress(['--clock', CLOCK]));
    if (await firstChart(page)) {
      const note = await page.evaluate(() => document.getElementById('message').textContent);
      check(/keeps no files/.test(note), `without storage the page says so ('${note}')`);
      await press(page, SAVE('none.ega'));
      await waitFor(page, () => window.zodique.text.includes('disc or Directory full'), null,
        'the full-disc message without storage');
      await press(page, 'ESC TAB CR');
      await waitFor(page, () => window.zodique.exitCode !== null, null, 'QUIT without storage');
      check(await page.evaluate(() => window.zodique.exitCode) === 1, 'QUIT without storage ends with status 1');
    }
    await context.close();
  }

  // A bad command line in the address, or an option that is not for the page: the page says
  // why in one line naming the option and ends with status 2. The canvas fills the window at
  // 4:3 whatever the window's shape, in whole multiples of the picture when they nearly fill it.
  {
    const context = await browser.createBrowserContext();
    const badCases = [
      [['--lat', '95N'], '--lat'], [['--frobnicate'], '--frobnicate'], [['--lon'], '--lon'],
      [['--clock', '2026-02-30T10:00:00'], '--clock'], [['--snapshot', 'sky.png'], '--snapshot'],
      [['--headless'], '--headless'], [['--keys', 'ESC'], '--keys'],
      [['--record', 'shots'], '--record'], [['--data', '/tmp'], '--data'], [['--help'], '--help'],
    ];
    for (const [args, named] of badCases) {
      const page = await openPage(context, args, false);
      const errors = [];
      page.on('pageerror', (error) => errors.push(error.message));
      if (await waitFor(page, () => window.zodique.exitCode !== null, null, `?args=${args.join(' ')}`)) {
        const shown = await page.evaluate(() => ({ code: window.zodique.exitCode, pictures: window.zodique.pictures,
          message: document.getElementById('message').textContent }));
        check(shown.code === 2 && shown.message.includes(named) && !shown.message.includes('\n') &&
          shown.pictures === 0 && errors.length === 0,
          `?args=${args.join(' ')} ends with status 2 and says why (${shown.code}, '${shown.message}'${errors.length ? `, ${errors[0]}` : ''})`);
      }
      await page.close();
    }
    const page = await context.newPage();
    await page.goto(pageAddress(['--lat', '95N']));
    const sizes = [[1000, 600, 800, 600], [600, 1000, 600, 450], [1300, 980, 1280, 960], [200, 100, 133.3, 100]];
    for (const [width, height, canvasWidth, canvasHeight] of sizes) {
      await page.setViewport({ width, height });
      const box = await page.evaluate(async () => {
        // The page lays the screen out at the resize event, before the next frame.
        await new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done)));
        const r = document.getElementById('screen').getBoundingClientRect();
        return { width: r.width, height: r.height };
      });
      check(Math.abs(box.width - canvasWidth) < 1 && Math.abs(box.height - canvasHeight) < 1,
        `a ${width} x ${height} window shows the screen at ${box.width} x ${box.height} (${canvasWidth} x ${canvasHeight} within 1)`);
    }
    await context.close();
  }

  // A phone, portrait: the chart fills the width, nothing scrolls sideways, the touch keys lie
  // inside the window below the chart; the shown date and time are words for screen readers.
  // Tapping the keys gives the screens that the native program shows after the same keys: a
  // LOCATION edit and RUN, a FILE SAVE (whose file is the native one).
  const tapKeys = async (page, script) => {
    const labels = { ESC: 'ESC', TAB: 'TAB', CR: 'CR', BS: 'BS', SPACE: 'SPACE' };
    for (const word of script.split(/[\s,]+/).filter(Boolean)) {
      for (const label of labels[word] ? [labels[word]] : [...word]) {
        const box = await page.evaluate((l) => {
          const button = [...document.querySelectorAll('#keys button')].find((b) => b.textContent === l);
          const r = button.getBoundingClientRect();
          return { x: r.left + r.width / 2, y: r.top + r.height / 2 };
        }, label);
        await page.touchscreen.tap(box.x, box.y);
      }
    }
  };
  for (const [width, height] of [[390, 844], [360, 640]]) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.setViewport({ width, height, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
    await page.goto(pageAddress(['--clock', CLOCK]));
    if (!(await firstChart(page))) { await context.close(); continue; }
    const layout = await page.evaluate(() => {
      const canvas = document.getElementById('screen').getBoundingClientRect();
      const buttons = [...document.querySelectorAll('#keys button')].map((b) => b.getBoundingClientRect());
      return { canvas: canvas.width, view: window.innerWidth, scroll: document.documentElement.scrollWidth,
        shown: !document.getElementById('keys').hidden && buttons.length > 0,
        inside: buttons.every((r) => r.left >= 0 && r.right <= window.innerWidth && r.top >= canvas.bottom - 1 &&
          r.bottom <= window.innerHeight && r.width > 0),
        told: document.getElementById('shown-time').textContent };
    });
    check(Math.abs(layout.canvas - layout.view) <= 1 && layout.scroll <= layout.view,
      `at ${width} x ${height} the chart is ${layout.canvas} px wide in ${layout.view}, the page ${layout.scroll} px wide`);
    check(layout.shown && layout.inside, `at ${width} x ${height} the touch keys lie below the chart, inside the window`);
    check(/^Chart of 22 December 2026, 20:00:0\d universal time$/.test(layout.told),
      `the shown date and time are words for screen readers ('${layout.told}')`);
    if (width === 390) {
      await storeSetup(page, slowSetup);
      await page.reload();
      if (await firstChart(page)) {
        const edit = 'ESC TAB TAB TAB TAB TAB TAB TAB CR 5 2 . 5 CR';
        await tapKeys(page, edit);
        await expectText(page, readFileSync(join(runNative(['--keys', edit], slowSetup), 'screen.txt'), 'utf8'),
          'taps: a LOCATION edit shows the native screen');
        const run = `${edit} ESC TAB TAB TAB TAB CR`;
        await tapKeys(page, 'ESC TAB TAB TAB TAB CR');
        await expectText(page, readFileSync(join(runNative(['--keys', run], slowSetup), 'screen.txt'), 'utf8'),
          'taps: RUN after the LOCATION edit shows the native screen', 2);
        const save = SAVE('tap.ega');
        const saved = runNative(['--keys', `${run} ${save}`], slowSetup);
        await tapKeys(page, save);
        await expectText(page, readFileSync(join(saved, 'screen.txt'), 'utf8'), 'taps: FILE SAVE shows the native screen', 2);
        check(sameBytes(await readSetup(page, 'tap.ega'), readFileSync(join(saved, 'tap.ega'))),
          'taps: FILE SAVE stores the native file');
      }
    }
    await context.close();
  }

  // Figures, from pages that nobody copies pictures from: page start to the first chart; the
  // program's time and the whole main thread's (the browser's drawing included) per chart
  // while EGA charts follow the clock for eight seconds; the main thread's time with no chart
  // due (a redraw every ten minutes).
  const mainThreadMs = async (cdp) =>
    (await cdp.send('Performance.getMetrics')).metrics.find((m) => m.name === 'TaskDuration').value * 1000;
  const figureCases = [['--clock, EGA', ['--clock', CLOCK, '--screen', 'ega']],
    ['the browser clock, with the title hold', ['--screen', 'ega']],
    ['no chart due', ['--clock', CLOCK, '--screen', 'ega'], slowSetup]];
  for (const [what, args, setup] of figureCases) {
    const context = await browser.createBrowserContext();
    const page = await openPage(context, args, false);
    if (setup && await firstChart(page)) {
      await storeSetup(page, setup);
      await page.reload();
    }
    if (await firstChart(page)) {
      const firstMs = await page.evaluate(() => window.zodique.firstChartMs);
      if (!setup) figures.push(`page start to the first chart (${what}): ${firstMs.toFixed(0)} ms`);
      const cdp = await page.createCDPSession();
      await cdp.send('Performance.enable');
      const sample = async () => ({ main: await mainThreadMs(cdp),
        ...(await page.evaluate(() => ({ busy: window.zodique.busyMs, n: window.zodique.pictures,
          runs: window.zodique.runs.length ? window.zodique.runs.slice() : [] }))) });
      // Two seconds for the browser to finish compiling the program's hot code, then eight
      // seconds measured.
      await new Promise((done) => setTimeout(done, 2000));
      const seconds = 8;
      const before = await sample();
      await new Promise((done) => setTimeout(done, seconds * 1000));
      const after = await sample();
      const charts = after.n - before.n;
      if (setup) {
        figures.push(`main-thread time with ${what}: ${((after.main - before.main) / seconds).toFixed(1)} ms a second (${charts} pictures)`);
      } else {
        // The runs that drew a chart, each one run of the program between two waits.
        const chartRuns = after.runs.slice(-charts).map((run) => run.ms).sort((x, y) => x - y);
        const median = chartRuns.length ? chartRuns[Math.floor(chartRuns.length / 2)] : NaN;
        figures.push(`time per chart (${what}): the program ${median.toFixed(1)} ms (the median of ${chartRuns.length} ` +
          `charts' runs; ${((after.busy - before.busy) / Math.max(charts, 1)).toFixed(1)} ms on average with the waits between), ` +
          `the main thread ${((after.main - before.main) / Math.max(charts, 1)).toFixed(1)} ms, over ${charts} charts`);
      }
    }
    await context.close();
  }
  const wasm = readFileSync(join(siteDir, 'zodique.wasm'));
  figures.push(`zodique.wasm: ${(wasm.length / 1024).toFixed(0)} KiB, ${(gzipSync(wasm, { level: 9 }).length / 1024).toFixed(0)} KiB gzipped`);
  // Everything the page loads (the service worker fetches every file of the site).
  const siteFiles = (dir) => readdirSync(dir, { withFileTypes: true }).flatMap((entry) =>
    entry.isDirectory() ? siteFiles(join(dir, entry.name)) : [join(dir, entry.name)]);
  const gzipped = siteFiles(siteDir).reduce((sum, file) => sum + gzipSync(readFileSync(file), { level: 9 }).length, 0);
  figures.push(`the whole site, gzipped: ${(gzipped / 1024).toFixed(0)} KiB`);
  check(gzipped <= 700 * 1024, `everything the page loads is at most 700 KiB gzipped (${(gzipped / 1024).toFixed(0)} KiB)`);

  // The precise page's build (make web): its libraries' tables give the same Moon and planets,
  // to the last bit, as the source package's printed ones; the sources come from the cache
  // without apt; without apt's sources the fetch stops with one line naming the cause.
  const webBuild = dirname(siteDir);
  if (existsSync(join(webBuild, 'theory-check'))) {
    const theories = (kind) => execFileSync('node', [join(webBuild, 'theory-check', `theory_check_${kind}.js`)],
      { maxBuffer: 1 << 28 }).toString();
    const slim = theories('page');
    const printed = theories('printed');
    check(slim === printed && slim.split('\n').length > 1000,
      `the page's trimmed ELP 2000-82B and packed VSOP87 tables give the printed tables' places (${slim.split('\n').length - 1} dates)`);
    const fake = mkdtempSync(join(tmpdir(), 'zodique-fake-apt-'));
    scratch.push(fake);
    for (const tool of ['apt-get', 'dpkg-source']) {
      writeFileSync(join(fake, tool), `#!/bin/sh\necho called >> "${fake}/called"\nexit 100\n`, { mode: 0o755 });
    }
    const fetchScript = resolve(dirname(new URL(import.meta.url).pathname), '../../tools/fetch-precise-sources.sh');
    const env = { ...process.env, PATH: `${fake}:${process.env.PATH}` };
    let status = 0;
    try {
      execFileSync(fetchScript, [join(webBuild, 'precise-sources')], { env, stdio: 'pipe' });
    } catch (error) {
      status = error.status;
    }
    check(status === 0 && !existsSync(join(fake, 'called')), `a second build takes the sources from the cache, without apt (status ${status})`);
    let line = '';
    try {
      execFileSync(fetchScript, [join(fake, 'sources')], { env, stdio: 'pipe' });
    } catch (error) {
      status = error.status;
      line = error.stderr.toString();
    }
    check(status === 1 && line.trim().split('\n').length === 1 && /WEB_SKY=classic/.test(line),
      `without apt's sources the fetch stops with one line (${status}: '${line.trim()}')`);
  }
  for (const line of figures) console.log(`figure: ${line}`);
} finally {
  await browser.close();
  server.close();
  rmSync(profile, { recursive: true, force: true });
  for (const dir of scratch) rmSync(dir, { recursive: true, force: true });
  clearTimeout(deadline);
}
console.log(failures ? `web test: ${failures} failed` : 'web test: all passed');
process.exit(failures ? 1 : 0);
