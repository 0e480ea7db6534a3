// A player's first checkpoint, then the menu's guided purchase, all by touch on a phone: a
// finger held on Jump carries the character past the checkpoint, coin continues by touch keep
// the run going, the troll ends it, the highlighted Home leads to the menu, and there each step
// of the guide is touched through its cut-out while touches beside it are held back.
'use strict';
const assert = require('assert/strict');
const path = require('path');
const {after, before, test} = require('node:test');
const support = require('./browser_support');

const session = support.sharedSession({before, after});

const state = (page) => page.evaluate(() => window.game.state());

/// The canvas's box on the page (CSS pixels) and the framebuffer's size.
function canvasBox(page) {
  return page.evaluate(() => {
    const canvas = document.getElementById('canvas');
    const rect = canvas.getBoundingClientRect();
    return {left: rect.left, top: rect.top, perPixel: rect.width / canvas.width,
            width: canvas.width, height: canvas.height};
  });
}

/// Page coordinates of a framebuffer point.
function onPage(box, x, y) {
  return {x: box.left + x * box.perPixel, y: box.top + y * box.perPixel};
}

/// A named element in framebuffer pixels, or null while it is missing or hidden.
async function element(page, name) {
  const rect = await page.evaluate((n) => window.game.element(n), name);
  return rect && rect.width > 0 ? rect : null;
}

/// Touches the middle of a named element as a finger would; false when it is not shown.
async function touch(page, name) {
  const rect = await element(page, name);
  if (!rect) return false;
  const box = await canvasBox(page);
  const at = onPage(box, rect.x + rect.width / 2, rect.y + rect.height / 2);
  await page.touchscreen.tap(at.x, at.y);
  return true;
}

/// Touches until `done` holds (panels answer once their reveal has played), giving each touch
/// a second to take effect so that nothing is touched twice.
async function touchUntil(page, name, done, arg) {
  for (let i = 0; i < 20; ++i) {
    if (await page.evaluate(done, arg)) return;
    if (await touch(page, name)) {
      try {
        await page.waitForFunction(done, arg, {timeout: 1000});
        return;
      } catch (error) {
        // not yet: touch again
      }
    } else {
      await page.waitForTimeout(250);
    }
  }
  throw new Error(`touching ${name} never took effect`);
}

/// A save past the prologue and the tutorial, with `coins` and nothing bought.
async function writeSave(page, coins) {
  await page.goto(`${session.server.url}?start-scene=Menu&mute`);
  await support.waitForGame(page);
  await page.evaluate(() => window.game.flush());
  const text = await support.storedDataFile(page, 'game.dat');
  assert.ok(text !== null, 'game.dat in IndexedDB');
  const record = JSON.parse(text);
  Object.assign(record, {totalCoins: coins, prologueShown: true, tutorialShown: true,
                         menuShown: true});
  await support.writeDataFile(page, 'game.dat', JSON.stringify(record));
}

// One player, one page: the run that meets the checkpoint is what opens the guide, and the
// guide's phase is met only in memory, so the second test goes on where the first stopped.
let context;
let page;
let problems;
const shot = (name) => page.screenshot({path: path.join(support.OUT, `guided-${name}.png`)});
const STARTING_COINS = 100;
const CONTINUE_COST = 20;
const BLADE_COST = 250;

test('a finger held on Jump passes the first checkpoint, and Home leads to the menu', async () => {
  context = await support.newPhoneContext(session.browser);
  page = await context.newPage();
  problems = support.recordProblems(page);
  await writeSave(page, STARTING_COINS);
  await page.goto(`${session.server.url}?start-scene=Game&seed=7&mute`);
  await support.waitForGame(page);
  await page.waitForFunction(() => window.game.state().state === 'Play', null, {timeout: 30000});

  const jump = await element(page, 'Jump');
  const at = onPage(await canvasBox(page), jump.x + jump.width / 2, jump.y + jump.height / 2);
  const finger = await context.newCDPSession(page);
  const press = () => finger.send('Input.dispatchTouchEvent',
                                  {type: 'touchStart', touchPoints: [{x: at.x, y: at.y}]});
  const lift = () => finger.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});

  // Straight on, whatever stands in the way: a fall is paid for with coins, as often as the run
  // allows.
  await press();
  const deadline = Date.now() + 90000;
  let now = await state(page);
  while (!now.audio.played.Checkpoint) {
    assert.ok(Date.now() < deadline, `no checkpoint by step ${now.step}`);
    if (now.state === 'GameOver') {
      await lift();
      assert.ok(now.continuesUsed < 2, `out of continues at step ${now.step}`);
      const used = now.continuesUsed;
      await touchUntil(page, 'ContinueButton', (count) => {
        const after = window.game.state();
        return after.state === 'Play' && after.continuesUsed > count;
      }, used);
      await press();
    }
    await page.waitForTimeout(100);
    now = await state(page);
  }
  const checkpoint = now.tiles.find((tile) => tile.kind === 'checkpoint');
  assert.ok(checkpoint && now.step >= checkpoint.step, `checkpoint passed at step ${now.step}`);
  assert.equal(now.onboarding.phase, 'phase-purchase');
  await lift();
  await shot('1-checkpoint');

  // Standing still, the troll ends the run; Home now shows, highlighted, and leads to the menu.
  await page.waitForFunction(() => window.game.state().state === 'GameOver', null,
                             {timeout: 30000});
  await page.waitForFunction(() => window.game.state().onboarding.homeHighlighted, null,
                             {timeout: 10000});
  await page.waitForTimeout(1000);
  await shot('2-game-over');
  const ended = await state(page);
  await touchUntil(page, 'HomeButton', () => window.game.state().scene === 'Menu');
  const banked = await state(page);
  assert.equal(banked.save.totalCoins,
               STARTING_COINS - CONTINUE_COST * ended.continuesUsed + ended.coins,
               'the run\'s coins are banked, the continues paid');
  assert.ok(banked.save.totalCoins < BLADE_COST, `${banked.save.totalCoins} coins after the run`);
});

/// Waits until guide step `index` is set up over its control: the step is current, the shade
/// is in place, and the page under it has settled.
async function guideStep(index) {
  await page.waitForFunction((k) => {
    const onboarding = window.game.state().onboarding;
    return onboarding && onboarding.step === k;
  }, index, {timeout: 20000});
  const settled = await page.evaluate(() => window.game.frames);
  await page.waitForFunction((target) => window.game.frames >= target, settled + 45);
}

/// Where the shade lets a touch through: the name of the topmost element at the middle of
/// a named one.
async function hitAtMiddleOf(name) {
  const rect = await element(page, name);
  assert.ok(rect, `${name} is shown`);
  return page.evaluate((r) => window.game.elementAt(r.x + r.width / 2, r.y + r.height / 2), rect);
}

function inside(rect, box) {
  return rect.x >= 0 && rect.y >= 0 && rect.x + rect.width <= box.width &&
         rect.y + rect.height <= box.height;
}

function overlap(a, b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
         b.y < a.y + a.height;
}

/// How far apart two rectangles are (0 when they touch or overlap), in framebuffer pixels.
function gap(a, b) {
  const dx = Math.max(0, a.x - (b.x + b.width), b.x - (a.x + a.width));
  const dy = Math.max(0, a.y - (b.y + b.height), b.y - (a.y + a.height));
  return Math.hypot(dx, dy);
}

/// Touches a control the shade should hold back, and checks that the touch reached the game
/// and changed nothing: the same step, page, popup and save.
async function touchHeldBack(step, index, name) {
  assert.equal(await hitAtMiddleOf(name), 'CutoutPanel', `${step.id}: the shade covers ${name}`);
  const before = await state(page);
  const presses = (await page.evaluate(() => window.game.host())).presses;
  assert.ok(await touch(page, name), `${step.id}: ${name} is shown`);
  await page.waitForFunction((count) => window.game.host().presses > count, presses);
  const frames = await page.evaluate(() => window.game.frames);
  await page.waitForFunction((target) => window.game.frames >= target, frames + 30);
  const after = await state(page);
  assert.equal(after.onboarding.step, index, `${step.id}: a touch on ${name} moved the guide on`);
  assert.deepEqual(after.menu, before.menu, `${step.id}: a touch on ${name} reached it`);
  assert.deepEqual(after.save, before.save, `${step.id}: a touch on ${name} changed the save`);
}

// Each step: the control it points at, and controls beside it that a stray touch must not
// reach (another purchase would spend the coins the blade needs; leaving would strand the
// guide; a second touch on the blade would take it out of the hand again).
const STEPS = [
  {id: 'step0-shop', target: 'ShopButton', held: ['GearButton', 'PlayButton'], page: 'HomePage'},
  {id: 'step1-blade', target: 'ShopItem-bronzeblade/BuyButton',
   held: ['ShopItem-featherboots/BuyButton', 'ShopPage/Sheet/Header/BackButton'],
   page: 'ShopPage'},
  // The popup holds the message itself, and nothing but its buy button answers.
  {id: 'step2-popup', target: 'PrimaryButton', held: [], page: 'ShopPage', popup: 'Bronze Blade'},
  {id: 'step3-back', target: 'ShopPage/Sheet/Header/BackButton',
   held: ['ShopItem-featherboots/BuyButton'], page: 'ShopPage'},
  {id: 'step4-gear', target: 'GearButton', held: ['ShopButton', 'PlayButton'], page: 'HomePage'},
  {id: 'step5-equip', target: 'EquipItem-bronzeblade', held: ['GearPage/Sheet/Header/BackButton'],
   page: 'GearPage'},
  {id: 'step6-home', target: 'GearPage/Sheet/Header/BackButton', held: ['EquipItem-bronzeblade'],
   page: 'GearPage'},
];

test('the guided purchase, touched through its cut-outs', async () => {
  assert.ok(page, 'the run before reached the menu');
  const box = await canvasBox(page);
  // A player fresh from a first checkpoint is short of the blade: the guide gives the rest.
  await guideStep(0);
  assert.equal((await state(page)).save.totalCoins, BLADE_COST);

  for (const [index, step] of STEPS.entries()) {
    await guideStep(index);
    const now = await state(page);
    assert.equal(now.menu.page, step.page, step.id);
    assert.equal(now.menu.popup, step.popup || null, step.id);
    await shot(`3-${step.id}`);
    const target = await element(page, step.target);
    assert.ok(target && inside(target, box), `${step.id}: ${step.target} on screen`);
    // Touches go to the control itself, not to the shade, the pointer or the tooltip.
    const leaf = step.target.split('/').pop();
    assert.equal(await hitAtMiddleOf(step.target), leaf, `${step.id}: the cut-out lets it through`);
    if (step.popup) {
      for (const name of ['CutoutPanel', 'Tooltip', 'Pointer', 'SecondaryButton']) {
        assert.equal(await element(page, name), null, `${step.id}: ${name} is not shown`);
      }
    } else {
      // On a tall phone the tooltip and the pointer still stand wholly on screen, the pointer
      // at the control and the tooltip clear of it.
      const tooltip = await element(page, 'Tooltip');
      const pointer = await element(page, 'Pointer');
      assert.ok(tooltip && inside(tooltip, box), `${step.id}: tooltip ${JSON.stringify(tooltip)}`);
      assert.ok(!overlap(tooltip, target), `${step.id}: the tooltip covers the control`);
      assert.ok(pointer && inside(pointer, box), `${step.id}: pointer ${JSON.stringify(pointer)}`);
      assert.ok(gap(pointer, target) <= 16, `${step.id}: pointer ${JSON.stringify(pointer)} ` +
                                            `far from ${JSON.stringify(target)}`);
    }
    for (const name of step.held) await touchHeldBack(step, index, name);
    await touchUntil(page, step.target, (k) => window.game.state().onboarding.step !== k, index);
  }

  // The phase is done and on disk: the blade bought with exactly the coins there were, and in
  // the hand; the guide moves on to the next phase, which waits for its own run.
  await page.waitForFunction(() => window.game.state().menu.page === 'HomePage');
  const done = await state(page);
  assert.deepEqual(done.onboarding, {phase: 'phase-journey', step: null});
  await page.waitForFunction(() => window.game.element('CutoutPanel') === null);
  const shown = await page.evaluate(() => window.game.frames);
  await page.waitForFunction((target) => window.game.frames >= target, shown + 45);
  await shot('4-done');
  await page.evaluate(() => window.game.flush());
  const saved = JSON.parse(await support.storedDataFile(page, 'game.dat'));
  for (const save of [done.save, saved]) {
    assert.ok(save.completedPhases.includes('phase-purchase'), JSON.stringify(save));
    assert.deepEqual(save.purchasedItems, [{Id: 'bronzeblade', quantity: 1}]);
    assert.equal(save.equippedWeapon, 'bronzeblade');
    assert.equal(save.totalCoins, 0);
  }

  // PLAY takes the blade into the next run.
  await touchUntil(page, 'PlayButton', () => window.game.state().scene === 'Game');
  await page.waitForFunction(() => window.game.state().stats !== undefined);
  const run = await state(page);
  assert.equal(run.save.equippedWeapon, 'bronzeblade');
  assert.equal(run.stats.attackDamage, 2, 'the blade\'s extra point of damage');

  // A later launch does not walk the purchase again (which would refund and sell it anew).
  await page.goto(`${session.server.url}?mute`);
  await support.waitForGame(page);
  await page.waitForFunction(() => window.game.state().menu !== undefined);
  const frames = await page.evaluate(() => window.game.frames);
  await page.waitForFunction((target) => window.game.frames >= target, frames + 60);
  const later = await state(page);
  assert.equal(later.scene, 'Menu');
  assert.deepEqual(later.onboarding, {phase: 'phase-journey', step: null});
  assert.deepEqual(later.save.purchasedItems, [{Id: 'bronzeblade', quantity: 1}]);
  assert.equal(later.save.totalCoins, 0);
  assert.equal(await element(page, 'CutoutPanel'), null);
  await context.close();
  assert.deepEqual(problems, []);
});
