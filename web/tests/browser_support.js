// Shared by the browser test and the frame-cost measurement: the local server, the system's
// Chromium, and a phone-shaped page that records every page and console error.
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

module.exports = {ROOT, SITE, OUT, findChromium, startServer, launchBrowser, newPhoneContext,
                  recordProblems, waitForGame};
