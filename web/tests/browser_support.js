// Shared by the browser tests and the frame-cost measurement: the local server, the system's
// Chromium, a phone-shaped page that records every page and console error, and the data
// folder's files as the page keeps them in IndexedDB.
'use strict';
const {spawn} = require('child_process');
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const {chromium} = require('playwright-core');

const ROOT = path.resolve(__dirname, '..', '..');
const SITE = process.env.TILERUN_WEB_SITE || path.join(ROOT, 'build', 'web', 'site');
const OUT = process.env.TILERUN_WEB_OUT || path.join(ROOT, 'build', 'web', 'test-output');

/// The chromium on PATH (or TILERUN_CHROMIUM), as a full path.
function findChromium() {
  if (process.env.TILERUN_CHROMIUM) return process.env.TILERUN_CHROMIUM;
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      const candidate = path.join(dir, name);
      try {
        fs.accessSync(candidate, fs.constants.X_OK);
        return candidate;
      } catch (error) {
        // not here
      }
    }
  }
  throw new Error('no chromium on PATH (install the Debian package chromium)');
}

/// Starts web/tools/server.js on a free port; resolves to {url, stop()}.
function startServer() {
  if (!fs.existsSync(path.join(SITE, 'index.html'))) {
    return Promise.reject(new Error(`no site in ${SITE}: run web/build.sh first`));
  }
  const child = spawn(process.execPath, [path.join(ROOT, 'web', 'tools', 'server.js'), SITE, '0'],
                      {stdio: ['ignore', 'pipe', 'inherit']});
  return new Promise((resolve, reject) => {
    let text = '';
    child.on('error', reject);
    child.on('exit', (code) => reject(new Error(`server exited with ${code}`)));
    child.stdout.on('data', (data) => {
      text += data;
      const match = /serving (\S+)/.exec(text);
      if (match) resolve({url: match[1], stop: () => child.kill()});
    });
  });
}

/// Headless Chromium. The flags keep it off the network it cannot reach anyway.
function launchBrowser() {
  return chromium.launch({
    executablePath: findChromium(),
    headless: true,
    args: ['--disable-background-networking', '--disable-component-update', '--disable-sync',
           '--disable-quic', '--no-first-run'],
  });
}

/// A phone: 390x844 CSS pixels at device scale 3, touch.
function newPhoneContext(browser) {
  return browser.newContext({
    viewport: {width: 390, height: 844},
    deviceScaleFactor: 3,
    isMobile: true,
    hasTouch: true,
  });
}

/// Every page error and console error seen on `page`, as text.
function recordProblems(page) {
  const problems = [];
  page.on('pageerror', (error) => problems.push(`page error: ${error.message}`));
  page.on('console', (message) => {
    if (message.type() === 'error') problems.push(`console error: ${message.text()}`);
  });
  page.on('crash', () => problems.push('the page crashed'));
  return problems;
}

async function waitForGame(page) {
  await page.waitForFunction(() => window.game && window.game.ready === true, null,
                             {timeout: 30000});
}

/// The text of a data file as last copied to IndexedDB, or null; gives up after two seconds.
function storedDataFile(page, name) {
  return page.evaluate((path) => new Promise((resolve) => {
    const timer = setTimeout(() => resolve(null), 2000);
    const done = (value) => {
      clearTimeout(timer);
      resolve(value);
    };
    const request = indexedDB.open('/data');
    request.onerror = () => done(null);
    request.onblocked = () => done(null);
    request.onsuccess = () => {
      const db = request.result;
      if (!db.objectStoreNames.contains('FILE_DATA')) {
        db.close();
        done(null);
        return;
      }
      const get = db.transaction('FILE_DATA').objectStore('FILE_DATA').get(path);
      get.onsuccess = () => {
        db.close();
        done(get.result && get.result.contents ? new TextDecoder().decode(get.result.contents) : null);
      };
      get.onerror = () => {
        db.close();
        done(null);
      };
    };
  }), `/data/${name}`);
}

/// Replaces a data file in IndexedDB as the game's own sync writes it (the game must reload to
/// read it).
function writeDataFile(page, name, text) {
  return page.evaluate(([path, contents]) => new Promise((resolve, reject) => {
    const request = indexedDB.open('/data');
    request.onerror = () => reject(new Error('no /data database'));
    request.onsuccess = () => {
      const db = request.result;
      const store = db.transaction('FILE_DATA', 'readwrite').objectStore('FILE_DATA');
      const get = store.get(path);
      get.onsuccess = () => {
        const entry = get.result;
        entry.contents = new TextEncoder().encode(contents);
        entry.timestamp = new Date();
        const put = store.put(entry, path);
        put.onsuccess = () => {
          db.close();
          resolve(true);
        };
        put.onerror = () => reject(put.error);
      };
      get.onerror = () => reject(get.error);
    };
  }), [`/data/${name}`, text]);
}

/// The pixels of an 8-bit RGBA PNG such as the game's --screenshot writes: {width, height,
/// rgba} with rgba a Buffer of width * height * 4 bytes, rows from the top. Throws on any other
/// kind of PNG.
function readRgbaPng(file) {
  const bytes = fs.readFileSync(file);
  if (bytes.readUInt32BE(0) !== 0x89504e47) throw new Error(`${file} is not a PNG`);
  let width = 0;
  let height = 0;
  const packed = [];
  for (let at = 8; at < bytes.length;) {
    const length = bytes.readUInt32BE(at);
    const type = bytes.toString('latin1', at + 4, at + 8);
    const body = bytes.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      if (body[8] !== 8 || body[9] !== 6 || body[12] !== 0) {
        throw new Error(`${file}: not 8-bit RGBA without interlacing`);
      }
    } else if (type === 'IDAT') {
      packed.push(body);
    }
    at += 12 + length;
  }
  const filtered = zlib.inflateSync(Buffer.concat(packed));
  const stride = width * 4;
  const rgba = Buffer.alloc(stride * height);
  // Undoes each row's filter against the row above (PNG's five filter types).
  for (let y = 0; y < height; y++) {
    const filter = filtered[y * (stride + 1)];
    const line = filtered.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; x++) {
      const left = x >= 4 ? rgba[y * stride + x - 4] : 0;
      const up = y > 0 ? rgba[(y - 1) * stride + x] : 0;
      const upLeft = x >= 4 && y > 0 ? rgba[(y - 1) * stride + x - 4] : 0;
      let guess = 0;
      if (filter === 1) guess = left;
      else if (filter === 2) guess = up;
      else if (filter === 3) guess = (left + up) >> 1;
      else if (filter === 4) {
        const p = left + up - upLeft;
        const toLeft = Math.abs(p - left);
        const toUp = Math.abs(p - up);
        const toUpLeft = Math.abs(p - upLeft);
        guess = toLeft <= toUp && toLeft <= toUpLeft ? left : toUp <= toUpLeft ? up : upLeft;
      } else if (filter !== 0) {
        throw new Error(`${file}: unknown row filter ${filter}`);
      }
      rgba[y * stride + x] = (line[x] + guess) & 0xff;
    }
  }
  return {width, height, rgba};
}

/// One server for the built site and one browser, shared by the tests of a file: started before
/// its first test and closed after its last. Read `session.server` and `session.browser` inside
/// the tests; they are null until the hooks have run.
function sharedSession({before, after}) {
  const session = {server: null, browser: null};
  before(async () => {
    fs.mkdirSync(OUT, {recursive: true});
    session.server = await startServer();
    session.browser = await launchBrowser();
  });
  after(async () => {
    if (session.browser) await session.browser.close();
    if (session.server) session.server.stop();
  });
  return session;
}

module.exports = {ROOT, SITE, OUT, findChromium, startServer, launchBrowser, newPhoneContext,
                  recordProblems, waitForGame, storedDataFile, writeDataFile, readRgbaPng,
                  sharedSession};
