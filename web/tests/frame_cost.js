// Benchmark-style figure: the web build's cost per frame against the native release build on
// the same scene, as a ratio in one run. Both run frames back to back at the fixed 1/60 s step:
// natively as two headless runs whose difference cancels start-up, in the browser through
// window.game.measureFrames, once without presenting and once with each frame's putImageData
// onto the canvas (the browser's whole frame). Best of several rounds each.
// Usage: node frame_cost.js NATIVE_BINARY   (writes build/web/test-output/frame-cost.txt)
'use strict';
const {execFileSync} = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const support = require('./browser_support');

const SHORT = 600;
const LONG = 3000;
// A scene that stays put and draws and simulates something; the game's first scene otherwise.
const SCENE = process.env.TILERUN_COST_SCENE || 'FallingCrates';
const ROUNDS = 3;
const NATIVE_ROUNDS = 5;
// The browser's whole frame, putImageData included, may cost this many native frames.
const BUDGET = 3;

function nativeRunMs(binary, scene, frames) {
  const dataDir = fs.mkdtempSync(path.join(os.tmpdir(), 'tilerun-cost-'));
  try {
    const start = process.hrtime.bigint();
    execFileSync(binary, ['--headless', '--frames', String(frames), '--start-scene', scene,
                          '--seed', '1', '--data-dir', dataDir], {stdio: 'ignore'});
    return Number(process.hrtime.bigint() - start) / 1e6;
  } finally {
    fs.rmSync(dataDir, {recursive: true, force: true});
  }
}

async function main() {
  const binary = process.argv[2];
  if (!binary) {
    console.error('usage: node frame_cost.js NATIVE_BINARY');
    process.exit(2);
  }
  const server = await support.startServer();
  const browser = await support.launchBrowser();
  try {
    const context = await support.newPhoneContext(browser);
    const page = await context.newPage();
    const problems = support.recordProblems(page);
    await page.goto(`${server.url}?start-scene=${encodeURIComponent(SCENE)}&seed=1`);
    await support.waitForGame(page);
    const scene = await page.evaluate(() => window.game.state().scene);
    await page.evaluate(() => window.game.measureFrames(60, true));
    let web = Infinity;
    let shown = Infinity;
    for (let round = 0; round < ROUNDS; round++) {
      const ms = await page.evaluate((count) => window.game.measureFrames(count), LONG - SHORT);
      web = Math.min(web, ms / (LONG - SHORT));
      // The browser's whole frame: the game's frame and its putImageData onto the canvas.
      const withPresent =
          await page.evaluate((count) => window.game.measureFrames(count, true), LONG - SHORT);
      shown = Math.min(shown, withPresent / (LONG - SHORT));
    }
    if (problems.length) throw new Error(problems.join('\n'));

    // The quickest run of each length is the one least disturbed by the rest of the machine.
    let short = Infinity;
    let long = Infinity;
    for (let round = 0; round < NATIVE_ROUNDS; round++) {
      short = Math.min(short, nativeRunMs(binary, scene, SHORT));
      long = Math.min(long, nativeRunMs(binary, scene, LONG));
    }
    const native = Math.max(1e-3, (long - short) / (LONG - SHORT));
    const ratio = web / native;
    const shownRatio = shown / native;
    const text = `scene ${scene}: web ${web.toFixed(3)} ms/frame, with putImageData ` +
                 `${shown.toFixed(3)} ms/frame, native ${native.toFixed(3)} ms/frame, ratio ` +
                 `${ratio.toFixed(2)}x, with putImageData ${shownRatio.toFixed(2)}x ` +
                 `(${shownRatio <= BUDGET ? 'within' : 'over'} the ${BUDGET}x budget; ` +
                 `${os.cpus().length} cpus, ${os.cpus()[0].model.trim()})\n`;
    fs.mkdirSync(support.OUT, {recursive: true});
    fs.writeFileSync(path.join(support.OUT, 'frame-cost.txt'), text);
    process.stdout.write(`frame cost: ${text}`);
  } finally {
    await browser.close();
    server.stop();
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
