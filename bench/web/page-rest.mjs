// The page at rest against the plain page (tests/web/rest-floor.html), in the system's chromium as
// a phone has it (412x915 CSS px at scale 2.625): PAIRS pairs of fresh pages, the game's dealt
// table then the plain page, each left SETTLE s and then measured over REST s. Prints one line a
// page: "game|floor SHARE FRAMES ANIMATION_FRAMES TIMERS", where SHARE is the % of the main
// thread's time spent in tasks, FRAMES the canvas frames the game drew (the plain page: 0),
// ANIMATION_FRAMES the animation frames asked of the browser and TIMERS the timers that ran.
// Usage: node page-rest.mjs SITE_DIR [PAIRS] [REST] [SETTLE]
import { execFileSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
// The browser tests' own package (scripts/setup.sh installs it there).
import { chromium } from '../../tests/web/node_modules/playwright-core/index.mjs';
import { serve } from '../../scripts/web-server.mjs';

const [siteDir, pairs = '5', restSeconds = '20', settleSeconds = '3'] = process.argv.slice(2);
const sourceDir = join(dirname(fileURLToPath(import.meta.url)), '..', '..');
const floorPage = readFileSync(join(sourceDir, 'tests/web/rest-floor.html'));

const server = await serve(siteDir, '127.0.0.1', 0);
const origin = `http://127.0.0.1:${server.address().port}`;
const browser = await chromium.launch({
  executablePath: execFileSync('sh', ['-c', 'command -v chromium || command -v chromium-browser'], {
    encoding: 'utf8',
  }).trim(),
  args: [
    '--headless',
    '--disable-gpu',
    '--no-first-run',
    '--disable-background-networking',
    '--disable-component-update',
    '--disable-sync',
    '--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1',
  ],
});

/// Counts, from the page's first script on, the animation frames and timers the page runs.
function countWakeUps() {
  window.velmoraWakeUps = { animationFrames: 0, timers: 0 };
  const frame = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) =>
    frame((time) => {
      ++window.velmoraWakeUps.animationFrames;
      callback(time);
    });
  const timeout = window.setTimeout.bind(window);
  window.setTimeout = (callback, ...rest) =>
    timeout(
      (...args) => {
        ++window.velmoraWakeUps.timers;
        if (typeof callback === 'function') callback(...args);
      },
      ...rest,
    );
  const interval = window.setInterval.bind(window);
  window.setInterval = (callback, ...rest) =>
    interval(
      (...args) => {
        ++window.velmoraWakeUps.timers;
        if (typeof callback === 'function') callback(...args);
      },
      ...rest,
    );
}

async function measure(path) {
  const context = await browser.newContext({
    viewport: { width: 412, height: 915 },
    deviceScaleFactor: 2.625,
    isMobile: true,
    hasTouch: true,
    serviceWorkers: 'block',
  });
  await context.route('**/*', (route) =>
    new URL(route.request().url()).hostname === '127.0.0.1' ? route.continue() : route.abort(),
  );
  await context.route(origin + '/rest-floor.html', (route) =>
    route.fulfill({ contentType: 'text/html', body: floorPage }),
  );
  await context.addInitScript(countWakeUps);
  const page = await context.newPage();
  const session = await context.newCDPSession(page);
  await session.send('Performance.enable');
  await page.goto(origin + path);
  const game = path === '/';
  if (game) {
    await page.evaluate(() => window.velmora.ready);
    // The deal has landed and nothing moves: the table a player leaves alone.
    await page.waitForFunction(
      () => {
        const state = JSON.parse(window.velmora.command('dump'));
        return state.state === 'playing' && state.tableau.flat().length === 52 && state.dealer.length === 0;
      },
      null,
      { timeout: 30000, polling: 200 },
    );
  }
  await page.waitForTimeout(Number(settleSeconds) * 1000);
  const sample = async () => {
    const { metrics } = await session.send('Performance.getMetrics');
    const counts = await page.evaluate(() => ({
      frames: window.velmora ? window.velmora.framesDrawn() : 0,
      ...window.velmoraWakeUps,
    }));
    return { busy: metrics.find(({ name }) => name === 'TaskDuration').value, ...counts };
  };
  const before = await sample();
  await new Promise((resolve) => setTimeout(resolve, Number(restSeconds) * 1000));
  const after = await sample();
  await context.close();
  const share = ((after.busy - before.busy) / Number(restSeconds)) * 100;
  console.log(
    `${game ? 'game' : 'floor'} ${share.toFixed(3)} ${after.frames - before.frames} ` +
      `${after.animationFrames - before.animationFrames} ${after.timers - before.timers}`,
  );
}

try {
  for (let pair = 0; pair < Number(pairs); ++pair) {
    await measure('/');
    await measure('/rest-floor.html');
  }
} finally {
  await browser.close();
  server.close();
}
