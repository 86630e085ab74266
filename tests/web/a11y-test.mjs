// The game for players who cannot see the cards or use a pointer, in the system's chromium: a
// deal won by the keyboard alone at a phone's and a desktop's size, another won through the
// screen reader's mirror alone (its piles read by name, its live region heard), axe-core's rules
// on the table and every panel, and the accessibility tree naming every pile and button.
// Usage: node a11y-test.mjs SITE_DIR
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import assert from 'node:assert/strict';
import {
  cardAt,
  check,
  command,
  dump,
  failures,
  focusOn,
  keysUntil,
  launch,
  open,
  phone,
  pileCode,
  settle,
  waitForDeal,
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
// The panels a player opens, by the button that opens each; all but New are on the menu sheet,
// which M opens. The win panel is checked at the end of a keyboard win.
const PANELS = [
  ['MenuButton', 'MenuPanel'],
  ['HelpButton', 'HelpPanel'],
  ['SettingsButton', 'SettingsPanel'],
  ['StatsButton', 'StatPanel'],
  ['MoreGamesButton', 'MoreGamesPanel'],
  ['RateUsButton', 'RatePanel'],
  ['LeaderboardButton', 'LeaderboardPanel'],
  ['NewGameButton', 'ConfirmPanel'],
];
const SWITCHES = ['Automatic finish', 'Daily reminder', 'Four colours', 'Left hand', 'Less motion'];

const { server, browser } = await launch(siteDir);

/// Everything the live region says, in order, kept from the page's start.
function hearLiveRegion() {
  window.velmoraHeard = [];
  let region = null;
  const hear = new MutationObserver(() => window.velmoraHeard.push(region.textContent));
  const wait = setInterval(() => {
    region = document.querySelector('#mirror [role=status]');
    if (!region) return;
    clearInterval(wait);
    hear.observe(region, { subtree: true, childList: true, characterData: true });
  }, 20);
}

async function playerPage(shape) {
  const { context } = await phone(shape, { desktop: shape.desktop, init: hearLiveRegion });
  const { page, errors } = await open(context);
  await waitForDeal(page);
  return { context, page, errors };
}

async function keyboardWin(shape) {
  await check(
    `${shape.name}: a deal is won by the keyboard alone, the game's own hint choosing each move`,
    async () => {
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
        await page.waitForFunction((before) => JSON.parse(window.velmora.command('dump')).moves > before, moves, {
          timeout: 5000,
          polling: 'raf',
        });
        await settle(page);
      }
      await page.waitForFunction(() => JSON.parse(window.velmora.command('dump')).state === 'gamewon', null, {
        timeout: 30000,
        polling: 200,
      });
      await panelOpens(page, 'WinPanel');
      await panelIsReadable(page, 'WinPanel');
      assert.deepEqual(errors, []);
      await context.close();
    },
  );
}

/// The mirror's piles by name: the title, and the cards it names from the top down.
async function readPiles(page) {
  const names = await page.evaluate(() =>
    [...document.querySelectorAll('#mirror [role=group] button')].map((button) => button.textContent),
  );
  return names
    .filter((name) => /^(Column|Free cell|Foundation) \d/.test(name))
    .map((name) => {
      const [title, ...parts] = name.split(', ');
      const taken = parts.find((part) => part.endsWith('taken'));
      const cards = parts
        .filter((part) => / of /.test(part) && !part.startsWith('ace to'))
        .map((part) => part.replace(/^top card /, '').replace(/^then /, ''));
      return { title, name, cards, taken: taken ? Number.parseInt(taken, 10) : 0 };
    });
}

const heard = (page) => page.evaluate(() => window.velmoraHeard.slice());

async function hearNext(page, after, pattern) {
  await page
    .waitForFunction(
      ([count, source, flags]) => window.velmoraHeard.slice(count).some((text) => new RegExp(source, flags).test(text)),
      [after, pattern.source, pattern.flags],
      { timeout: 10000, polling: 100 },
    )
    .catch((error) =>
      heard(page).then((texts) => {
        throw new Error(`${error.message}: no ${pattern} in ${JSON.stringify(texts.slice(after))}`);
      }),
    );
  return (await heard(page)).slice(after).find((text) => pattern.test(text));
}

/// How many cards the pile of `title` says are taken, once that count passes `until`.
async function takenFrom(page, title, until) {
  for (let tries = 0; tries < 50; ++tries) {
    const { taken } = (await readPiles(page)).find((pile) => pile.title === title);
    if (until(taken)) return taken;
    await page.waitForTimeout(50);
  }
  throw new Error(`${title} never said its hand changed`);
}

/// A reader's cursor on the pile of `title`: the page's focus goes there, and the game's with it.
async function cursorTo(page, title) {
  await page.getByRole('button', { name: new RegExp(`^${title},`) }).focus();
}

async function mirrorWin(shape) {
  await check(`${shape.name}: a deal is won through the screen reader's mirror alone`, async () => {
    const { context, page, errors } = await playerPage(shape);
    for (let move = 0; move < 200; ++move) {
      const before = (await heard(page)).length;
      if ((await heard(page)).some((text) => text.includes('Game won'))) break;
      await page.keyboard.press('h');
      const said = await hearNext(page, before, /Hint: .* to (column|free cell|foundation) \d/);
      const [, card, target] = /Hint: (.*?) to ((?:column|free cell|foundation) \d)/.exec(said);
      const piles = await readPiles(page);
      const source = piles.find((pile) => pile.cards.includes(card));
      assert.ok(source, `no pile names ${card}: ${piles.map((pile) => pile.name).join(' / ')}`);
      await cursorTo(page, source.title);
      // Enter takes the longest run that may travel; Enter again gives back its deepest card.
      const depth = source.cards.indexOf(card) + 1;
      await page.keyboard.press('Enter');
      let taken = await takenFrom(page, source.title, (count) => count > 0);
      while (taken > depth) {
        await page.keyboard.press('Enter');
        const before = taken;
        taken = await takenFrom(page, source.title, (count) => count < before);
      }
      const moved = (await heard(page)).length;
      await cursorTo(page, target.charAt(0).toUpperCase() + target.slice(1));
      await page.keyboard.press('Enter');
      await hearNext(page, moved, new RegExp(`${card} (and \\d+ more )?to ${target}`, 'i'));
    }
    await hearNext(page, 0, /Game won/);
    // Each table's verdict and the win are each told once.
    assert.equal((await heard(page)).filter((text) => text.includes('Game won')).length, 1);
    assert.deepEqual(errors, []);
    await context.close();
  });
}

/// axe-core's rules on the page as it stands: no serious or critical violation.
async function axe(page, what) {
  await page.evaluate(AXE_SOURCE);
  const violations = await page.evaluate(async () =>
    (await window.axe.run(document)).violations
      .filter(({ impact }) => impact === 'serious' || impact === 'critical')
      .map(({ id, impact, nodes }) => `${impact} ${id}: ${nodes.map((node) => node.target.join(' ')).join(', ')}`),
  );
  assert.deepEqual(violations, [], what);
}

async function treeNodes(page, role) {
  const session = await page.context().newCDPSession(page);
  const { nodes } = await session.send('Accessibility.getFullAXTree');
  await session.detach();
  return nodes.filter((node) => !node.ignored && node.role && node.role.value === role);
}

const nodeName = (node) => (node.name ? node.name.value : '');

/// The names of the buttons and switches in the browser's accessibility tree, as assistive
/// technology gets them.
async function treeButtons(page) {
  return [...(await treeNodes(page, 'button')), ...(await treeNodes(page, 'switch'))].map(nodeName);
}

/// The switches in the accessibility tree: each one's name and whether it says it is on.
async function treeSwitches(page) {
  return Object.fromEntries(
    (await treeNodes(page, 'switch')).map((node) => {
      const checked = (node.properties || []).find((property) => property.name === 'checked');
      return [nodeName(node), checked ? checked.value.value : undefined];
    }),
  );
}

async function panelOpens(page, panel) {
  await page
    .waitForFunction((name) => JSON.parse(window.velmora.command('dump')).panels.includes(name), panel, {
      timeout: 10000,
      polling: 100,
    })
    .catch(async (error) => {
      throw new Error(`${panel} did not open (${(await dump(page)).panels}): ${error.message}`);
    });
  await page.waitForTimeout(400);
}

/// The open panel in the mirror: axe-core finds nothing serious, and the tree names each button.
async function panelIsReadable(page, panel) {
  const mirrored = await mirroredPanel(page);
  assert.ok(mirrored.open && mirrored.buttons.length > 0, `${panel}: ${JSON.stringify(mirrored)}`);
  await axe(page, panel);
  const buttons = await treeButtons(page);
  for (const name of mirrored.buttons) assert.ok(buttons.includes(name), `${panel}: ${name} in ${buttons}`);
}

/// Tab walks the frame of the panel on top to the button of `name`.
async function tabTo(page, name) {
  for (let presses = 0; presses < 40; ++presses) {
    const framed = (await dump(page)).keys.button;
    if (framed === name) break;
    await page.keyboard.press('Tab');
    await page.waitForFunction((was) => JSON.parse(window.velmora.command('dump')).keys.button !== was, framed, {
      timeout: 5000,
      polling: 50,
    });
  }
  assert.equal((await dump(page)).keys.button, name);
}

async function mirroredPanel(page) {
  return page.evaluate(() => {
    const dialog = document.querySelector('#mirror [role=dialog]');
    return {
      open: !dialog.hidden,
      buttons: [...dialog.querySelectorAll('button')].map((button) => button.textContent),
      focused: dialog.contains(document.activeElement),
    };
  });
}

await check(
  'axe-core: no serious or critical violation on the dealt table, a mid-game table and every panel; the tree names every pile and button',
  async () => {
    const { context, page, errors } = await playerPage(PHONE);
    const piles = async () => {
      const buttons = await treeButtons(page);
      for (const title of PILE_TITLES)
        assert.ok(
          buttons.some((name) => name.startsWith(`${title},`)),
          `${title} in ${buttons}`,
        );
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
      if (button === 'MenuButton') await page.keyboard.press('m');
      else if (button !== 'NewGameButton') await command(page, 'press MenuButton');
      if (button !== 'MenuButton') await command(page, `press ${button}`);
      // The first press of Ranks signs the player in; the next shows the leaderboard.
      if (button === 'LeaderboardButton') {
        await page.waitForTimeout(400);
        for (const line of ['press MenuButton', `press ${button}`]) await command(page, line);
      }
      await panelOpens(page, panel);
      await panelIsReadable(page, panel);
      await command(page, 'back 2');
      await page.waitForFunction(() => JSON.parse(window.velmora.command('dump')).panels.join() === 'GamePanel', null, {
        timeout: 5000,
        polling: 100,
      });
    }
    assert.deepEqual(errors, []);
    await context.close();
  },
);

await check(
  "the mirror: a panel takes the focus and gives it back, its buttons press the game's, and the focus is one",
  async () => {
    const { context, page, errors } = await playerPage(PHONE);
    await cursorTo(page, 'Column 3');
    await page.waitForFunction(() => JSON.parse(window.velmora.command('dump')).keys.focus === 2, null, {
      timeout: 5000,
      polling: 100,
    });
    // The game's walk brings the page's focus along.
    await page.keyboard.press('Tab');
    await page.waitForFunction(() => document.activeElement.textContent.startsWith('Column 4,'), null, {
      timeout: 5000,
      polling: 100,
    });
    // N asks for a new game: the panel takes the focus, its buttons are the game's.
    await page.keyboard.press('n');
    await page.waitForFunction(
      () => document.querySelector('#mirror [role=dialog]').contains(document.activeElement),
      null,
      { timeout: 5000, polling: 100 },
    );
    const { buttons } = await mirroredPanel(page);
    assert.ok(buttons.length >= 2, JSON.stringify(buttons));
    // The first Tab shows the game's frame on the first button, the next walks it to the second,
    // and the page's focus follows it.
    for (const [presses, button] of [
      [1, buttons[0]],
      [1, buttons[1]],
    ]) {
      for (let press = 0; press < presses; ++press) await page.keyboard.press('Tab');
      await page.waitForFunction(
        (wanted) => {
          const framed = JSON.parse(window.velmora.command('dump')).keys.button;
          return (
            framed && document.activeElement.dataset.name === framed && document.activeElement.textContent === wanted
          );
        },
        button,
        { timeout: 5000, polling: 100 },
      );
    }
    // A reader's activation of "Keep playing" (a click, no key) presses the game's button.
    const keep = (
      await page.evaluate(() => JSON.parse(window.velmora.command('dump')).ui.texts.map(({ text }) => text))
    ).find((text) => /keep/i.test(text));
    assert.ok(keep, 'the confirmation offers to keep playing');
    await page.getByRole('button', { name: keep }).dispatchEvent('click');
    await page.waitForFunction(() => JSON.parse(window.velmora.command('dump')).panels.join() === 'GamePanel', null, {
      timeout: 5000,
      polling: 100,
    });
    await page.waitForFunction(() => document.activeElement.textContent.startsWith('Column 4,'), null, {
      timeout: 5000,
      polling: 100,
    });
    assert.equal((await dump(page)).moves, 0);
    assert.deepEqual(errors, []);
    await context.close();
  },
);

await check(
  'Settings by keys alone: M opens the menu sheet, Tab and Enter reach Settings, and each switch says whether it is on',
  async () => {
    const { context, page, errors } = await playerPage(PHONE);
    await page.keyboard.press('m');
    await panelOpens(page, 'MenuPanel');
    await tabTo(page, 'SettingsButton');
    await page.keyboard.press('Enter');
    await panelOpens(page, 'SettingsPanel');
    const before = await treeSwitches(page);
    assert.deepEqual(Object.keys(before).sort(), [...SWITCHES].sort());
    for (const name of SWITCHES)
      assert.ok(before[name] === 'true' || before[name] === 'false', `${name}: ${before[name]}`);
    await tabTo(page, 'FourColourToggle');
    const colours = JSON.parse(await command(page, 'prefs')).FourColour;
    await page.keyboard.press('Enter');
    // The switch says its new state in place, and the reader stays on it.
    await page.waitForFunction(
      (was) => {
        const active = document.activeElement;
        return active.dataset.name === 'FourColourToggle' && active.getAttribute('aria-checked') !== was;
      },
      before['Four colours'],
      { timeout: 5000, polling: 100 },
    );
    const after = await treeSwitches(page);
    assert.deepEqual(after, { ...before, 'Four colours': before['Four colours'] === 'true' ? 'false' : 'true' });
    assert.notEqual(JSON.parse(await command(page, 'prefs')).FourColour, colours);
    assert.deepEqual(errors, []);
    await context.close();
  },
);

await check(
  "the deal number is typed by keys: digits, Backspace and Enter, its number read in the mirror's dialog",
  async () => {
    const { context, page, errors } = await playerPage(PHONE);
    for (const line of ['press MenuButton', 'press HelpButton']) await command(page, line);
    await page.waitForFunction(() => JSON.parse(window.velmora.command('dump')).panels.includes('HelpPanel'), null, {
      timeout: 5000,
      polling: 100,
    });
    await command(page, 'press HelpDealNumberButton');
    await page.waitForFunction(
      () => JSON.parse(window.velmora.command('dump')).panels.includes('DealNumberPanel'),
      null,
      { timeout: 5000, polling: 100 },
    );
    for (const key of ['6', '1', '8', 'Backspace', '7']) await page.keyboard.press(key);
    await page.waitForFunction(
      () => document.querySelector('#mirror [role=dialog]').textContent.includes('Deal #617'),
      null,
      { timeout: 5000, polling: 100 },
    );
    // The erase key is named for what it does, not for the arrow on its face.
    const pad = await treeButtons(page);
    assert.ok(pad.includes('Erase') && !pad.includes('\u2190'), JSON.stringify(pad));
    const played = JSON.parse(await command(page, 'prefs')).TotalPlayed;
    await page.keyboard.press('Enter');
    // The new game may open with the game's own tip over it.
    await page.waitForFunction(
      () => !JSON.parse(window.velmora.command('dump')).panels.includes('DealNumberPanel'),
      null,
      { timeout: 5000, polling: 100 },
    );
    await page.waitForTimeout(500);
    assert.equal(JSON.parse(await command(page, 'prefs')).TotalPlayed, played + 1, 'the typed deal is a new game');
    assert.deepEqual(errors, []);
    await context.close();
  },
);

for (const shape of [PHONE, DESKTOP]) await keyboardWin(shape);
for (const shape of [PHONE, DESKTOP]) await mirrorWin(shape);

await browser.close();
server.close();
if (failures.length) {
  console.log(`${failures.length} accessibility check(s) failed: ${failures.join('; ')}`);
  process.exit(1);
}
