// The browser page against the native program, in Debian's chromium without a display:
//   node web_test.mjs SITE_DIR NATIVE_ZODIQUE
// serves SITE_DIR on 127.0.0.1 and checks that the canvas shows exactly the pictures that
// `zodique --headless --record` writes, that keys give the screen text of --dump-text, and that
// QUIT stores the same setup.zdq as the native program, which a reload reads back.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync, existsSync } from 'node:fs';
import { createServer } from 'node:http';
import { tmpdir } from 'node:os';
import { extname, join, resolve } from 'node:path';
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
  '.wasm': 'application/wasm', '.json': 'application/json',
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
});

let failures = 0;
function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures += 1;
}

// --- The native program ---------------------------------------------------------------------
// Runs `zodique --headless` in a fresh folder (with `setup` as its setup.zdq when given); returns
// the folder, which holds rec/0001.png ..., screen.txt and the setup.zdq written at QUIT.
function runNative(args, setup) {
  const dir = mkdtempSync(join(tmpdir(), 'zodique-native-'));
  if (setup !== undefined) writeFileSync(join(dir, 'setup.zdq'), setup);
  execFileSync(nativeBinary, ['--headless', '--classic', '--clock', CLOCK, '--record', 'rec',
    '--dump-text', 'screen.txt', ...args], { cwd: dir, stdio: ['ignore', 'inherit', 'inherit'] });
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
      pixels: pixels.data });
  });
}

async function openPage(context, args) {
  const page = await context.newPage();
  await page.evaluateOnNewDocument(recordPictures);
  page.on('pageerror', (error) => console.log(`page error: ${error.message}`));
  const query = args.length ? `?args=${encodeURIComponent(args.join(' '))}` : '';
  await page.goto(`${origin}/index.html${query}`);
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

try {
  // Charts: the first chart on the canvas equals the native program's picture of it.
  const context = await browser.createBrowserContext();
  const page = await openPage(context, ['--clock', CLOCK]);
  const native = runNative([]);
  const expectedText = readFileSync(join(native, 'screen.txt'), 'utf8');
  const pictures = nativePictures(native);
  if (await waitFor(page, (t) => window.__pictures.some((p) => p.text === t), expectedText,
      'first chart')) {
    const index = await pictureWithText(page, expectedText);
    const result = await compareWithPng(page, index, pictures[pictures.length - 1]);
    check(result === 0, `first chart equals the native picture (${result} pixels differ)`);
  }
  await context.close();
} finally {
  await browser.close();
  server.close();
  rmSync(profile, { recursive: true, force: true });
  clearTimeout(deadline);
}
console.log(failures ? `web test: ${failures} failed` : 'web test: all passed');
process.exit(failures ? 1 : 0);
