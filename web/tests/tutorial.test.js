// A new player's first launch in the browser, by touch on a phone: the prologue, the five
// prompts of the tutorial through its shaded overlay, and into the first run.
'use strict';
const assert = require('assert/strict');
const path = require('path');
const {after, before, test} = require('node:test');
const support = require('./browser_support');

const session = support.sharedSession({before, after});

/// Page (CSS) coordinates of a named element's centre, or null while it is missing or hidden.
async function centreOf(page, name) {
  return page.evaluate((element) => {
    const rect = window.game.element(element);
    if (!rect || rect.width <= 0) return null;
    const canvas = document.getElementById('canvas');
    const box = canvas.getBoundingClientRect();
    const perPixel = box.width / canvas.width;
    return {x: box.left + (rect.x + rect.width / 2) * perPixel,
            y: box.top + (rect.y + rect.height / 2) * perPixel};
  }, name);
}

async function waitFor(page, predicate, arg, timeout = 20000) {
  await page.waitForFunction(predicate, arg, {timeout});
}

const tutorialStep = (page) => page.evaluate(() => {
  const state = window.game.state();
  return state.tutorial ? state.tutorial.step : null;
});

test('a new player taps through the prologue and the tutorial into the first run', async () => {
  const context = await support.newPhoneContext(session.browser);
  const page = await context.newPage();
  const problems = support.recordProblems(page);
  const shot = (name) => page.screenshot({path: path.join(support.OUT, `tutorial-${name}.png`)});
  await page.goto(`${session.server.url}?mute`);
  await support.waitForGame(page);

  // The prologue's confirm is refused until the tutorial is ready; keep tapping as a player
  // would until it takes.
  await waitFor(page, () => window.game.element('Confirm') !== null);
  await shot('0-prologue');
  const deadline = Date.now() + 20000;
  while ((await page.evaluate(() => window.game.state().scene)) !== 'Tutorial') {
    assert.ok(Date.now() < deadline, 'the prologue never handed over to the tutorial');
    const confirm = await centreOf(page, 'Confirm');
    if (confirm) await page.touchscreen.tap(confirm.x, confirm.y);
    await page.waitForTimeout(300);
  }
  await waitFor(page, () => {
    const state = window.game.state();
    return state.tutorial && state.tutorial.step === 0;
  });

  // Each prompt by its own button; a tap on another one is held back by the overlay.
  const prompts = [{step: 0, button: 'Guard', other: 'Attack', name: '1-guard'},
                   {step: 1, button: 'Attack', other: 'Jump', name: '2-attack'},
                   {step: 2, button: 'Jump', other: 'Guard', name: '3-jump'}];
  for (const prompt of prompts) {
    await page.waitForTimeout(400);
    await shot(prompt.name);
    const other = await centreOf(page, prompt.other);
    await page.touchscreen.tap(other.x, other.y);
    await page.waitForTimeout(200);
    assert.equal(await tutorialStep(page), prompt.step, `${prompt.other} did nothing`);
    const button = await centreOf(page, prompt.button);
    await page.touchscreen.tap(button.x, button.y);
    await waitFor(page, (step) => window.game.state().tutorial.step > step, prompt.step);
  }

  // The held jump: a finger kept on the button until the walk is done.
  await waitFor(page, () => !window.game.state().player.jumping);
  await shot('4-hold-jump');
  const jump = await centreOf(page, 'Jump');
  const touch = await context.newCDPSession(page);
  await touch.send('Input.dispatchTouchEvent',
                   {type: 'touchStart', touchPoints: [{x: jump.x, y: jump.y}]});
  await waitFor(page, () => window.game.state().tutorial.step === 4);
  await touch.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});

  // The end button fades in where the buttons were.
  await waitFor(page, () => {
    const end = window.game.element('EndButton');
    return end !== null && end.width > 0;
  });
  await page.waitForTimeout(1200);
  await shot('5-end');
  const end = await centreOf(page, 'EndButton');
  await page.touchscreen.tap(end.x, end.y);
  await waitFor(page, () => window.game.state().scene === 'Game');
  const state = await page.evaluate(() => window.game.state());
  assert.equal(state.save.prologueShown, true);
  assert.equal(state.save.tutorialShown, true);
  await waitFor(page, () => window.game.state().state === 'Play');
  await shot('6-first-run');
  await context.close();
  assert.deepEqual(problems, []);
});
