// The web build in a real browser (Debian's chromium, headless, WebGL 2 on SwiftShader):
//   1. an autoplayed run plays to its summary line (two shots at least) and its canvas shows the
//      game's scene;
//   2. a reload finds the progress kept (the saves the game wrote, the same coins and levels);
//   3. a shot made with real touch events (start, moves, end) is counted;
//   4. with the server gone, a reload still starts the game (the service worker's copy).
// A page error, a WebGL error, a file the page asks for and does not get, or the page's own
// failure card fails it. Usage: node tests/web/browser_test.mjs [DIST] (default build/web/dist).
import { resolve } from 'node:path';
import { launch, record, serve, summaryOf, until } from './lib/browser.mjs';

const dist = resolve(process.argv[2] || 'build/web/dist');
const problems = [];
let passed = 0;
let failed = 0;

function check(ok, what) {
  if (ok) { passed++; console.log(`ok: ${what}`); } else { failed++; console.log(`FAILED: ${what}`); }
  return ok;
}

// Output and errors of every page the test opens.
function watch(page, name) {
  page.on('pageerror', (e) => problems.push(`${name}: page error: ${e.message}`));
  page.on('console', (m) => {
    const text = m.text();
    if (/WebGL|GL_INVALID|GL ERROR/i.test(text)) problems.push(`${name}: WebGL: ${text}`);
    if (process.env.TALLOWFEN_WEB_TEST_VERBOSE) console.log(`[${name}] ${text}`);
  });
  page.on('requestfailed', (r) => {
    if (!r.url().includes('favicon')) problems.push(`${name}: request failed: ${r.url()} (${r.failure()?.errorText})`);
  });
}

async function summaryAfter(page, what) {
  return until(what, async () => {
    const r = await record(page);
    if (r.failed) throw new Error(`the page shows a failure: ${r.failed}`);
    return summaryOf(r.lines);
  });
}

// Colours on the canvas, counted in a 540 x 960 screenshot: the scene's sky, a game's UI and its
// 3D objects give hundreds; a blank or an error page gives a handful.
async function canvasColours(page) {
  const png = await page.screenshot({ encoding: 'base64' });
  return page.evaluate(async (data) => {
    const img = new Image();
    img.src = 'data:image/png;base64,' + data;
    await img.decode();
    const c = new OffscreenCanvas(img.width, img.height);
    const g = c.getContext('2d');
    g.drawImage(img, 0, 0);
    const px = g.getImageData(0, 0, img.width, img.height).data;
    const seen = new Set();
    let gold = 0, green = 0;
    for (let i = 0; i < px.length; i += 4) {
      const r = px[i], gr = px[i + 1], b = px[i + 2];
      seen.add((r >> 3) << 10 | (gr >> 3) << 5 | (b >> 3));
      if (r > 225 && gr > 170 && gr < 235 && b < 95) gold++;
      const y = (i / 4) / img.width;
      if (y > 640 && gr > r + 50 && gr > b + 50) green++;
    }
    return { colours: seen.size, gold, green };
  }, png);
}

const server = await serve(dist);
const { browser, close } = await launch();
let offline = false;
try {
  const page = await browser.newPage();
  await page.emulate({ viewport: { width: 540, height: 960, deviceScaleFactor: 1, isMobile: true, hasTouch: true },
                       userAgent: await browser.userAgent() });
  watch(page, 'page');

  // 1. An autoplayed run to its summary.
  const opened = Date.now();
  await page.goto(`${server.url}?autoplay=0.9&seed=7&seconds=75&log-level=warn`);
  const first = await until('the first frame', async () => (await record(page)).firstFrameMs, 120);
  console.log(`first frame ${Math.round(first)} ms after the page's start (${Date.now() - opened} ms after opening it)`);
  await until('the first shot', async () => (await record(page)).lines.some((l) => l.startsWith('shot 1:')));
  const scene = await canvasColours(page);
  check(scene.colours > 200, `the canvas shows the game's scene (${scene.colours} colours)`);
  const played = await summaryAfter(page, 'the autoplayed run\'s summary');
  check(played.shots >= 2, `the autoplayed run shot ${played.shots} arrows (2 at least): ${JSON.stringify(played)}`);
  await until('the saves to reach the browser storage', async () => { const r = await record(page); return r.persistIdle && r.persisted > 0; });

  // 2. A reload finds the progress kept.
  const saved = await page.evaluate(() => {
    const out = {};
    for (const name of FS.readdir('/save')) {
      if (name === '.' || name === '..' || !FS.isFile(FS.stat('/save/' + name).mode)) continue;
      const bytes = FS.readFile('/save/' + name);
      let sum = 0;
      for (let i = 0; i < bytes.length; i++) sum = (sum * 31 + bytes[i]) >>> 0;
      out[name] = bytes.length + ':' + sum;
    }
    return out;
  });
  await page.goto(`${server.url}?frames=30&log-level=warn`);
  const again = await summaryAfter(page, 'the reloaded run\'s summary');
  const loaded = (await record(page)).loaded || {};
  check(saved['userdata.data'] && loaded['userdata.data'] === saved['userdata.data'],
        `the reloaded page starts with the save the first run left (${saved['userdata.data']} / ${loaded['userdata.data']})`);
  check(again.coins === played.coins && again.levels === played.levels,
        `the progress is kept: coins ${played.coins} -> ${again.coins}, levels ${played.levels} -> ${again.levels}`);

  // 3. One shot by real touch events, in the shooting view of level 1.
  await page.goto(`${server.url}?level=1&seed=3&seconds=60&log-level=warn`);
  await until('the shooting view (target and hands)', async () => {
    const s = await canvasColours(page);
    return s.gold > 20 && s.green > 3000;
  });
  const box = await page.evaluate(() => { const r = document.getElementById('canvas').getBoundingClientRect(); return [r.x, r.y, r.width, r.height]; });
  const at = (x, y) => [box[0] + x * box[2] / 540, box[1] + y * box[3] / 960];
  const cdp = await page.createCDPSession();
  const touch = (type, points) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points.map(([x, y]) => ({ x, y, id: 1 })) });
  await touch('touchStart', [at(270, 520)]);
  // A draw is held for a second and a half, the finger trembling a hair as a player's does: a
  // finger that rests does not draw, so it moves every frame or so.
  for (let i = 1; i <= 60; i++) {
    await new Promise((ok) => setTimeout(ok, 25));
    await touch('touchMove', [at(270 + (i % 2), 520)]);
  }
  await touch('touchEnd', []);
  const touched = await summaryAfter(page, 'the touch run\'s summary');
  check(touched.shots >= 1, `the shot made by touch is counted: ${JSON.stringify(touched)}`);

  // 4. Offline: the server is gone, the service worker's copy starts the game.
  await until('the service worker', () => page.evaluate(() => !!navigator.serviceWorker.controller), 60);
  await server.close();
  offline = true;
  await page.setOfflineMode(true);
  await page.goto(`${server.url}?frames=30&log-level=warn`);
  const offlineRun = await summaryAfter(page, 'the offline run\'s summary');
  check(offlineRun.frames >= 30, `the game starts offline: ${JSON.stringify(offlineRun)}`);
} catch (e) {
  failed++;
  console.log(`FAILED: ${e.message}`);
} finally {
  await close();
  if (!offline) await server.close();
}

for (const p of problems) { failed++; console.log(`FAILED: ${p}`); }
for (const m of server.missing) { failed++; console.log(`FAILED: the page asked for a missing file: ${m}`); }
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
