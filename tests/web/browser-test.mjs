// The browser build in the system's chromium, as a phone would have it: 412x915 and 915x412
// CSS pixels at device scale 2.625, touch and mobile, every request that leaves the machine
// blocked. Usage: node browser-test.mjs SITE_DIR NATIVE_HEADLESS [SCREENSHOT_DIR]
// With a screenshot folder it also saves the table and every panel as PNG files there.
import { execFileSync, spawnSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { gzipSync } from 'node:zlib';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import assert from 'node:assert/strict';
import { chromium } from 'playwright-core';
import { serve } from './serve.mjs';

const [siteDir, nativeDriver, screenshotDir] = process.argv.slice(2);
const sourceDir = join(dirname(fileURLToPath(import.meta.url)), '..', '..');
const SCALE = 2.625;
const SHAPES = [
  { name: 'portrait', width: 412, height: 915 },
  { name: 'landscape', width: 915, height: 412 },
];
const failures = [];
const figures = {};

async function check(name, body) {
  const started = Date.now();
  try {
    await body();
    console.log(`ok   ${name} (${((Date.now() - started) / 1000).toFixed(1)} s)`);
  } catch (error) {
    failures.push(name);
    console.log(`FAIL ${name}\n${error.stack || error}`);
  }
}

function headless(commands, screen) {
  // The page's shape stands for the orientation: wider than tall is a phone on its left side.
  const args = screen
    ? ['--screen', `${screen.width}x${screen.height}`, '--device', screen.width > screen.height ? 'landscape-left' : 'portrait']
    : [];
  const run = spawnSync(nativeDriver, args, { input: commands.join('\n') + '\n', encoding: 'utf8' });
  assert.equal(run.status, 0, run.stderr);
  return run.stdout.trim().split('\n');
}

function chromiumPath() {
  return execFileSync('sh', ['-c', 'command -v chromium || command -v chromium-browser'], { encoding: 'utf8' }).trim();
}

const server = await serve(siteDir, '127.0.0.1', 0);
const origin = `http://127.0.0.1:${server.address().port}`;
const browser = await chromium.launch({
  executablePath: chromiumPath(),
  args: [
    '--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync',
    // Nothing but the test's own server resolves.
    '--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1',
  ],
});

async function phone(shape, options = {}) {
  const context = await browser.newContext({
    viewport: { width: shape.width, height: shape.height },
    deviceScaleFactor: SCALE,
    isMobile: true,
    hasTouch: true,
    serviceWorkers: options.serviceWorkers || 'block',
  });
  const blocked = [];
  await context.route('**/*', (route) => {
    const url = new URL(route.request().url());
    if (url.hostname === '127.0.0.1') return route.continue();
    blocked.push(url.href);
    return route.abort();
  });
  if (options.init) await context.addInitScript(options.init);
  return { context, blocked };
}

async function open(context, path = '/') {
  const page = await context.newPage();
  const errors = [];
  const logs = [];
  page.on('pageerror', (error) => errors.push(error.message));
  page.on('console', (message) => logs.push(message.text()));
  const loaded = [];
  page.on('response', async (response) => {
    try {
      loaded.push({ url: response.url(), body: await response.body() });
    } catch {}
  });
  await page.goto(origin + path);
  await page.evaluate(() => window.velmora.ready);
  await page.waitForFunction(() => window.velmora.framesDrawn() > 0);
  return { page, errors, logs, loaded };
}

const command = (page, line) => page.evaluate((text) => window.velmora.command(text), line);
const dump = async (page) => JSON.parse(await command(page, 'dump'));

/// Real time passes until the deal has landed and nothing moves.
async function waitForDeal(page) {
  await page.waitForFunction(() => {
    const state = JSON.parse(window.velmora.command('dump'));
    return state.state === 'playing' && state.tableau.flat().length === 52 && state.dealer.length === 0;
  }, null, { timeout: 20000, polling: 200 });
  await page.waitForTimeout(800);
}

/// Screen pixels of the game to CSS pixels of the page.
async function toCss(page, point) {
  const ratio = await page.evaluate(() => document.getElementById('table').width / window.innerWidth);
  return { x: point.x / ratio, y: point.y / ratio };
}

async function touch(page, session, from, to, { steps = 8, end = 'touchEnd' } = {}) {
  const a = await toCss(page, from);
  const b = await toCss(page, to);
  await session.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: a.x, y: a.y }] });
  for (let step = 1; step <= steps; ++step) {
    const t = step / steps;
    await page.waitForTimeout(20);
    await session.send('Input.dispatchTouchEvent', {
      type: 'touchMove', touchPoints: [{ x: a.x + (b.x - a.x) * t, y: a.y + (b.y - a.y) * t }],
    });
  }
  await page.waitForTimeout(20);
  await session.send('Input.dispatchTouchEvent', { type: end, touchPoints: [] });
  await page.waitForTimeout(700);
}

async function tapAt(page, session, point) {
  const at = await toCss(page, point);
  await session.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [at] });
  await page.waitForTimeout(50);
  await session.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await page.waitForTimeout(500);
}

async function shot(page, name) {
  if (screenshotDir) await page.screenshot({ path: join(screenshotDir, `${name}.png`) });
}

const cardAt = async (page, k) => JSON.parse(await command(page, `card ${k}`));
const buttonAt = async (page, name) => JSON.parse(await command(page, `button ${name}`));
const sameCards = (a, b) => assert.deepEqual(
  a.cards.map(({ k, face, code, up }) => ({ k, face, code, up })),
  b.cards.map(({ k, face, code, up }) => ({ k, face, code, up })));

for (const shape of SHAPES) {
  await check(`${shape.name}: the deal, touch, a bar button, Back, turning and reloading`, async () => {
    const { context, blocked } = await phone(shape);
    const { page, errors, loaded } = await open(context);
    const session = await context.newCDPSession(page);
    if (shape.name === 'portrait') {
      // What the page loads, once: every file from the server, gzipped.
      const files = new Map(loaded.filter(({ url }) => url.startsWith(origin)).map(({ url, body }) => [url, body]));
      figures.gzipBytes = [...files.values()].reduce((sum, body) => sum + gzipSync(body, { level: 9 }).length, 0);
      figures.files = [...files.keys()].map((url) => url.slice(origin.length));
    }
    const screen = await page.evaluate(() => ({
      width: document.getElementById('table').width, height: document.getElementById('table').height,
    }));
    assert.deepEqual(screen, { width: Math.round(shape.width * SCALE), height: Math.round(shape.height * SCALE) });
    await waitForDeal(page);
    await shot(page, `${shape.name}-dealt`);

    // The same first deal as the headless driver on a screen of the same size.
    const native = JSON.parse(headless(['run 8', 'dump'], screen)[1]);
    const dealt = await dump(page);
    assert.deepEqual(dealt.tableau, native.tableau);
    sameCards(dealt, native);

    // A drag by touch to a free cell: card 35 lies at the foot of the third column.
    const [, , freeCell] = headless(['run 8', 'drag 35 free0', 'card 35'], screen).map((line) => JSON.parse(line));
    await touch(page, session, await cardAt(page, 35), freeCell);
    let state = await dump(page);
    assert.equal(state.free[0], 35, JSON.stringify(state.free));
    assert.equal(state.moves, 1);

    // A drag the system takes away puts the card back where it was.
    const before = await cardAt(page, 41);
    await touch(page, session, before, freeCell, { end: 'touchCancel' });
    state = await dump(page);
    assert.equal(state.moves, 1);
    assert.deepEqual(await cardAt(page, 41), before);

    // A tap sends a card to the first place that takes it.
    await tapAt(page, session, await cardAt(page, 46));
    state = await dump(page);
    assert.equal(state.moves, 2);
    await shot(page, `${shape.name}-mid-game`);

    // A bar button by touch, then the browser's Back closes its panel.
    await tapAt(page, session, await buttonAt(page, 'HelpButton'));
    assert.ok((await dump(page)).panels.includes('HelpPanel'), 'help is open');
    await page.goBack();
    await page.waitForTimeout(600);
    assert.ok(!(await dump(page)).panels.includes('HelpPanel'), 'Back closed help');
    assert.ok(page.url().startsWith(origin), 'Back stayed on the page');

    // Turning the phone: the page's shape is the orientation, at the same density.
    await page.setViewportSize({ width: shape.height, height: shape.width });
    await page.waitForTimeout(700);
    const turned = await page.evaluate(() => document.getElementById('table').width);
    assert.equal(turned, Math.round(shape.height * SCALE));
    const turnedNative = JSON.parse(headless(['run 8', 'dump'], { width: screen.height, height: screen.width })[1]);
    assert.equal((await dump(page)).cards.length, turnedNative.cards.length);
    await page.setViewportSize({ width: shape.width, height: shape.height });
    await page.waitForTimeout(500);

    // The statistics survive a reload.
    const prefs = JSON.parse(await command(page, 'prefs'));
    assert.equal(prefs.TotalPlayed, 1);
    await page.reload();
    await page.evaluate(() => window.velmora.ready);
    const reloaded = JSON.parse(await command(page, 'prefs'));
    assert.equal(reloaded.TotalPlayed, prefs.TotalPlayed);
    assert.equal(reloaded.currentSeedValue, prefs.currentSeedValue);

    assert.deepEqual(errors, []);
    assert.deepEqual(blocked, []);
    await context.close();
  });
}

await check('speed: first frame, longest task through the deal and ten drags, time at rest', async () => {
  const shape = SHAPES[0];
  const { context } = await phone(shape, {
    init: () => {
      window.velmoraLongTasks = [];
      new PerformanceObserver((list) => {
        for (const entry of list.getEntries()) window.velmoraLongTasks.push([entry.startTime, entry.duration]);
      }).observe({ type: 'longtask', buffered: true });
    },
  });
  const page = await context.newPage();
  const session = await context.newCDPSession(page);
  await session.send('Performance.enable');
  await page.goto(origin + '/');
  await page.evaluate(() => window.velmora.ready);
  await page.waitForFunction(() => performance.getEntriesByName('velmora-first-frame').length > 0);
  const firstFrame = await page.evaluate(() => performance.getEntriesByName('velmora-first-frame')[0].startTime);
  figures.firstFrameMs = Math.round(firstFrame);
  await waitForDeal(page);
  for (let drag = 0; drag < 10; ++drag) {
    const card = await cardAt(page, [21, 28, 35, 41, 42, 46, 49, 51][drag % 8]);
    await touch(page, session, card, { x: card.x + 200, y: card.y + 500 });
  }
  const tasks = await page.evaluate((from) => window.velmoraLongTasks.filter(([start]) => start > from), firstFrame);
  figures.longestTaskMs = tasks.length ? Math.round(Math.max(...tasks.map(([, duration]) => duration))) : '< 50';
  figures.longTasks = tasks.length;

  await page.waitForTimeout(1000);
  figures.restPercent = await restPercent(session);
  assert.ok(figures.restPercent < 5, `the page at rest kept the main thread ${figures.restPercent} % busy`);

  // Beside it, the floor: a page that only changes a clock's box on a screen-sized canvas.
  const floorPath = '/rest-floor.html';
  await page.route(origin + floorPath, (route) =>
    route.fulfill({ contentType: 'text/html', body: readFileSync(join(sourceDir, 'tests/web', floorPath)) }));
  await page.goto(origin + floorPath);
  await page.waitForTimeout(1000);
  figures.restFloorPercent = await restPercent(session);
  await context.close();
});

/// The share of 10 s of real time the page's main thread spends in tasks.
async function restPercent(session) {
  const busy = async () => {
    const { metrics } = await session.send('Performance.getMetrics');
    return metrics.find(({ name }) => name === 'TaskDuration').value;
  };
  const start = await busy();
  await new Promise((resolve) => setTimeout(resolve, 10000));
  return Number((((await busy()) - start) / 10 * 100).toFixed(2));
}

await check('the kept winning script answers in the page as in the native driver', async () => {
  const { context } = await phone(SHAPES[0]);
  const { page, errors } = await open(context, '/?scripted');
  const lines = readFileSync(join(sourceDir, 'tests/data/win-first-deal.txt'), 'utf8').split('\n');
  const answers = [];
  for (const line of lines) {
    const answer = await command(page, line);
    if (answer !== '') answers.push(answer);
  }
  const native = headless(lines);
  assert.equal(answers.length, native.length);
  assert.deepEqual(answers, native);
  assert.deepEqual(errors, []);
  await context.close();
});

/// A new game changes the statistics; the page then goes to the background, which saves them.
async function newGame(page) {
  for (const line of ['resume', 'press NewGameButton', 'run 1', 'press ConfirmYesButton', 'run 8', 'pause']) {
    await command(page, line);
  }
}

await check('the store: a damaged copy is set aside, and a second tab does not write over newer statistics', async () => {
  const { context } = await phone(SHAPES[0], {
    init: () => {
      if (sessionStorage.getItem('seeded')) return;
      sessionStorage.setItem('seeded', '1');
      localStorage.setItem('velmora.store', '{ not json');
    },
  });
  const first = await open(context);
  assert.equal(await first.page.evaluate(() => localStorage.getItem('velmora.store.damaged-1')), '{ not json');
  await waitForDeal(first.page);
  await command(first.page, 'pause');  // saves, as a hidden page does
  await command(first.page, 'resume');
  const saved = await first.page.evaluate(() => localStorage.getItem('velmora.store'));
  assert.equal(JSON.parse(saved).TotalPlayed, 1);

  // A second tab plays on and saves; the first one must not write its older statistics over.
  const second = await open(context);
  await waitForDeal(second.page);
  await newGame(second.page);
  const newer = await second.page.evaluate(() => localStorage.getItem('velmora.store'));
  assert.equal(JSON.parse(newer).TotalPlayed, 2);
  await first.page.waitForFunction(() => getComputedStyle(document.getElementById('notice')).display !== 'none');
  await newGame(first.page);
  assert.equal(await first.page.evaluate(() => localStorage.getItem('velmora.store')), newer);
  assert.ok(JSON.parse(await command(first.page, 'log')).log.some((line) => line.includes('another tab')));

  await context.close();
});

await check('the store: a full storage is said once, the game goes on, and the log says when saving works again', async () => {
  const { context } = await phone(SHAPES[0]);
  const { page } = await open(context);
  await waitForDeal(page);
  await page.evaluate(() => {
    window.realSetItem = Storage.prototype.setItem;
    Storage.prototype.setItem = () => {
      throw new DOMException('full', 'QuotaExceededError');
    };
  });
  await newGame(page);
  await command(page, 'resume');
  await command(page, 'run 30');  // a save every clock second, each failing
  const failing = JSON.parse(await command(page, 'log')).log;
  assert.equal(failing.filter((line) => line.includes('storage is full')).length, 1, failing.join('\n'));
  assert.equal((await dump(page)).state, 'playing');
  await page.evaluate(() => {
    Storage.prototype.setItem = window.realSetItem;
  });
  await command(page, 'run 2');
  const working = JSON.parse(await command(page, 'log')).log;
  assert.ok(working.some((line) => line.includes('saved velmora.store again')), working.join('\n'));
  assert.equal(JSON.parse(await page.evaluate(() => localStorage.getItem('velmora.store'))).TotalPlayed, 2);
  await context.close();
});

await check('offline: once loaded, the page plays without the network', async () => {
  const { context } = await phone(SHAPES[0], { serviceWorkers: 'allow' });
  const { page } = await open(context);
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.reload();
  await page.evaluate(() => window.velmora.ready);
  await context.setOffline(true);
  await page.reload();
  await page.evaluate(() => window.velmora.ready);
  assert.equal((await dump(page)).state !== undefined, true);
  await context.close();
});

if (screenshotDir) {
  for (const shape of SHAPES) {
    await check(`${shape.name}: screenshots of every panel`, async () => {
      const { context } = await phone(shape);
      const { page } = await open(context);
      await waitForDeal(page);
      // The leaderboard's first press only signs in; the second shows the board.
      const panels = [
        ['help', 'HelpButton', 'HelpPanel'], ['settings', 'SettingsButton', 'SettingsPanel'],
        ['statistics', 'StatsButton', 'StatPanel'], ['leaderboard', 'LeaderboardButton', 'LeaderboardPanel', 2],
        ['more-games', 'MoreGamesButton', 'MoreGamesPanel'], ['rate', 'RateUsButton', 'RatePanel'],
        ['new-game', 'NewGameButton', 'ConfirmPanel'],
      ];
      for (const [name, button, panel, presses = 1] of panels) {
        for (let press = 0; press < presses; ++press) {
          assert.deepEqual(JSON.parse(await command(page, `press ${button}`)), { ok: true });
          await page.waitForTimeout(900);
        }
        // A picture of the wrong screen must not pass for this one's.
        assert.deepEqual((await dump(page)).panels, ['GamePanel', panel], `the ${name} panel is showing`);
        await shot(page, `${shape.name}-${name}`);
        await command(page, 'back 2');
        await page.waitForTimeout(600);
        assert.deepEqual((await dump(page)).panels, ['GamePanel'], `the back key closed the ${name} panel`);
      }
      const lines = readFileSync(join(sourceDir, 'tests/data/win-first-deal.txt'), 'utf8').split('\n');
      for (const line of lines) if (!line.startsWith('run 6')) await command(page, line);
      await page.waitForTimeout(1500);
      assert.equal((await dump(page)).state, 'gamewon');
      await shot(page, `${shape.name}-won`);
      await context.close();
    });
  }
}

await browser.close();
server.close();
console.log(`figures: ${JSON.stringify(figures)}`);
if (failures.length) {
  console.log(`${failures.length} browser check(s) failed: ${failures.join('; ')}`);
  process.exit(1);
}
