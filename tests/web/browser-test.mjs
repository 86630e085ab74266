// The browser build in the system's chromium, as a phone would have it: 412x915 and 915x412
// CSS pixels at device scale 2.625, touch and mobile, every request that leaves the machine
// blocked. Usage: node browser-test.mjs SITE_DIR NATIVE_HEADLESS [SCREENSHOT_DIR]
// With a screenshot folder it also saves the table and every panel as JPEG files there.
import { spawnSync } from 'node:child_process';
import { copyFileSync, mkdirSync, mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { gzipSync } from 'node:zlib';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import assert from 'node:assert/strict';
import { serve } from '../../scripts/web-server.mjs';
import { ALWAYS_CHECKED, assembleSite } from '../../cmake/assemble-site.mjs';
import { SCALE, cardAt, check, command, dump, failures, launch, open, phone, waitForDeal } from './browser-kit.mjs';

const [siteDir, nativeDriver, screenshotDir] = process.argv.slice(2);
const sourceDir = join(dirname(fileURLToPath(import.meta.url)), '..', '..');
const SHAPES = [
  { name: 'portrait', width: 412, height: 915 },
  { name: 'landscape', width: 915, height: 412 },
];
/// The smallest phone, with a notch and a home bar (CSS px), as a phone's browser reports them.
const NOTCHED_SHAPES = [
  { name: 'notched-portrait-360x640', width: 360, height: 640, insets: { top: 47, right: 0, bottom: 34, left: 0 } },
  { name: 'notched-landscape-640x360', width: 640, height: 360, insets: { top: 0, right: 47, bottom: 0, left: 47 } },
];
const figures = {};

function headless(commands, screen) {
  // The page's shape stands for the orientation: wider than tall is a phone on its left side.
  const args = screen
    ? [
        '--screen',
        `${screen.width}x${screen.height}`,
        '--device',
        screen.width > screen.height ? 'landscape-left' : 'portrait',
      ]
    : [];
  const run = spawnSync(nativeDriver, args, { input: commands.join('\n') + '\n', encoding: 'utf8' });
  assert.equal(run.status, 0, run.stderr);
  return run.stdout.trim().split('\n');
}

const { server, origin, browser } = await launch(siteDir);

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
      type: 'touchMove',
      touchPoints: [{ x: a.x + (b.x - a.x) * t, y: a.y + (b.y - a.y) * t }],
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
  if (screenshotDir) await page.screenshot({ path: join(screenshotDir, `${name}.jpg`), type: 'jpeg', quality: 82 });
}

/// The browser reports safe-area insets, as a phone with a notch does; they come with a resize,
/// as they do when the phone turns.
async function giveInsets(context, page, insets) {
  const session = await context.newCDPSession(page);
  await session.send('Emulation.setSafeAreaInsetsOverride', { insets });
  await page.evaluate(() => window.dispatchEvent(new Event('resize')));
  return session;
}

const buttonAt = async (page, name) => JSON.parse(await command(page, `button ${name}`));
/// Where card 35 (at the foot of the third column of the first deal) lies once dragged to the
/// first free cell, as the headless driver finds it on a screen of the page's size.
async function firstFreeCell(page) {
  const screen = await page.evaluate(() => ({
    width: document.getElementById('table').width,
    height: document.getElementById('table').height,
  }));
  return JSON.parse(headless(['run 8', 'drag 35 free0', 'card 35'], screen)[2]);
}
const sameCards = (a, b) =>
  assert.deepEqual(
    a.cards.map(({ k, face, code, up }) => ({ k, face, code, up })),
    b.cards.map(({ k, face, code, up }) => ({ k, face, code, up })),
  );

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
      width: document.getElementById('table').width,
      height: document.getElementById('table').height,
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

    // A bar button by touch opens the menu sheet, its Help button the help; the browser's Back closes it.
    await tapAt(page, session, await buttonAt(page, 'MenuButton'));
    assert.ok((await dump(page)).panels.includes('MenuPanel'), 'the menu sheet is open');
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

await check('a thumb that touches and lifts beside a drag leaves the card to the first finger', async () => {
  for (const shape of SHAPES) {
    const { context } = await phone(shape, {
      init: () => {
        window.primaryUps = 0;
        window.addEventListener(
          'pointerup',
          (event) => {
            if (event.isPrimary) window.primaryUps += 1;
          },
          true,
        );
      },
    });
    const { page, errors } = await open(context);
    const session = await context.newCDPSession(page);
    await waitForDeal(page);
    const freeCell = await firstFreeCell(page);
    const home = await cardAt(page, 35);
    const from = await toCss(page, home);
    const to = await toCss(page, freeCell);
    const finger = (t) => ({ x: from.x + (to.x - from.x) * t, y: from.y + (to.y - from.y) * t, id: 0 });
    // On the bare table, clear of the columns and the bar.
    const portrait = shape.height > shape.width;
    const thumb = { x: shape.width * (portrait ? 0.9 : 0.6), y: shape.height * (portrait ? 0.8 : 0.7), id: 1 };
    const send = (type, touchPoints) => session.send('Input.dispatchTouchEvent', { type, touchPoints });
    await send('touchStart', [finger(0)]);
    for (let step = 1; step <= 8; ++step) {
      await page.waitForTimeout(20);
      if (step === 5) {
        await send('touchStart', [finger(0.5), thumb]);
        await page.waitForTimeout(50);
        // A touchEnd lifts the points it names: the thumb alone, the finger stays down.
        await send('touchEnd', [thumb]);
        await page.waitForTimeout(300);
        assert.equal(await page.evaluate(() => window.primaryUps), 0, `${shape.name}: the finger is still down`);
        assert.equal((await dump(page)).moves, 0, `${shape.name}: the thumb made no move`);
        assert.notDeepEqual(await cardAt(page, 35), home, `${shape.name}: the card is still in hand`);
      }
      await send('touchMove', [finger(step / 8)]);
    }
    await page.waitForTimeout(20);
    await send('touchEnd', []);
    await page.waitForTimeout(700);
    const state = await dump(page);
    assert.equal(state.free[0], 35, `${shape.name}: ${JSON.stringify(state.free)}`);
    assert.equal(state.moves, 1, `${shape.name}: one move, by the finger's release`);
    assert.deepEqual(errors, []);
    await context.close();
  }
});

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
    route.fulfill({ contentType: 'text/html', body: readFileSync(join(sourceDir, 'tests/web', floorPath)) }),
  );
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
  return Number(((((await busy()) - start) / 10) * 100).toFixed(2));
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

await check(
  'the store: a damaged copy is set aside, and a second tab does not write over newer statistics',
  async () => {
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
    await command(first.page, 'pause'); // saves, as a hidden page does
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
  },
);

await check(
  'the store: a full storage is said once, the game goes on, and the log says when saving works again',
  async () => {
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
    await command(page, 'run 30'); // a save every clock second, each failing
    const failing = JSON.parse(await command(page, 'log')).log;
    assert.equal(failing.filter((line) => line.includes('storage is full')).length, 1, failing.join('\n'));
    assert.equal((await dump(page)).state, 'playing');
    await page.evaluate(() => {
      Storage.prototype.setItem = window.realSetItem;
    });
    await command(page, 'run 2');
    const working = JSON.parse(await command(page, 'log')).log;
    assert.ok(
      working.some((line) => line.includes('saved velmora.store again')),
      working.join('\n'),
    );
    assert.equal(JSON.parse(await page.evaluate(() => localStorage.getItem('velmora.store'))).TotalPlayed, 2);
    await context.close();
  },
);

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

/// A phone whose browser keeps files as a real one does (no request interception, which turns
/// the browser's cache off), with the service worker allowed.
function cachingPhone() {
  const { width, height } = SHAPES[0];
  return browser.newContext({
    viewport: { width, height },
    deviceScaleFactor: SCALE,
    isMobile: true,
    hasTouch: true,
    serviceWorkers: 'allow',
  });
}

/// The project's server on a port of its own (an origin of its own: its own worker and store),
/// with every answer it gives listed.
async function hostOn(site, port = 0) {
  const host = await serve(site, '127.0.0.1', port);
  host.answers = [];
  host.on('served', (answer) => host.answers.push(answer));
  host.origin = `http://127.0.0.1:${host.address().port}`;
  host.stop = () => {
    host.closeAllConnections();
    return new Promise((resolve) => host.close(resolve));
  };
  return host;
}

/// A visit that lasts until the game runs and the worker keeps the files.
async function visit(page, address) {
  await page.goto(address);
  await page.evaluate(() => window.velmora.ready);
  await page.waitForFunction(() => window.velmora.framesDrawn() > 0);
  await page.evaluate(() => navigator.serviceWorker.ready);
}

const siteFile = (site, path) => join(site, path.endsWith('/') ? path + 'index.html' : path);
const sum = (numbers) => numbers.reduce((total, n) => total + n, 0);

async function checkVisitBytes() {
  await check(
    'served as a host serves it: a first visit downloads each file once, compressed; a second only checks the page',
    async () => {
      const host = await hostOn(siteDir);
      const context = await cachingPhone();
      const first = await context.newPage();
      await visit(first, host.origin + '/');
      const answers = host.answers.splice(0);
      const fetched = answers.filter(({ status }) => status === 200).map(({ path }) => path);
      assert.deepEqual(
        fetched.filter((path, i) => fetched.indexOf(path) !== i),
        [],
        'files downloaded twice',
      );
      const bytes = sum(answers.map((answer) => answer.bytes));
      const gzipped = sum(fetched.map((path) => gzipSync(readFileSync(siteFile(siteDir, path)), { level: 9 }).length));
      figures.firstVisit = { bytes, gzipped, files: fetched.length };
      assert.ok(bytes <= 1.1 * gzipped, `the first visit downloaded ${bytes} bytes, the page gzipped is ${gzipped}`);
      await first.close();

      const second = await context.newPage();
      await visit(second, host.origin + '/');
      await second.waitForTimeout(500); // the browser's check of the worker
      const checked = ['/', ...ALWAYS_CHECKED.map((path) => `/${path}`)];
      const again = host.answers.map(({ path, status }) => `${status} ${path}`);
      figures.secondVisit = again;
      assert.ok(
        host.answers.every(({ path, status }) => checked.includes(path) && status === 304),
        again.join(', '),
      );
      await context.close();
      await host.stop();
    },
  );
}

/// The next release: the same page around a program that differs by a custom section.
function nextRelease() {
  const build = dirname(siteDir);
  const folder = mkdtempSync(join(tmpdir(), 'velmora-release-'));
  const program = join(folder, 'program');
  mkdirSync(program);
  copyFileSync(join(build, 'src/app/velmora.js'), join(program, 'velmora.js'));
  const name = Buffer.from('velmora-release');
  const section = Buffer.concat([Buffer.from([name.length]), name, Buffer.from('next')]);
  const wasm = readFileSync(join(build, 'src/app/velmora.wasm'));
  writeFileSync(join(program, 'velmora.wasm'), Buffer.concat([wasm, Buffer.from([0, section.length]), section]));
  const site = join(folder, 'site');
  assembleSite({
    source: join(sourceDir, 'web'),
    program,
    packed: join(build, 'packed'),
    icons: join(build, 'icons'),
    site,
  });
  return { folder, site };
}

const programOf = (site) => '/' + readdirSync(site).find((name) => name.endsWith('.wasm'));
const cacheOf = (site) => /const CACHE = '([^']+)'/.exec(readFileSync(join(site, 'sw.js'), 'utf8'))[1];
const programsLoaded = (page) =>
  page.evaluate(() =>
    performance
      .getEntriesByType('resource')
      .map(({ name }) => new URL(name).pathname)
      .filter((path) => path.endsWith('.wasm')),
  );

async function checkNextRelease() {
  await check(
    'a new release: the next visit runs its program, never the old one beside it, with the store intact; it then plays offline',
    async () => {
      const release = nextRelease();
      let host = await hostOn(siteDir);
      const { port } = host.address();
      const context = await cachingPhone();
      const page = await context.newPage();
      await visit(page, host.origin + '/');
      await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
      await waitForDeal(page);
      await newGame(page);
      const store = await page.evaluate(() => localStorage.getItem('velmora.store'));

      await host.stop();
      host = await hostOn(release.site, port);
      await page.reload();
      await page.evaluate(() => window.velmora.ready);
      assert.deepEqual(await programsLoaded(page), [programOf(release.site)]);
      assert.equal(await page.evaluate(() => localStorage.getItem('velmora.store')), store);
      assert.ok(
        host.answers.every(({ status }) => status !== 404),
        'the new page asked for a file of the old one',
      );

      // The new release's worker takes over with the new files alone.
      const kept = await page.evaluate(async (cache) => {
        for (let tries = 0; tries < 100 && (await caches.keys()).join() !== cache; ++tries) {
          await new Promise((resolve) => setTimeout(resolve, 100));
        }
        return caches.keys();
      }, cacheOf(release.site));
      assert.deepEqual(kept, [cacheOf(release.site)]);
      await context.setOffline(true);
      await page.reload();
      await page.evaluate(() => window.velmora.ready);
      assert.deepEqual(await programsLoaded(page), [programOf(release.site)]);
      await context.close();
      await host.stop();
      rmSync(release.folder, { recursive: true });
    },
  );
}

async function checkSecurityPolicy() {
  await check(
    'the security policy: the game plays under it with no violation, and store and mail links still open',
    async () => {
      const answer = await fetch(origin + '/');
      const policy = answer.headers.get('content-security-policy');
      assert.match(policy || '', /default-src 'none'.*'wasm-unsafe-eval'/);
      const { context, blocked } = await phone(SHAPES[0], {
        init: () => {
          window.velmoraViolations = [];
          document.addEventListener('securitypolicyviolation', (event) => {
            window.velmoraViolations.push(`${event.violatedDirective} ${event.blockedURI}`);
          });
        },
      });
      const { page, errors, logs } = await open(context);
      const session = await context.newCDPSession(page);
      await waitForDeal(page);

      // Links open from a real touch, as the browser asks of a new window.
      const popup = context.waitForEvent('page');
      // More games and Settings are on the bar's menu sheet.
      await tapAt(page, session, await buttonAt(page, 'MenuButton'));
      await tapAt(page, session, await buttonAt(page, 'MoreGamesButton'));
      await page.waitForTimeout(400);
      await tapAt(page, session, await buttonAt(page, 'MoreGame0Button'));
      await (await popup).waitForLoadState();
      // The store's window took the foreground, where a hidden game takes no touch: back to the game.
      await page.bringToFront();
      // The store's page is outside the machine, so its request is blocked: that it was made is enough.
      assert.ok(
        blocked.some((address) => address.startsWith('https://')),
        JSON.stringify(blocked),
      );
      await command(page, 'back 2');
      await page.waitForTimeout(900);
      await tapAt(page, session, await buttonAt(page, 'MenuButton'));
      await tapAt(page, session, await buttonAt(page, 'SettingsButton'));
      // The sheet closes, then the panel opens 0.2 s later; a loaded machine needs the margin.
      await page.waitForTimeout(1400);
      await tapAt(page, session, await buttonAt(page, 'SettingsContactButton'));
      await page.waitForTimeout(1000);
      // A mail link leaves the page for the mail program, which headless chromium lacks: the page
      // followed it, and the policy (which has no say over where the page goes) reported nothing.
      assert.ok(
        (await dump(page)).uris.some((uri) => uri.startsWith('mailto:')),
        'the mail link was followed',
      );
      // The contact button closes the settings; a back key now would ask for a new game.
      await page.waitForFunction(() => JSON.parse(window.velmora.command('dump')).panels.join() === 'GamePanel', null, {
        timeout: 5000,
        polling: 100,
      });

      // The whole game, drawn to its win.
      const lines = readFileSync(join(sourceDir, 'tests/data/win-first-deal.txt'), 'utf8').split('\n');
      for (const line of lines) if (!line.startsWith('run 6')) await command(page, line);
      await page.waitForTimeout(1500);
      assert.equal((await dump(page)).state, 'gamewon');

      assert.deepEqual(await page.evaluate(() => window.velmoraViolations), []);
      assert.deepEqual(
        logs.filter((text) => /security policy/i.test(text)),
        [],
      );
      assert.deepEqual(errors, []);
      await context.close();
    },
  );
}
async function checkDealLink() {
  await check(
    'a deal link: ?deal=617 deals classic 617 after the splash, through the worker, and offline too',
    async () => {
      const scripted = await open((await phone(SHAPES[0])).context, '/?scripted');
      for (const line of ['run 8', 'deal 617', 'run 4']) await command(scripted.page, line);
      const faces = (state) => state.cards.map(({ face }) => face);
      const classic = faces(await dump(scripted.page));
      await scripted.page.context().close();

      const host = await hostOn(siteDir);
      const context = await cachingPhone();
      const page = await context.newPage();
      await visit(page, host.origin + '/'); // the worker keeps the release
      for (const offline of [false, true]) {
        await context.setOffline(offline);
        await visit(page, host.origin + '/?deal=617');
        await waitForDeal(page);
        assert.deepEqual(faces(await dump(page)), classic, offline ? 'offline' : 'online');
      }
      await context.close();
      await host.stop();
    },
  );
}

/// The statistics' chart after one game left for a new deal: its cross is drawn between the
/// chart's two titles, the legend reads, and every text is at least 12 CSS px tall.
async function checkChart() {
  for (const shape of SHAPES) {
    await check(`${shape.width}x${shape.height}: the chart of your games shows the game just left`, async () => {
      const { context } = await phone(shape);
      const { page } = await open(context);
      await waitForDeal(page);
      const hint = JSON.parse(await command(page, 'hint'));
      await command(page, `drag ${hint.card} ${hint.target}`);
      await command(page, 'press NewGameButton');
      await page.waitForTimeout(600);
      assert.deepEqual(JSON.parse(await command(page, 'press ConfirmYesButton')), { ok: true });
      await page.waitForTimeout(1000);
      await waitForDeal(page);
      // The second game of a run opens with the game's own advert.
      if ((await dump(page)).panels.includes('AdvertPanel')) await command(page, 'press AdvertCloseButton');
      await page.waitForTimeout(600);
      for (const line of ['press MenuButton', 'press StatsButton']) await command(page, line);
      await page.waitForTimeout(900);
      for (let turn = 0; turn < 2; ++turn) await command(page, 'press StatPageButton');
      await page.waitForTimeout(900);
      const state = await dump(page);
      const texts = Object.fromEntries(state.ui.texts.map((text) => [text.name, text]));
      assert.equal(texts.StatChartTitle?.text, 'Your games', `panels ${state.panels}`);
      assert.equal(texts.StatChartLost?.text, 'Not won');
      assert.equal(texts.StatChartEmpty, undefined, 'a game was played');
      const ratio = await page.evaluate(() => document.getElementById('table').width / window.innerWidth);
      for (const text of state.ui.texts.filter(({ name }) => name.startsWith('StatChart')))
        assert.ok(text.size / ratio >= 12, `${text.name} is ${(text.size / ratio).toFixed(1)} CSS px`);
      const top = texts.StatChartTimeLabel.box;
      const below = texts.StatChartMovesLabel.box;
      const marks = await page.evaluate(
        ({ x, y, w, h }) => {
          const pixels = document.getElementById('table').getContext('2d').getImageData(x, y, w, h).data;
          let lost = 0,
            won = 0;
          for (let i = 0; i < pixels.length; i += 4) {
            const [r, g, b] = [pixels[i], pixels[i + 1], pixels[i + 2]];
            if (r > g + 60 && r > b + 60) ++lost;
            if (g > r + 40 && g > b) ++won;
          }
          return { lost, won };
        },
        {
          x: Math.round(top.x),
          y: Math.round(top.y + top.h),
          w: Math.round(top.w),
          h: Math.round(below.y - top.y - top.h),
        },
      );
      assert.ok(marks.lost > 20, `the cross of the game left is drawn: ${JSON.stringify(marks)}`);
      assert.equal(marks.won, 0, 'no game was won');
      await context.close();
    });
  }
}

/// ?daily=YYYY-MM-DD deals that date's deal, the same cards the native driver deals from Daily
/// with its wall clock on that date; then the statistics' Daily page shows its record and this
/// month's calendar inside the screen, every text at least 12 CSS px tall.
async function checkDailyDeal() {
  const DATE = '2027-01-04';
  const faces = (state) => state.cards.map(({ face }) => face);
  const script = [
    'run 8',
    `now "${DATE} 10:00:00"`,
    'press MenuButton',
    'run 0.5',
    'press DailyButton',
    'run 4',
    'dump',
  ];
  const native = faces(JSON.parse(headless(script).at(-1)));
  for (const shape of SHAPES) {
    await check(
      `${shape.width}x${shape.height}: ?daily=${DATE} deals that date's deal and the Daily page shows its calendar`,
      async () => {
        const { context } = await phone(shape);
        const { page, errors } = await open(context, `/?daily=${DATE}`);
        await waitForDeal(page);
        assert.deepEqual(faces(await dump(page)), native, 'the deal of the date, as the driver deals it');
        for (const line of ['press MenuButton', 'press StatsButton']) await command(page, line);
        await page.waitForTimeout(900);
        await command(page, 'press StatPageButton');
        await page.waitForTimeout(900);
        const state = await dump(page);
        const named = (name) => state.ui.texts.filter((text) => text.name === name);
        assert.match(named('StatMonth')[0]?.text ?? '', /^[A-Z][a-z]+ \d{4}$/, `panels ${state.panels}`);
        assert.equal(named('StatDaysPlayedValue').length, 1, 'the days played are shown');
        // The cells before the 1st and after the month's last day are blank.
        const calendar = named('Day').filter(({ text }) => text !== '');
        const days = calendar.map(({ text }) => Number(text));
        assert.ok(days.length >= 28 && days.length <= 31, `${days.length} days in the calendar`);
        assert.deepEqual(
          days,
          days.map((_, index) => index + 1),
        );
        for (const { name, box } of [...calendar, ...named('StatMonth')]) {
          assert.ok(
            box.x >= 0 && box.y >= 0 && box.x + box.w <= state.screen.width && box.y + box.h <= state.screen.height,
            `${name} lies inside the screen: ${JSON.stringify(box)}`,
          );
        }
        const ratio = await page.evaluate(() => document.getElementById('table').width / window.innerWidth);
        for (const text of state.ui.texts)
          assert.ok(text.size / ratio >= 12, `${text.name} "${text.text}" is ${(text.size / ratio).toFixed(1)} CSS px`);
        assert.deepEqual(errors, []);
        await context.close();
      },
    );
  }
}

/// Share gives a link that opens the same deal in a fresh page; progress saved as a download
/// loads through the file picker on another phone's page, which starts again on it.
async function checkShareAndProgress() {
  await check(
    'share and progress: a shared link opens its deal in a fresh page; a saved progress file loads on another phone',
    async () => {
      const faces = (state) => state.cards.map(({ face }) => face);
      const tapButton = async (page, session, name) => {
        const state = await dump(page);
        const found = state.ui.touch.find((button) => button.name === name);
        assert.ok(found, `${name} is shown`);
        const { x, y, w, h } = found.box;
        await tapAt(page, session, { x: x + w / 2, y: y + h / 2 });
      };
      const first = await phone(SHAPES[0]);
      const { page } = await open(first.context, '/?deal=617');
      const session = await first.context.newCDPSession(page);
      await waitForDeal(page);
      const dealt = faces(await dump(page));
      await command(page, 'press MenuButton');
      await command(page, 'press HelpButton');
      await page.waitForTimeout(900);
      await tapButton(page, session, 'HelpShareButton');
      const shared = (await dump(page)).shared;
      assert.equal(shared.length, 1);
      const link = shared[0].slice(shared[0].lastIndexOf(' ') + 1);
      assert.equal(link, origin + '/?deal=617');
      const fresh = await phone(SHAPES[0]);
      const opened = await open(fresh.context, link.slice(origin.length));
      await waitForDeal(opened.page);
      assert.deepEqual(faces(await dump(opened.page)), dealt, 'the shared link deals the same cards');

      await command(page, 'back 2');
      await page.waitForTimeout(900);
      const hint = JSON.parse(await command(page, 'hint'));
      await command(page, `drag ${hint.card} ${hint.target}`);
      await page.waitForTimeout(900);
      const played = await dump(page);
      await command(page, 'press MenuButton');
      await command(page, 'press SettingsButton');
      await page.waitForTimeout(900);
      await command(page, 'press SettingsProgressButton');
      const downloading = page.waitForEvent('download');
      await command(page, 'press ProgressSaveButton');
      const saved = await (await downloading).path();
      const carried = JSON.parse(readFileSync(saved, 'utf8'));
      assert.deepEqual(carried, JSON.parse(await command(page, 'prefs')));

      const other = opened.page;
      const otherSession = await fresh.context.newCDPSession(other);
      await command(other, 'press MenuButton');
      await command(other, 'press SettingsButton');
      await other.waitForTimeout(900);
      await command(other, 'press SettingsProgressButton');
      assert.match(
        (await dump(other)).ui.texts.map(({ text }) => text).join('\n'),
        /This browser (promised|may clear)/,
      );
      await command(other, 'press ProgressLoadButton');
      const choosing = other.waitForEvent('filechooser');
      await tapButton(other, otherSession, 'ProgressLoadYesButton');
      const reloaded = other.waitForNavigation();
      await (await choosing).setFiles(saved);
      await reloaded;
      await other.evaluate(() => window.velmora.ready);
      await other.waitForFunction(() => window.velmora.framesDrawn() > 0);
      await other.waitForTimeout(4500);
      const restored = await dump(other);
      assert.deepEqual(restored.tableau, played.tableau, "the carried game is on the other phone's table");
      assert.equal(JSON.parse(await command(other, 'prefs')).TotalPlayed, carried.TotalPlayed);
      await first.context.close();
      await fresh.context.close();
    },
  );
}

await checkDealLink();
await checkDailyDeal();
await checkShareAndProgress();
await checkChart();
await checkVisitBytes();
await checkNextRelease();
await checkSecurityPolicy();
await check("360x640 with a notch: the bar's buttons answer taps at the edges of their boxes", async () => {
  const shape = NOTCHED_SHAPES[0];
  const { context } = await phone(shape);
  const { page } = await open(context);
  const session = await giveInsets(context, page, shape.insets);
  await waitForDeal(page);
  const ratio = await page.evaluate(() => document.getElementById('table').width / window.innerWidth);
  let state = await dump(page);
  const { top, right, bottom, left } = shape.insets;
  assert.deepEqual(
    state.screen.insets,
    [top, right, bottom, left].map((css) => Math.round(css * ratio)),
  );
  const boxes = Object.fromEntries(state.ui.touch.map(({ name, box }) => [name, box]));
  // Three CSS px inside each corner of a button's box.
  const corners = ({ x, y, w, h }) => {
    const m = 3 * ratio;
    return [
      { x: x + m, y: y + m },
      { x: x + w - m, y: y + m },
      { x: x + m, y: y + h - m },
      { x: x + w - m, y: y + h - m },
    ];
  };
  for (const name of ['NewGameButton', 'UndoButton', 'RedoButton', 'HintButton', 'MenuButton']) {
    const box = boxes[name];
    assert.ok(box, `${name} is on the bar`);
    assert.ok(box.y + box.h <= state.screen.height - state.screen.insets[2] + 0.5, `${name} is above the home bar`);
  }
  // Hint: the first tap lights a move, the second plays it; then each undo takes one back.
  for (const corner of corners(boxes.HintButton)) {
    const moves = (await dump(page)).moves;
    await tapAt(page, session, corner);
    await tapAt(page, session, corner);
    assert.equal((await dump(page)).moves, moves + 1, `Hint at ${JSON.stringify(corner)}`);
  }
  for (const corner of corners(boxes.UndoButton)) {
    const undo = (await dump(page)).undo;
    await tapAt(page, session, corner);
    await page.waitForTimeout(300);
    assert.equal((await dump(page)).undo, undo - 1, `Undo at ${JSON.stringify(corner)}`);
  }
  for (const [name, panel] of [
    ['NewGameButton', 'ConfirmPanel'],
    ['MenuButton', 'MenuPanel'],
  ]) {
    for (const corner of corners(boxes[name])) {
      await tapAt(page, session, corner);
      state = await dump(page);
      assert.ok(state.panels.includes(panel), `${name} at ${JSON.stringify(corner)} opened ${state.panels}`);
      await command(page, 'back 2');
      await page.waitForTimeout(1200);
    }
  }
  await context.close();
});

await check("less motion: the browser's wish for reduced motion stands until the player chooses", async () => {
  // The switch shows the wish, so its first press turns the wish over and stores the choice.
  for (const [reducedMotion, chosen] of [
    ['reduce', 0],
    ['no-preference', 1],
  ]) {
    const { context } = await phone(SHAPES[0], { reducedMotion });
    const { page } = await open(context);
    await waitForDeal(page);
    await command(page, 'press MenuButton');
    assert.deepEqual(JSON.parse(await command(page, 'press SettingsButton')), { ok: true });
    await page.waitForTimeout(900);
    assert.equal(JSON.parse(await command(page, 'prefs')).LessMotion, undefined, 'nothing stored before the choice');
    await command(page, 'press LessMotionToggle');
    assert.equal(JSON.parse(await command(page, 'prefs')).LessMotion, chosen, `with ${reducedMotion}`);
    await context.close();
  }
});

await check('pinch-zoom: two fingers zoom the page and put back the card the first one held', async () => {
  const shape = SHAPES[0];
  const { context } = await phone(shape);
  const { page, errors } = await open(context);
  const session = await context.newCDPSession(page);
  await waitForDeal(page);
  const freeCell = await firstFreeCell(page);
  const home = await cardAt(page, 35);
  const at = await toCss(page, home);
  const cell = await toCss(page, freeCell);
  const send = (type, touchPoints) => session.send('Input.dispatchTouchEvent', { type, touchPoints });
  // The first finger takes the card and drags it, then a second lands beside it and the two
  // spread apart, as a player zooming in does, the first heading for a free cell.
  const start = { x: at.x, y: at.y + 30 };
  const first = (t) => ({ x: start.x + (cell.x - start.x) * t, y: start.y + (cell.y - start.y) * t, id: 0 });
  const second = (t) => ({ x: start.x + 80 + 80 * t, y: start.y + 120 + 120 * t, id: 1 });
  await send('touchStart', [{ x: at.x, y: at.y, id: 0 }]);
  for (let step = 1; step <= 3; ++step) {
    await page.waitForTimeout(20);
    await send('touchMove', [{ x: at.x, y: at.y + 10 * step, id: 0 }]);
  }
  assert.notDeepEqual(await cardAt(page, 35), home, 'the first finger holds the card');
  await send('touchStart', [first(0), second(0)]);
  for (let step = 1; step <= 10; ++step) {
    await page.waitForTimeout(20);
    await send('touchMove', [first(step / 10), second(step / 10)]);
  }
  await page.waitForTimeout(700);
  assert.ok((await page.evaluate(() => window.visualViewport.scale)) > 1.05, 'the page zoomed in');
  assert.deepEqual(await cardAt(page, 35), home, 'the card went back as the pinch began, the fingers still down');
  await send('touchEnd', []);
  await page.waitForTimeout(700);
  assert.equal((await dump(page)).moves, 0, 'the pinch made no move');
  assert.deepEqual(await cardAt(page, 35), home, 'the card stays in its place');
  assert.deepEqual(errors, []);
  await context.close();
});

if (screenshotDir) {
  for (const shape of [...SHAPES, ...NOTCHED_SHAPES]) {
    await check(`${shape.name}: screenshots of every panel`, async () => {
      const { context } = await phone(shape);
      const { page } = await open(context);
      if (shape.insets) await giveInsets(context, page, shape.insets);
      await waitForDeal(page);
      if (shape.insets) await shot(page, `${shape.name}-dealt`);
      // The leaderboard's first press only signs in; the second shows the board.
      // All but the bar's own commands are on the menu sheet, one tap away.
      const panels = [
        ['menu', 'MenuButton', 'MenuPanel'],
        ['help', 'HelpButton', 'HelpPanel'],
        ['settings', 'SettingsButton', 'SettingsPanel'],
        ['statistics', 'StatsButton', 'StatPanel'],
        ['leaderboard', 'LeaderboardButton', 'LeaderboardPanel', 2],
        ['more-games', 'MoreGamesButton', 'MoreGamesPanel'],
        ['rate', 'RateUsButton', 'RatePanel'],
        ['new-game', 'NewGameButton', 'ConfirmPanel'],
      ];
      const onBar = new Set(['MenuButton', 'NewGameButton']);
      for (const [name, button, panel, presses = 1] of panels) {
        for (let press = 0; press < presses; ++press) {
          if (!onBar.has(button)) await command(page, 'press MenuButton');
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
