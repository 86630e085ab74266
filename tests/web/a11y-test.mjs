// The game for players who cannot see the cards or use a pointer, in the system's chromium: a
// deal won by the keyboard alone at a phone's and a desktop's size, axe-core's rules on the
// table and every panel, and the accessibility tree naming every pile and button.
// Usage: node a11y-test.mjs SITE_DIR
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import assert from 'node:assert/strict';
import {
  cardAt, check, command, dump, failures, focusOn, keysUntil, launch, open, phone, pileCode, settle, waitForDeal,
} from './browser-kit.mjs';

const [siteDir] = process.argv.slice(2);
const PHONE = { name: '412x915', width: 412, height: 915 };
const DESKTOP = { name: '1280x800', width: 1280, height: 800, desktop: true };
const PILE_TITLES = [
  ...[1, 2, 3, 4, 5, 6, 7, 8].map((n) => `Column ${n}`),
  ...[1, 2, 3, 4].map((n) => `Free cell ${n}`),
  ...[1, 2, 3, 4].map((n) => `Foundation ${n}`),
];
const AXE_SOURCE = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');
// The panels a player opens, by the button that opens each; all but New are on the menu sheet.
const PANELS = [
  ['MenuButton', 'MenuPanel'], ['HelpButton', 'HelpPanel'], ['SettingsButton', 'SettingsPanel'],
  ['StatsButton', 'StatPanel'], ['MoreGamesButton', 'MoreGamesPanel'], ['RateUsButton', 'RatePanel'],
  ['NewGameButton', 'ConfirmPanel'],
];

const { server, browser } = await launch(siteDir);

async function playerPage(shape) {
  const { context } = await phone(shape, { desktop: shape.desktop });
  const { page, errors } = await open(context);
  await waitForDeal(page);
  return { context, page, errors };
}

async function keyboardWin(shape) {
  await check(`${shape.name}: a deal is won by the keyboard alone, the game's own hint choosing each move`, async () => {
    const { context, page, errors } = await playerPage(shape);
    for (let move = 0; move < 200 && (await dump(page)).state === 'playing'; ++move) {
      const hint = JSON.parse(await command(page, 'hint'));
      assert.ok('card' in hint, JSON.stringify(hint));
      const source = (await cardAt(page, hint.card)).code;
      await focusOn(page, source);
      await keysUntil(page, ['Enter'], { holding: true });
      const { hand } = (await dump(page)).keys;
      const deeper = hand.indexOf(hint.card);
      assert.ok(deeper >= 0, `card ${hint.card} is not in hand ${hand}`);
      // Enter on the pile the hand came from gives back its deepest card.
      if (deeper > 0) await keysUntil(page, Array(deeper).fill('Enter'), { deepest: hint.card });
      await focusOn(page, pileCode(hint.target));
      const moves = (await dump(page)).moves;
      await page.keyboard.press(' ');
      await page.waitForFunction((before) => JSON.parse(window.velmora.command('dump')).moves > before, moves,
        { timeout: 5000, polling: 'raf' });
      await settle(page);
    }
    await page.waitForFunction(() => JSON.parse(window.velmora.command('dump')).state === 'gamewon', null,
      { timeout: 30000, polling: 200 });
    assert.deepEqual(errors, []);
    await context.close();
  });
}

/// axe-core's rules on the page as it stands: no serious or critical violation.
async function axe(page, what) {
  await page.evaluate(AXE_SOURCE);
  const violations = await page.evaluate(async () => (await window.axe.run(document)).violations
    .filter(({ impact }) => impact === 'serious' || impact === 'critical')
    .map(({ id, impact, nodes }) => `${impact} ${id}: ${nodes.map((node) => node.target.join(' ')).join(', ')}`));
  assert.deepEqual(violations, [], what);
}

/// The names of the buttons in the browser's accessibility tree, as assistive technology gets them.
async function treeButtons(page) {
  const session = await page.context().newCDPSession(page);
  const { nodes } = await session.send('Accessibility.getFullAXTree');
  await session.detach();
  return nodes.filter((node) => !node.ignored && node.role && node.role.value === 'button')
    .map((node) => (node.name ? node.name.value : ''));
}

async function mirroredPanel(page) {
  return page.evaluate(() => {
    const dialog = document.querySelector('#mirror [role=dialog]');
    return { open: !dialog.hidden, buttons: [...dialog.querySelectorAll('button')].map((button) => button.textContent),
      focused: dialog.contains(document.activeElement) };
  });
}

await check('axe-core: no serious or critical violation on the dealt table, a mid-game table and every panel; the tree names every pile and button', async () => {
  const { context, page, errors } = await playerPage(PHONE);
  const piles = async () => {
    const buttons = await treeButtons(page);
    for (const title of PILE_TITLES) assert.ok(buttons.some((name) => name.startsWith(`${title},`)), `${title} in ${buttons}`);
  };
  await axe(page, 'the dealt table');
  await piles();
  // A mid-game table: two moves of the game's own hint, a card taken in hand.
  for (const key of ['h', 'h']) await page.keyboard.press(key);
  await page.waitForTimeout(1500);
  await page.keyboard.press('Tab');
  await page.keyboard.press('Tab');
  await page.keyboard.press('Enter');
  await page.waitForTimeout(500);
  assert.ok((await dump(page)).moves > 0, 'the hint played a move');
  await axe(page, 'a mid-game table');
  await piles();
  await page.keyboard.press('Escape');
  for (const [button, panel] of PANELS) {
    if (button !== 'MenuButton' && button !== 'NewGameButton') await command(page, 'press MenuButton');
    await command(page, `press ${button}`);
    await page.waitForFunction((name) => JSON.parse(window.velmora.command('dump')).panels.includes(name), panel,
      { timeout: 5000, polling: 100 });
    await page.waitForTimeout(400);
    const mirrored = await mirroredPanel(page);
    assert.ok(mirrored.open && mirrored.buttons.length > 0, `${panel}: ${JSON.stringify(mirrored)}`);
    await axe(page, panel);
    const buttons = await treeButtons(page);
    for (const name of mirrored.buttons) assert.ok(buttons.includes(name), `${panel}: ${name} in ${buttons}`);
    await command(page, 'back 2');
    await page.waitForFunction(() => JSON.parse(window.velmora.command('dump')).panels.join() === 'GamePanel', null,
      { timeout: 5000, polling: 100 });
  }
  assert.deepEqual(errors, []);
  await context.close();
});

for (const shape of [PHONE, DESKTOP]) await keyboardWin(shape);

await browser.close();
server.close();
if (failures.length) {
  console.log(`${failures.length} accessibility check(s) failed: ${failures.join('; ')}`);
  process.exit(1);
}
