// What the browser checks share: one server and chromium per test file, a phone's page of the
// game, the driver's commands through the page, and the keyboard's walk round the piles.
import { execFileSync } from 'node:child_process';
import { chromium } from 'playwright-core';
import { serve } from '../../scripts/web-server.mjs';

/// A phone's density: 412x915 CSS px are 1082x2402 pixels.
export const SCALE = 2.625;
export const failures = [];

/// VELMORA_CHECK=TEXT runs only the checks whose names hold TEXT.
const only = process.env.VELMORA_CHECK;

export async function check(name, body) {
  if (only && !name.includes(only)) return;
  const started = Date.now();
  try {
    await body();
    console.log(`ok   ${name} (${((Date.now() - started) / 1000).toFixed(1)} s)`);
  } catch (error) {
    failures.push(name);
    console.log(`FAIL ${name}\n${error.stack || error}`);
  }
}

function chromiumPath() {
  return execFileSync('sh', ['-c', 'command -v chromium || command -v chromium-browser'], { encoding: 'utf8' }).trim();
}

let server = null;
let origin = '';
let browser = null;

/// Serves the site and starts the system's chromium, for the checks of one test file.
export async function launch(siteDir) {
  server = await serve(siteDir, '127.0.0.1', 0);
  origin = `http://127.0.0.1:${server.address().port}`;
  browser = await chromium.launch({
    executablePath: chromiumPath(),
    args: [
      '--headless',
      '--disable-gpu',
      '--disable-quic',
      '--no-first-run',
      '--disable-background-networking',
      '--disable-component-update',
      '--disable-sync',
      // Nothing but the test's own server resolves.
      '--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1',
    ],
  });
  return { server, origin, browser };
}

/// A phone's browser of `shape`, or with `options.desktop` a desktop's window (a mouse, one
/// pixel a CSS pixel).
export async function phone(shape, options = {}) {
  const context = await browser.newContext({
    viewport: { width: shape.width, height: shape.height },
    deviceScaleFactor: options.desktop ? 1 : SCALE,
    isMobile: !options.desktop,
    hasTouch: !options.desktop,
    serviceWorkers: options.serviceWorkers || 'block',
    reducedMotion: options.reducedMotion || 'no-preference',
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

export async function open(context, path = '/') {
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

export const command = (page, line) => page.evaluate((text) => window.velmora.command(text), line);
export const dump = async (page) => JSON.parse(await command(page, 'dump'));

/// Real time passes until the deal has landed and nothing moves.
export async function waitForDeal(page) {
  await page.waitForFunction(
    () => {
      const state = JSON.parse(window.velmora.command('dump'));
      return state.state === 'playing' && state.tableau.flat().length === 52 && state.dealer.length === 0;
    },
    null,
    { timeout: 20000, polling: 200 },
  );
  await page.waitForTimeout(800);
}

export const cardAt = async (page, k) => JSON.parse(await command(page, `card ${k}`));

/// Tab's round of the piles: the columns, the free cells, the foundations.
export const TAB_ROUND = [0, 1, 2, 3, 4, 5, 6, 7, 10, 11, 12, 13, 20, 21, 22, 23];
export const pileCode = (target) => {
  const index = Number(target.at(-1));
  if (target.startsWith('col')) return index;
  return (target.startsWith('free') ? 10 : 20) + index;
};

/// Real time passes until two looks at the table a little apart see the same cards.
export async function settle(page) {
  let before = JSON.stringify((await dump(page)).cards);
  for (let tries = 0; tries < 40; ++tries) {
    await page.waitForTimeout(120);
    const now = JSON.stringify((await dump(page)).cards);
    if (now === before) return;
    before = now;
  }
}

/// Key presses reach the game in the next frame: waits until the dump's keys show what they give
/// (`focus`, the deepest card in hand `deepest`, or just `holding` a card).
export async function keysUntil(page, keys, want) {
  for (const key of keys) await page.keyboard.press(key);
  await page.waitForFunction(
    (expected) => {
      const now = JSON.parse(window.velmora.command('dump')).keys;
      return (
        (expected.focus === undefined || now.focus === expected.focus) &&
        (expected.deepest === undefined || now.hand[0] === expected.deepest) &&
        (!expected.holding || now.hand.length > 0)
      );
    },
    want,
    { timeout: 5000, polling: 'raf' },
  );
}

export async function focusOn(page, code) {
  const { keys } = await dump(page);
  // The first key only shows the focus where it is.
  const at = keys.focus === null ? TAB_ROUND.indexOf(0) : TAB_ROUND.indexOf(keys.focus);
  const tabs = (TAB_ROUND.indexOf(code) - at + TAB_ROUND.length) % TAB_ROUND.length;
  const presses = Array(tabs + (keys.focus === null ? 1 : 0)).fill('Tab');
  await keysUntil(page, presses, { focus: code });
}
