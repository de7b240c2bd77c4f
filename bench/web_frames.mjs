// The web build's frame times in headless Chromium (WebGL 2 on SwiftShader) at 540 x 960: the
// start view, and a round in flight (level 1, the built-in player shooting), each page's median
// and 95th-percentile frame over its last frames, and how long the page took to its first frame.
// A browser's frame is paced by its display (16.7 ms at 60 Hz); a slower one is the game's cost.
// Usage: node bench/web_frames.mjs [DIST] (default build/web/dist); scripts/web bench runs it.
import { resolve } from 'node:path';
import { launch, percentile, record, serve, until } from '../tests/web/lib/browser.mjs';

const dist = resolve(process.argv[2] || 'build/web/dist');
const SAMPLE_FRAMES = 300;

const server = await serve(dist);
const { browser, close } = await launch();
const results = {};
try {
  for (const [name, query] of [['start_view', '?seed=1&redraw'], ['round_in_flight', '?level=1&autoplay=0.9&seed=1&redraw']]) {
    const page = await browser.newPage();
    await page.setViewport({ width: 540, height: 960, deviceScaleFactor: 1 });
    const opened = Date.now();
    await page.goto(server.url + query + '&log-level=warn');
    const first = await until('the first frame', async () => (await record(page)).firstFrameMs, 120);
    const firstFromOpen = Date.now() - opened;
    // Past the loading and the view's entrance: the frames after the first shot, or after 10 s
    // of frames for the start view.
    if (name === 'round_in_flight') await until('the first shot', async () => (await record(page)).lines.some((l) => l.startsWith('shot 1:')));
    else await until('the start view settled', async () => (await record(page)).frames > 600);
    const before = (await record(page)).frames;
    await until(`${SAMPLE_FRAMES} frames`, async () => (await record(page)).frames >= before + SAMPLE_FRAMES);
    const times = await page.evaluate((n) => window.tallowfen.frameTimes.slice(-n), SAMPLE_FRAMES);
    results[name] = { median_ms: +percentile(times, 0.5).toFixed(2), p95_ms: +percentile(times, 0.95).toFixed(2),
                      first_frame_ms: Math.round(first), first_frame_from_open_ms: firstFromOpen };
    await page.close();
  }
} finally {
  await close();
  await server.close();
}
console.log(JSON.stringify(results));
