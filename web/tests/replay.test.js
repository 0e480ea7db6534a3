// Replays depend on the browser computing what the native build computes: the same seed, frame
// count and fixed step must give the very same tiles (heights included) in both, so that
// floating-point drift between the two builds shows up here first.
'use strict';
const assert = require('assert/strict');
const {execFileSync} = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const {after, before, test} = require('node:test');
const support = require('./browser_support');

const NATIVE = process.env.TILERUN_NATIVE ||
               path.join(support.ROOT, 'build', 'release', 'app', 'tilerun');
const FRAMES = 600;
const SEED = 7;

const session = support.sharedSession({before, after});

/// The state file of a headless native run of the Game scene with the bot playing.
function nativeState() {
  const dataDir = fs.mkdtempSync(path.join(os.tmpdir(), 'tilerun-replay-'));
  try {
    const stateFile = path.join(dataDir, 'state.json');
    execFileSync(NATIVE, ['--headless', '--autoplay', '--seed', String(SEED), '--frames',
                          String(FRAMES), '--start-scene', 'Game', '--data-dir', dataDir,
                          '--state-json', stateFile], {stdio: 'ignore'});
    return JSON.parse(fs.readFileSync(stateFile, 'utf8'));
  } finally {
    fs.rmSync(dataDir, {recursive: true, force: true});
  }
}

/// Plays the replay in a fresh context (a fresh data folder, like the native run's), after
/// `prepare(page)` has had its way with the stored preferences.
async function replay(native, prepare) {
  const context = await support.newPhoneContext(session.browser);
  try {
    const page = await context.newPage();
    const problems = support.recordProblems(page);
    if (prepare) await prepare(page);
    await page.goto(`${session.server.url}?start-scene=Game&seed=${SEED}&mute&autoplay&fixed-step` +
                    `&frames=${FRAMES}`);
    await support.waitForGame(page);
    await page.waitForFunction((count) => window.game.frames >= count, FRAMES, {timeout: 60000});
    const web = await page.evaluate(() => window.game.state());
    assert.equal(web.frame, native.frame, 'both ran the same frames');
    assert.ok(Array.isArray(native.tiles) && native.tiles.length > 0, 'the native run has tiles');
    assert.ok(native.step > 0, `the bot moved on (step ${native.step})`);
    assert.deepEqual(web.tiles, native.tiles);
    assert.equal(web.step, native.step);
    assert.equal(web.score, native.score);
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
  }
}

test('a seed gives the same tiles in the browser as in the native build', async (t) => {
  if (!fs.existsSync(NATIVE)) {
    t.skip(`no native release build at ${NATIVE} (./run test builds it first)`);
    return;
  }
  await replay(nativeState());
});

test('the battery saver changes nothing in a replay', async (t) => {
  if (!fs.existsSync(NATIVE)) {
    t.skip(`no native release build at ${NATIVE} (./run test builds it first)`);
    return;
  }
  await replay(nativeState(), async (page) => {
    await page.goto(`${session.server.url}?start-scene=Menu&mute`);
    await support.waitForGame(page);
    assert.equal(await page.evaluate(() => window.game.setPreference('FrameRate', 30)), true);
    await page.evaluate(() => window.game.flush());
  });
});

// The browser build's own compiler flags and its C library stand-ins (SIMD, bulk memory, the
// wide fill) must not change a pixel: frame N of a run is the picture the native build's
// --screenshot writes for the same run on the same screen. The world mid-run, a run's start,
// and the menu's interface.
const PICTURES = [
  {scene: 'Game', seed: 7, frames: 600, autoplay: true},
  {scene: 'Game', seed: 42, frames: 90, autoplay: true},
  {scene: 'Menu', seed: 1, frames: 200, autoplay: false},
];

for (const {scene, seed, frames, autoplay} of PICTURES) {
  test(`frame ${frames} of ${scene} (seed ${seed}) has the native build's pixels`, async (t) => {
    if (!fs.existsSync(NATIVE)) {
      t.skip(`no native release build at ${NATIVE} (./run test builds it first)`);
      return;
    }
    const context = await support.newPhoneContext(session.browser);
    const dataDir = fs.mkdtempSync(path.join(os.tmpdir(), 'tilerun-pixels-'));
    try {
      const page = await context.newPage();
      const problems = support.recordProblems(page);
      await page.goto(`${session.server.url}?start-scene=${scene}&seed=${seed}&mute&fixed-step` +
                      `${autoplay ? '&autoplay' : ''}&frames=${frames}`);
      await support.waitForGame(page);
      await page.waitForFunction((count) => window.game.frames >= count, frames,
                                 {timeout: 60000});
      const web = await page.evaluate(() => window.game.picture());
      const screen = await page.evaluate(() => {
        const ratio = window.devicePixelRatio || 1;
        return `${Math.round(window.innerWidth * ratio)}x${Math.round(window.innerHeight * ratio)}`;
      });
      const shot = path.join(dataDir, 'native.png');
      execFileSync(NATIVE, ['--headless', '--mute', '--seed', String(seed), '--frames',
                            String(frames), '--start-scene', scene, '--screen', screen,
                            '--data-dir', dataDir, '--screenshot', shot,
                            ...(autoplay ? ['--autoplay'] : [])], {stdio: 'ignore'});
      const native = support.readRgbaPng(shot);
      assert.deepEqual([web.width, web.height], [native.width, native.height], 'picture size');
      const pixels = Buffer.from(web.rgba, 'base64');
      assert.equal(pixels.length, native.rgba.length);
      if (!pixels.equals(native.rgba)) {
        let differ = 0;
        let first = -1;
        for (let at = 0; at < pixels.length; at += 4) {
          if (pixels.readUInt32BE(at) !== native.rgba.readUInt32BE(at)) {
            differ++;
            if (first < 0) first = at;
          }
        }
        const x = (first / 4) % web.width;
        const y = Math.floor(first / 4 / web.width);
        const hex = (buffer) => buffer.readUInt32BE(first).toString(16).padStart(8, '0');
        assert.fail(`${differ} pixels differ; the first at ${x},${y}: browser ${hex(pixels)}, ` +
                    `native ${hex(native.rgba)} (RGBA)`);
      }
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
      fs.rmSync(dataDir, {recursive: true, force: true});
    }
  });
}
