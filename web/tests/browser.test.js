// The browser build on a phone-shaped headless Chromium: it starts, draws, answers taps, keeps
// its save across a reload, and starts offline once visited. Any page or console error fails.
'use strict';
const assert = require('assert/strict');
const fs = require('fs');
const http = require('http');
const path = require('path');
const zlib = require('zlib');
const {after, before, test} = require('node:test');
const support = require('./browser_support');

let server;
let browser;
let context;
let page;
let problems;

before(async () => {
  fs.mkdirSync(support.OUT, {recursive: true});
  server = await support.startServer();
  browser = await support.launchBrowser();
  context = await support.newPhoneContext(browser);
  page = await context.newPage();
  problems = support.recordProblems(page);
});

after(async () => {
  if (browser) await browser.close();
  if (server) server.stop();
});

function shot(name) {
  return page.screenshot({path: path.join(support.OUT, `${name}.png`)});
}

async function framesAfter(count) {
  const start = await page.evaluate(() => window.game.frames);
  await page.waitForFunction((target) => window.game.frames >= target, start + count);
}

test('starts and shows the first frame', async () => {
  await page.goto(server.url);
  await support.waitForGame(page);
  const firstFrameMs = await page.evaluate(() => window.game.firstFrameMs);
  fs.writeFileSync(path.join(support.OUT, 'first-frame-ms.txt'), `${firstFrameMs.toFixed(0)}\n`);
  console.log(`# first frame ${firstFrameMs.toFixed(0)} ms after navigation`);
  await framesAfter(5);
  await shot('01-started');

  const state = await page.evaluate(() => window.game.state());
  assert.equal(typeof state.scene, 'string');
  assert.ok(state.scene.length > 0, 'the state names the active scene');
  assert.ok(Number.isInteger(state.frame) && state.frame > 0, `frame count ${state.frame}`);
  assert.equal(await page.locator('#loading').isHidden(), true, 'the loading screen is gone');
});

/// The canvas's place on the page, the framebuffer's size and the safe-area insets (CSS pixels).
function canvasBox(page) {
  return page.evaluate(() => {
    const canvas = document.getElementById('canvas');
    const rect = canvas.getBoundingClientRect();
    const probe = document.getElementById('safe-probe').getBoundingClientRect();
    return {width: rect.width, height: rect.height, left: rect.left, top: rect.top,
            framebuffer: {width: canvas.width, height: canvas.height},
            view: {width: window.innerWidth, height: window.innerHeight},
            insets: {top: probe.top, bottom: window.innerHeight - probe.bottom},
            ratio: window.devicePixelRatio};
  });
}

test('the canvas fills the phone: 360 pixels across, its height from the screen', async () => {
  const box = await canvasBox(page);
  assert.equal(box.ratio, 3);
  assert.equal(box.framebuffer.width, 360);
  // 390x844 is 9:19.5: 360 x 779 framebuffer pixels, 3.25 device pixels each.
  assert.equal(box.framebuffer.height, 779);
  assert.ok(Math.abs(box.width - box.view.width) < 0.5, `fills the width: ${box.width}`);
  assert.ok(Math.abs(box.left) < 0.5, `no side bands: ${box.left}`);
  const above = box.top;
  const below = box.view.height - (box.top + box.height);
  assert.ok(above >= -0.5 && above <= box.insets.top + 1,
            `band above ${above} px, safe-area inset ${box.insets.top}`);
  assert.ok(below >= -0.5 && below <= box.insets.bottom + 1,
            `band below ${below} px, safe-area inset ${box.insets.bottom}`);
});

test('taps and keys reach the game and the frames keep coming', async () => {
  const before = await page.evaluate(() => window.game.state());
  const seenBefore = await page.evaluate(() => window.game.host());
  const canvas = page.locator('#canvas');
  await canvas.tap();
  await framesAfter(2);
  // The game must see this exact spot, in framebuffer pixels.
  const box = await canvas.boundingBox();
  const framebuffer = await page.evaluate(() => {
    const element = document.getElementById('canvas');
    return {width: element.width, height: element.height};
  });
  await canvas.tap({position: {x: box.width * 0.25, y: box.height * 0.75}});
  await framesAfter(2);
  await page.keyboard.press('Space');
  await framesAfter(10);
  await shot('02-after-tap');
  const after = await page.evaluate(() => window.game.state());
  const seen = await page.evaluate(() => window.game.host());
  assert.equal(seen.presses, seenBefore.presses + 2, 'each tap is one press');
  const expected = {x: framebuffer.width * 0.25, y: framebuffer.height * 0.75};
  assert.ok(Math.abs(seen.x - expected.x) <= 1 && Math.abs(seen.y - expected.y) <= 1,
            `last press at ${seen.x},${seen.y} in framebuffer pixels, expected ${expected.x},` +
            `${expected.y}`);
  assert.equal(seen.keyPresses, seenBefore.keyPresses + 1);
  assert.ok(after.frame > before.frame, `frames ${before.frame} -> ${after.frame}`);
  assert.equal(typeof after.scene, 'string');
  // The page must not have scrolled or zoomed under the taps.
  const view = await page.evaluate(() => ({x: window.scrollX, y: window.scrollY,
                                           zoom: window.visualViewport.scale}));
  assert.deepEqual(view, {x: 0, y: 0, zoom: 1});
});

test('in a run, taps on the on-screen buttons land on the exact element', async () => {
  const run = await context.newPage();
  const runProblems = support.recordProblems(run);
  await run.goto(`${server.url}?start-scene=Game&seed=7`);
  await support.waitForGame(run);
  // The buttons take taps once the run is under way (the opening cutscene hides them).
  await run.waitForFunction(() => window.game.state().state === 'Play', null, {timeout: 20000});
  const box = await canvasBox(run);
  const perPixel = box.width / box.framebuffer.width;
  for (const name of ['Jump', 'Attack', 'Guard']) {
    const rect = await run.evaluate((element) => window.game.element(element), name);
    assert.ok(rect && rect.width > 0, `${name}: ${JSON.stringify(rect)}`);
    // The buttons sit at the bottom edge, above the safe area.
    assert.ok(rect.y + rect.height <= box.framebuffer.height &&
              rect.y > box.framebuffer.height * 0.75, `${name} at ${JSON.stringify(rect)}`);
    const before = await run.evaluate(() => window.game.host().presses);
    await run.touchscreen.tap(box.left + (rect.x + rect.width / 2) * perPixel,
                              box.top + (rect.y + rect.height / 2) * perPixel);
    await run.waitForFunction((count) => window.game.host().presses > count, before);
    const seen = await run.evaluate(() => window.game.host());
    const hit = await run.evaluate((at) => window.game.elementAt(at.x, at.y), seen);
    assert.equal(hit, name, `a tap at the middle of ${name} reached ${hit} (${seen.x},${seen.y})`);
  }
  await run.screenshot({path: path.join(support.OUT, '02-phone-run.png')});
  await run.close();
  assert.deepEqual(runProblems, []);
});

test('sound starts with the first tap and is fed from the mixer', async () => {
  await page.waitForFunction(() => {
    const audio = window.Module.tilerunAudio;
    return audio && audio.context && audio.context.state === 'running' && audio.next > 0;
  }, null, {timeout: 10000});
});

/// Tells the page it is hidden (or shown), as a switch to another tab or app would.
function setHidden(hidden) {
  return page.evaluate((value) => {
    Object.defineProperty(document, 'hidden', {value, configurable: true});
    Object.defineProperty(document, 'visibilityState',
                          {value: value ? 'hidden' : 'visible', configurable: true});
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

test('hiding the page suspends the game and showing it resumes it', async () => {
  await setHidden(true);
  assert.equal((await page.evaluate(() => window.game.host())).suspended, true);
  await setHidden(false);
  assert.equal((await page.evaluate(() => window.game.host())).suspended, false);
  await page.evaluate(() => window.dispatchEvent(new PageTransitionEvent('pagehide')));
  assert.equal((await page.evaluate(() => window.game.host())).suspended, true);
  await setHidden(false);
  assert.equal((await page.evaluate(() => window.game.host())).suspended, false);
});

test('a hidden page runs no frames, mixes no sound and paints nothing', async () => {
  // Sound runs by now: its next buffer is scheduled ahead of the audio clock.
  const audio = () => page.evaluate(() => {
    const sound = window.Module.tilerunAudio;
    return {next: sound.next, state: sound.context.state};
  });
  await framesAfter(3);
  assert.equal((await audio()).state, 'running');
  await setHidden(true);
  const before = await page.evaluate(() => ({frames: window.game.frames,
                                             presents: window.game.host().presents}));
  const soundBefore = await audio();
  // The browser still calls the loop here (the page is hidden only to the game): it must do
  // nothing with the calls.
  await page.waitForTimeout(600);
  const after = await page.evaluate(() => ({frames: window.game.frames,
                                            presents: window.game.host().presents}));
  const soundAfter = await audio();
  await setHidden(false);
  assert.deepEqual(after, before, 'no frame ran and nothing was put on the canvas');
  assert.equal(soundAfter.next, soundBefore.next, 'no sound was mixed or scheduled');
  assert.equal(soundAfter.state, 'suspended');
  await framesAfter(3);
  await page.waitForFunction(() => window.Module.tilerunAudio.context.state === 'running');
});

test('saved data survives a reload', async () => {
  const token = `web-${Date.now()}`;
  assert.equal(await page.evaluate((value) => window.game.setPreference('WebCheck', value), token),
               true);
  // The write itself must reach IndexedDB, without the page asking: read the database directly.
  const deadline = Date.now() + 10000;
  let stored = null;
  while (Date.now() < deadline) {
    stored = await support.storedDataFile(page, 'prefs.json');
    if (stored !== null && stored.includes(token)) break;
    await page.waitForTimeout(100);
  }
  assert.ok(stored !== null && stored.includes(token), `prefs.json in IndexedDB: ${stored}`);
  const filesBefore = await page.evaluate(() => window.game.dataFiles());
  assert.ok(filesBefore.includes('prefs.json'), `data files: ${filesBefore}`);
  // The game's own save record, where the game has one: a lost save would start afresh.
  const saveBefore = (await page.evaluate(() => window.game.state())).save;
  await page.evaluate(() => window.game.flush());

  await page.reload();
  await support.waitForGame(page);
  assert.equal(await page.evaluate(() => window.game.preference('WebCheck')), token);
  if (saveBefore && saveBefore.firstLaunchDate) {
    const saveAfter = (await page.evaluate(() => window.game.state())).save;
    assert.equal(saveAfter.firstLaunchDate, saveBefore.firstLaunchDate, 'the save was kept');
  }
  const filesAfter = await page.evaluate(() => window.game.dataFiles());
  for (const name of filesBefore) {
    if (name.includes('.tmp')) continue;
    assert.ok(filesAfter.includes(name), `${name} is still there after the reload`);
  }
  await shot('03-reloaded');
});

test('starts offline after the first visit', async () => {
  await page.evaluate(() => navigator.serviceWorker.ready);
  await context.setOffline(true);
  try {
    await page.reload();
    await support.waitForGame(page);
    await framesAfter(3);
    await shot('04-offline');
  } finally {
    await context.setOffline(false);
  }
});

const MISSING_FEATURES = [
  {name: 'WebAssembly', remove: () => { delete window.WebAssembly; }, text: /WebAssembly/},
  {name: 'WebAssembly SIMD', remove: () => { WebAssembly.validate = () => false; }, text: /SIMD/},
  // Only the exception-handling probe fails: it is the one module with a catch_all (0x19).
  {name: 'WebAssembly exceptions', text: /exception handling/, remove: () => {
    const validate = WebAssembly.validate;
    WebAssembly.validate = (bytes) => !new Uint8Array(bytes).includes(0x19) && validate(bytes);
  }},
];
for (const missing of MISSING_FEATURES) {
  test(`a browser without ${missing.name} gets a clear message`, async () => {
    const plain = await context.newPage();
    const plainProblems = support.recordProblems(plain);
    await plain.addInitScript(missing.remove);
    await plain.goto(server.url);
    const message = plain.locator('#message');
    await message.waitFor({state: 'visible'});
    assert.match(await message.innerText(), missing.text);
    const file = `05-no-${missing.name.toLowerCase().replace(/ /g, '-')}.png`;
    await plain.screenshot({path: path.join(support.OUT, file)});
    await plain.close();
    assert.deepEqual(plainProblems, []);
  });
}

test('a start the game refuses is reported on the page', async () => {
  const refused = await context.newPage();
  await refused.goto(`${server.url}?start-scene=NoSuchScene`);
  const message = refused.locator('#message');
  await message.waitFor({state: 'visible'});
  assert.match(await message.innerText(), /NoSuchScene/);
  await refused.close();
});

test('interface elements are tapped and found by name', async () => {
  const gallery = await context.newPage();
  const galleryProblems = support.recordProblems(gallery);
  await gallery.goto(`${server.url}?start-scene=WidgetGallery&seed=3&mute`);
  await support.waitForGame(gallery);
  const box = await gallery.evaluate(() => window.game.element('Buttons/Play'));
  assert.ok(box && box.width > 0 && box.height > 0, `Play at ${JSON.stringify(box)}`);
  assert.equal(await gallery.evaluate(() => window.game.element('Nothing')), null);
  const error = await gallery.evaluate(() => {
    try {
      window.game.tap('NoSuchButton');
      return '';
    } catch (e) {
      return e.message;
    }
  });
  assert.match(error, /no interface element 'NoSuchButton'/);

  const before = await gallery.evaluate(() => window.game.host().presses);
  await gallery.evaluate(() => window.game.tap('Buttons/Play'));
  await gallery.waitForFunction((count) => window.game.host().presses > count, before);
  const seen = await gallery.evaluate(() => window.game.host());
  assert.ok(Math.abs(seen.x - (box.x + box.width / 2)) <= 1, `tapped at x ${seen.x}`);
  assert.ok(Math.abs(seen.y - (box.y + box.height / 2)) <= 1, `tapped at y ${seen.y}`);
  await gallery.close();
  assert.deepEqual(galleryProblems, []);
});

test('the back gesture closes a menu page', async () => {
  const menu = await context.newPage();
  const menuProblems = support.recordProblems(menu);
  await menu.goto(`${server.url}?start-scene=Menu&seed=3&mute`);
  await support.waitForGame(menu);
  const stack = () => menu.evaluate(() => window.game.state().menu.stack);
  await menu.waitForFunction(() => {
    const m = window.game.state().menu;
    return m && m.stack.length === 1 && window.game.element('GearButton') !== null;
  });
  // Past the landscape's intro and the home page's fade-in, when its buttons take taps.
  const shown = await menu.evaluate(() => window.game.frames);
  await menu.waitForFunction((target) => window.game.frames >= target, shown + 90);
  // A real tap, so the page sees the pointer come up as a player's would.
  const canvas = menu.locator('canvas');
  const box = await canvas.boundingBox();
  const button = await menu.evaluate(() => window.game.element('GearButton'));
  const size = await menu.evaluate(() => {
    const c = document.querySelector('canvas');
    return {width: c.width, height: c.height};
  });
  await canvas.tap({position: {x: (button.x + button.width / 2) * box.width / size.width,
                               y: (button.y + button.height / 2) * box.height / size.height}});
  await menu.waitForFunction(() => window.game.state().menu.stack.length === 2);
  await menu.waitForFunction(() => history.state && history.state.tilerunBack === true);
  await menu.evaluate(() => history.back());
  await menu.waitForFunction(() => window.game.state().menu.stack.length === 1);
  assert.deepEqual(await stack(), ['HomePage']);
  await menu.close();
  assert.deepEqual(menuProblems, []);
});

test('a same-frame tap on JUMP jumps', async () => {
  const run = await context.newPage();
  const runProblems = support.recordProblems(run);
  await run.goto(`${server.url}?start-scene=Game&seed=3&mute`);
  await support.waitForGame(run);
  await run.waitForFunction(() => window.game.state().state === 'Play', null, {timeout: 30000});
  const box = await run.evaluate(() => window.game.element('Jump'));
  assert.ok(box && box.width > 0, `Jump at ${JSON.stringify(box)}`);
  const before = await run.evaluate(() => window.game.state());
  // Both touches in one task: the game's next frame sees the press and the release together,
  // as on a phone whose finger is quicker than a frame.
  await run.evaluate((jump) => {
    const canvas = document.getElementById('canvas');
    const rect = canvas.getBoundingClientRect();
    // The framebuffer is as tall as the phone's shape asks (canvas.height), 360 wide.
    const clientX = rect.left + (jump.x + jump.width / 2) * rect.width / canvas.width;
    const clientY = rect.top + (jump.y + jump.height / 2) * rect.height / canvas.height;
    const touch = new Touch({identifier: 7, target: canvas, clientX, clientY});
    const options = (touches) => ({touches, targetTouches: touches, changedTouches: [touch],
                                   bubbles: true, cancelable: true});
    canvas.dispatchEvent(new TouchEvent('touchstart', options([touch])));
    canvas.dispatchEvent(new TouchEvent('touchend', options([])));
  }, box);
  await run.waitForFunction((step) => window.game.state().step > step, before.step,
                            {timeout: 10000});
  await run.screenshot({path: path.join(support.OUT, '05-same-frame-jump.png')});
  const after = await run.evaluate(() => window.game.state());
  assert.equal(after.step, before.step + 1, `steps ${before.step} -> ${after.step}`);
  await run.close();
  assert.deepEqual(runProblems, []);
});

test('the settings switches work by touch and survive a reload', async () => {
  const menu = await context.newPage();
  const menuProblems = support.recordProblems(menu);
  await menu.goto(`${server.url}?start-scene=Menu&seed=4&mute`);
  await support.waitForGame(menu);
  // A real tap on a named element, once the page holding it has settled.
  const touch = async (name) => {
    await menu.waitForFunction((n) => window.game.element(n) !== null, name);
    const settled = await menu.evaluate(() => window.game.frames);
    await menu.waitForFunction((target) => window.game.frames >= target, settled + 60);
    const canvas = menu.locator('canvas');
    const box = await canvas.boundingBox();
    const element = await menu.evaluate((n) => window.game.element(n), name);
    const size = await menu.evaluate(() => {
      const c = document.querySelector('canvas');
      return {width: c.width, height: c.height};
    });
    await canvas.tap({position: {x: (element.x + element.width / 2) * box.width / size.width,
                                 y: (element.y + element.height / 2) * box.height / size.height}});
  };
  await menu.waitForFunction(() => window.game.state().menu !== undefined);
  await touch('SettingsButton');
  await menu.waitForFunction(() => window.game.state().menu.page === 'SettingsPage');
  await touch('SettingsPage/Sheet/Body/Music/Switch');
  await touch('SettingsPage/Sheet/Body/Effects/Switch');
  await touch('SettingsPage/Sheet/Body/Layout/Choices/LayoutReversed');
  await touch('SettingsPage/Sheet/Body/ReduceMotion/Switch');

  // The battery saver: 30 frames a second from the next frame on, stored at once.
  const rate = async () => {
    const start = await menu.evaluate(() => [window.game.frames, performance.now()]);
    await menu.waitForTimeout(1500);
    const end = await menu.evaluate(() => [window.game.frames, performance.now()]);
    return (end[0] - start[0]) * 1000 / (end[1] - start[1]);
  };
  const usual = await rate();
  await touch('SettingsPage/Sheet/Body/BatterySaver/Switch');
  const saving = await rate();
  assert.ok(saving <= 34 && saving >= 10, `${saving.toFixed(1)} frames a second with the saver`);
  assert.ok(usual > 40, `${usual.toFixed(1)} frames a second without it`);
  console.log(`# ${usual.toFixed(1)} frames a second, ${saving.toFixed(1)} with the battery saver`);

  const expected = {MusicVolume: 0, EffectsVolume: 0, EnvironmentVolume: 0,
                    ButtonLayoutDirection: 1, ReduceMotion: 1, FrameRate: 30};
  const stored = async () => {
    const text = await support.storedDataFile(menu, 'prefs.json');
    return text ? JSON.parse(text) : {};
  };
  for (let i = 0; i < 50; ++i) {
    const prefs = await stored();
    if (Object.entries(expected).every(([key, value]) => prefs[key] === value)) break;
    await menu.waitForTimeout(100);
  }
  const prefs = await stored();
  for (const [key, value] of Object.entries(expected)) {
    assert.equal(prefs[key], value, `${key} in ${JSON.stringify(prefs)}`);
  }
  await menu.screenshot({path: path.join(support.OUT, 'settings.png')});

  await menu.reload();
  await support.waitForGame(menu);
  await menu.waitForFunction(() => window.game.state().audio !== undefined);
  // Music stays off after the reload: the menu starts no track.
  const audio = await menu.evaluate(() => window.game.state().audio);
  assert.equal(audio.music, '');
  const again = await stored();
  for (const [key, value] of Object.entries(expected)) {
    assert.equal(again[key], value, `${key} after the reload`);
  }
  const reloaded = await rate();
  assert.ok(reloaded <= 34, `${reloaded.toFixed(1)} frames a second after the reload`);
  // The later tests play at the usual rate.
  await touch('SettingsButton');
  await menu.waitForFunction(() => window.game.state().menu.page === 'SettingsPage');
  await touch('SettingsPage/Sheet/Body/BatterySaver/Switch');
  for (let i = 0; i < 50 && (await stored()).FrameRate !== 60; ++i) await menu.waitForTimeout(100);
  assert.equal((await stored()).FrameRate, 60);
  await menu.close();
  assert.deepEqual(menuProblems, []);
});

/// A plain HTTP GET with the given request headers: {status, headers, bytes}.
function get(url, headers) {
  return new Promise((resolve, reject) => {
    http.get(url, {headers}, (response) => {
      const chunks = [];
      response.on('data', (chunk) => chunks.push(chunk));
      response.on('end', () => resolve({status: response.statusCode, headers: response.headers,
                                        bytes: Buffer.concat(chunks)}));
    }).on('error', reject);
  });
}

test('the site is served precompressed, with its types and cache headers', async () => {
  const raw = fs.readFileSync(path.join(support.SITE, 'tilerun.wasm'));
  const cases = [
    {accept: 'br, gzip', encoding: 'br', decode: zlib.brotliDecompressSync},
    {accept: 'gzip', encoding: 'gzip', decode: zlib.gunzipSync},
    {accept: 'br;q=0, gzip', encoding: 'gzip', decode: zlib.gunzipSync},
    {accept: '', encoding: undefined, decode: (bytes) => bytes},
  ];
  for (const c of cases) {
    const reply = await get(`${server.url}tilerun.wasm`, {'accept-encoding': c.accept});
    assert.equal(reply.status, 200);
    assert.equal(reply.headers['content-type'], 'application/wasm');
    assert.equal(reply.headers['content-encoding'], c.encoding, `accepting '${c.accept}'`);
    assert.equal(reply.headers.vary, 'Accept-Encoding');
    assert.equal(Number(reply.headers['content-length']), reply.bytes.length);
    assert.ok(c.decode(reply.bytes).equals(raw), `the ${c.encoding || 'plain'} copy is the file`);
    if (c.encoding) assert.ok(reply.bytes.length < raw.length * 0.6, `${reply.bytes.length} bytes`);
  }
  const page = await get(server.url, {'accept-encoding': 'br'});
  assert.equal(page.headers['content-type'], 'text/html; charset=utf-8');
  assert.equal(page.headers['cache-control'], 'no-cache');
  // Unchanged files cost a revalidation only.
  const again = await get(server.url, {'accept-encoding': 'br', 'if-none-match': page.headers.etag});
  assert.equal(again.status, 304);
  assert.equal(again.bytes.length, 0);
  // The compressed copies are not files of their own, and nothing outside the site is served.
  assert.equal((await get(`${server.url}tilerun.wasm.br`, {})).status, 403);
  const outside = (await get(`${server.url}..%2f..%2fetc%2fpasswd`, {})).status;
  assert.ok(outside === 403 || outside === 404, `a path out of the site gets ${outside}`);
});

test('a run ends, continues by an advertisement, pauses and resumes, all by touch', async () => {
  const run = await context.newPage();
  const runProblems = support.recordProblems(run);
  await run.goto(`${server.url}?start-scene=Game&seed=7&mute&ads=fill`);
  await support.waitForGame(run);
  const state = () => run.evaluate(() => window.game.state());
  // Touches the middle of a named element, as a finger would; false when it is not shown.
  const touch = async (name) => {
    const rect = await run.evaluate((element) => window.game.element(element), name);
    if (!rect) return false;
    const box = await canvasBox(run);
    const perPixel = box.width / box.framebuffer.width;
    await run.touchscreen.tap(box.left + (rect.x + rect.width / 2) * perPixel,
                              box.top + (rect.y + rect.height / 2) * perPixel);
    return true;
  };
  // Touches until `done` holds (a panel's buttons answer once its reveal has played), giving
  // each touch a second to take effect so that a toggle is never touched twice.
  const touchUntil = async (name, done) => {
    for (let i = 0; i < 20; ++i) {
      if (await touch(name)) {
        try {
          await run.waitForFunction(done, null, {timeout: 1000});
          return;
        } catch (error) {
          // not yet: touch again
        }
      } else {
        await run.waitForTimeout(250);
      }
    }
    throw new Error(`touching ${name} never took effect`);
  };

  // Standing still, the troll catches the character.
  await run.waitForFunction(() => window.game.state().state === 'GameOver', null,
                            {timeout: 30000});
  await run.waitForTimeout(1500);
  await run.screenshot({path: path.join(support.OUT, '06-game-over.png')});
  await touchUntil('AdContinueButton', () => window.game.element('TestAdCloseButton') !== null);
  await run.screenshot({path: path.join(support.OUT, '07-test-advertisement.png')});
  // Watched to its end, the close button collects the reward: the continue.
  await run.waitForTimeout(5500);
  assert.ok(await touch('TestAdCloseButton'));
  await run.waitForFunction(() => window.game.state().state === 'Play', null, {timeout: 10000});
  let now = await state();
  assert.equal(now.continuesUsed, 1);
  assert.equal(now.health, now.maxHealth);

  await touchUntil('HUD/Pause', () => window.game.state().state === 'Pause');
  await run.screenshot({path: path.join(support.OUT, '08-paused.png')});
  const frozen = (await state()).player.x;
  // A still screen is not painted again: frames run, nothing is put on the canvas.
  await run.evaluate(() => {
    window.tilerunPuts = 0;
    const put = CanvasRenderingContext2D.prototype.putImageData;
    CanvasRenderingContext2D.prototype.putImageData = function (...args) {
      window.tilerunPuts++;
      return put.apply(this, args);
    };
  });
  const painted = () => run.evaluate(() => ({frames: window.game.frames,
                                             puts: window.tilerunPuts}));
  const settled = await painted();
  // Past the panel's fade-in.
  await run.waitForFunction((target) => window.game.frames >= target, settled.frames + 60);
  const still = await painted();
  await run.waitForTimeout(500);
  const stillAfter = await painted();
  assert.equal((await state()).player.x, frozen, 'nothing moves while paused');
  assert.ok(stillAfter.frames >= still.frames + 10, `frames ${still.frames}-${stillAfter.frames}`);
  assert.equal(stillAfter.puts, still.puts,
               `canvas puts over ${stillAfter.frames - still.frames} still frames`);
  await touchUntil('ResumeButton', () => window.game.state().state === 'Play');
  await run.waitForFunction((target) => window.game.frames >= target, stillAfter.frames + 10);
  assert.ok((await painted()).puts > stillAfter.puts, 'the run is painted again');
  now = await state();
  assert.equal(now.continuesUsed, 1);
  await run.close();
  assert.deepEqual(runProblems, []);
});

test('a blade bought and equipped by touch is still there after a reload', async () => {
  // A context of its own: a game running on another page of the same site would copy its own
  // save over the one written here whenever it syncs its storage.
  const shopContext = await support.newPhoneContext(browser);
  const first = await shopContext.newPage();
  const firstProblems = support.recordProblems(first);
  const game = `${server.url}?start-scene=Menu&seed=5&mute`;
  await first.goto(game);
  await support.waitForGame(first);
  await first.waitForFunction(() => window.game.state().save !== undefined);
  await first.evaluate(() => window.game.flush());
  let text = null;
  for (let i = 0; i < 50 && text === null; ++i) {
    text = await support.storedDataFile(first, 'game.dat');
    if (text === null) await first.waitForTimeout(100);
  }
  assert.ok(text !== null, 'game.dat in IndexedDB');
  await first.close();
  assert.deepEqual(firstProblems, []);
  const record = JSON.parse(text);
  record.totalCoins = 1000;
  record.menuShown = true;
  // The save is replaced while no game runs, from a page of the site's own that is no game, so
  // that no sync of the game's can overwrite it.
  const writer = await shopContext.newPage();
  await writer.goto(`${server.url}style.css`);
  await support.writeDataFile(writer, 'game.dat', JSON.stringify(record));
  await writer.close();
  const shop = await shopContext.newPage();
  const shopProblems = support.recordProblems(shop);
  await shop.goto(game);
  await support.waitForGame(shop);
  await shop.waitForFunction(() => window.game.state().save &&
                             window.game.state().save.totalCoins === 1000);

  const touch = async (name) => {
    await shop.waitForFunction((n) => window.game.element(n) !== null, name);
    const settled = await shop.evaluate(() => window.game.frames);
    await shop.waitForFunction((target) => window.game.frames >= target, settled + 60);
    const canvas = shop.locator('canvas');
    const box = await canvas.boundingBox();
    const element = await shop.evaluate((n) => window.game.element(n), name);
    const size = await shop.evaluate(() => {
      const c = document.querySelector('canvas');
      return {width: c.width, height: c.height};
    });
    await canvas.tap({position: {x: (element.x + element.width / 2) * box.width / size.width,
                                 y: (element.y + element.height / 2) * box.height / size.height}});
  };
  await touch('ShopButton');
  await shop.waitForFunction(() => window.game.state().menu.page === 'ShopPage');
  await touch('ShopItem-bronzeblade/BuyButton');
  await shop.waitForFunction(() => window.game.state().menu.popup === 'Bronze Blade');
  await touch('PrimaryButton');
  await shop.waitForFunction(() => window.game.state().save.totalCoins === 750);
  await shop.screenshot({path: path.join(support.OUT, 'shop.png')});
  await touch('BackButton');
  await touch('GearButton');
  await shop.waitForFunction(() => window.game.state().menu.page === 'GearPage');
  await touch('EquipItem-bronzeblade');
  await shop.waitForFunction(() => window.game.state().save.equippedWeapon === 'bronzeblade');
  await shop.screenshot({path: path.join(support.OUT, 'gear.png')});
  await shop.evaluate(() => window.game.flush());

  await shop.reload();
  await support.waitForGame(shop);
  await shop.waitForFunction(() => window.game.state().save !== undefined);
  const save = await shop.evaluate(() => window.game.state().save);
  assert.equal(save.totalCoins, 750);
  assert.deepEqual(save.purchasedItems, [{Id: 'bronzeblade', quantity: 1}]);
  assert.equal(save.equippedWeapon, 'bronzeblade');
  await shopContext.close();
  assert.deepEqual(shopProblems, []);
});

test('no page or console errors', () => {
  assert.deepEqual(problems, []);
});
