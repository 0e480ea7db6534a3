// Benchmark-style figure: the web build's cost per frame against the native release build, frame
// for frame on the same run, as a ratio. The page plays the Game scene with the bot at the fixed
// 1/60 s step, so its frame N is the native headless frame N of the same seed, drawn on the same
// screen. The browser runs batches of frames back to back (window.game.measureBatches), every
// other batch also putting each frame on the canvas (the browser's whole frame); the native
// build's --frame-stats gives the same frames' update and render. Each side's figure is the
// median over the batches, after a warm-up that lets the browser's optimising compiler take over
// the hot code. Five rounds, each with a fresh page and its own native run; each side keeps its
// quickest round.
// Usage: node frame_cost.js NATIVE_BINARY   (writes build/web/test-output/frame-cost.txt)
'use strict';
const {execFileSync} = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const support = require('./browser_support');

const SCENE = process.env.TILERUN_COST_SCENE || 'Game';
const SEED = 1;
// The page's clock ticks in tenths of a millisecond (no cross-origin isolation): over a batch of
// 120 frames that is under a microsecond a frame, where 30 frames left steps of 3.3 us, a twentieth
// of a native frame, in every figure.
const PER_BATCH = 120;
const BATCHES = 40;
const WARM_UP_BATCHES = 5;
const ROUNDS = 5;
// The browser's whole frame, putImageData included, may cost this many native frames.
const BUDGET = 3;

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = sorted.length >> 1;
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
}

/// Milliseconds per frame (update and render) of each batch of a headless native run.
function nativeBatches(binary, screen, firstFrame) {
  const dataDir = fs.mkdtempSync(path.join(os.tmpdir(), 'tilerun-cost-'));
  try {
    const statsFile = path.join(dataDir, 'frames.json');
    execFileSync(binary, ['--headless', '--autoplay', '--start-scene', SCENE, '--seed',
                          String(SEED), '--screen', screen, '--frames',
                          String(firstFrame + BATCHES * PER_BATCH), '--data-dir', dataDir,
                          '--frame-stats', statsFile], {stdio: 'ignore'});
    const frames = JSON.parse(fs.readFileSync(statsFile, 'utf8')).frames;
    const batches = [];
    for (let batch = 0; batch < BATCHES; batch++) {
      let sum = 0;
      for (let i = 0; i < PER_BATCH; i++) {
        const [update, render] = frames[firstFrame + batch * PER_BATCH + i];
        sum += update + render;
      }
      batches.push(sum / PER_BATCH);
    }
    return batches;
  } finally {
    fs.rmSync(dataDir, {recursive: true, force: true});
  }
}

/// One round: a fresh page measures its batches, then the native build runs the same frames.
async function measureRound(browser, server, binary) {
  const context = await support.newPhoneContext(browser);
  try {
    const page = await context.newPage();
    const problems = support.recordProblems(page);
    await page.goto(`${server.url}?start-scene=${encodeURIComponent(SCENE)}&seed=${SEED}` +
                    '&mute&autoplay&fixed-step');
    await support.waitForGame(page);
    const screen = await page.evaluate(() => {
      const ratio = window.devicePixelRatio || 1;
      return `${Math.round(window.innerWidth * ratio)}x${Math.round(window.innerHeight * ratio)}`;
    });
    const measure = (batches) => page.evaluate(
        (args) => window.game.measureBatches(args[0], args[1]), [batches, PER_BATCH]);
    await measure(WARM_UP_BATCHES);
    // Hot functions are recompiled in the background; give that time to finish.
    await page.waitForTimeout(1000);
    const web = await measure(BATCHES);
    const scene = await page.evaluate(() => window.game.state().scene);
    if (problems.length) throw new Error(problems.join('\n'));
    const native = nativeBatches(binary, screen, web.firstFrame);
    // Batch 2k ran without presenting, 2k + 1 with: each is set against the same native frames.
    const round = {
      scene, screen, firstFrame: web.firstFrame,
      plain: median(web.plain), shown: median(web.shown),
      nativePlain: median(native.filter((_, i) => i % 2 === 0)),
      nativeShown: median(native.filter((_, i) => i % 2 === 1)),
    };
    round.ratio = round.plain / round.nativePlain;
    round.shownRatio = round.shown / round.nativeShown;
    return round;
  } finally {
    await context.close();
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
    // Each round sets the browser against the native build within seconds of each other. A
    // busy machine only ever slows a side down, so each side's figure is its quickest round.
    const rounds = [];
    for (let i = 0; i < ROUNDS; i++) rounds.push(await measureRound(browser, server, binary));
    const best = (key) => Math.min(...rounds.map((round) => round[key]));
    const plain = best('plain');
    const shown = best('shown');
    const nativePlain = best('nativePlain');
    const nativeShown = best('nativeShown');
    const ratio = plain / nativePlain;
    const shownRatio = shown / nativeShown;
    const first = rounds[0];
    const ms = (value) => value.toFixed(3);
    const text = `scene ${first.scene} (${first.screen}, ${BATCHES * PER_BATCH} frames from ` +
                 `${first.firstFrame}): web ${ms(plain)} ms/frame, with putImageData ` +
                 `${ms(shown)} ms/frame, native ${ms(nativePlain)} / ${ms(nativeShown)} ms/frame, ` +
                 `ratio ${ratio.toFixed(2)}x, with putImageData ${shownRatio.toFixed(2)}x ` +
                 `(${shownRatio <= BUDGET ? 'within' : 'over'} the ${BUDGET}x budget; rounds ` +
                 `${rounds.map((r) => r.shownRatio.toFixed(2)).join(' ')}; medians of ` +
                 `${BATCHES / 2} batches of ${PER_BATCH} frames a side; ${os.cpus().length} ` +
                 `cpus, ${os.cpus()[0].model.trim()})\n`;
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
