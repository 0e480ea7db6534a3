// Shared by the browser tests and the frame-cost measurement: the local server, the system's
// Chromium, a phone-shaped page that records every page and console error, and the data
// folder's files as the page keeps them in IndexedDB.
'use strict';
const {spawn} = require('child_process');
const fs = require('fs');
const path = require('path');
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

module.exports = {ROOT, SITE, OUT, findChromium, startServer, launchBrowser, newPhoneContext,
                  recordProblems, waitForGame, storedDataFile, writeDataFile};
