// What the web build's browser test and benchmark share: the static folder served on loopback,
// Debian's chromium found and started headless with WebGL 2 on SwiftShader, and the page's
// own record of its frames and output (window.tallowfen, see web/index.html).
import { execFileSync } from 'node:child_process';
import { createReadStream, existsSync, mkdtempSync, rmSync, statSync } from 'node:fs';
import { createServer } from 'node:http';
import { tmpdir } from 'node:os';
import { extname, join, normalize, resolve } from 'node:path';
import puppeteer from 'puppeteer-core';

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.webmanifest': 'application/manifest+json', '.png': 'image/png',
};

// Serves dir on 127.0.0.1 (a free port); every path it cannot serve is noted in .missing.
export async function serve(dir) {
  const missing = [];
  const server = createServer((req, res) => {
    const path = decodeURIComponent(new URL(req.url, 'http://127.0.0.1').pathname);
    const file = normalize(join(dir, path.endsWith('/') ? path + 'index.html' : path));
    if (!file.startsWith(resolve(dir)) || !existsSync(file) || !statSync(file).isFile()) {
      if (path !== '/favicon.ico') missing.push(path);
      res.writeHead(404).end();
      return;
    }
    res.writeHead(200, { 'Content-Type': TYPES[extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-cache' });
    createReadStream(file).pipe(res);
  });
  await new Promise((ok) => server.listen(0, '127.0.0.1', ok));
  return { url: `http://127.0.0.1:${server.address().port}/`, missing, close: () => new Promise((ok) => { server.closeAllConnections(); server.close(ok); }) };
}

// Chromium: $TALLOWFEN_CHROMIUM, or the first of the usual names on PATH.
export function findChromium() {
  if (process.env.TALLOWFEN_CHROMIUM) return process.env.TALLOWFEN_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try { return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim(); } catch { /* next */ }
  }
  throw new Error('no chromium found: install Debian\'s chromium or set TALLOWFEN_CHROMIUM');
}

export async function launch() {
  const profile = mkdtempSync(join(tmpdir(), 'tallowfen-chromium-'));
  const args = [
    '--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
    // A closed network: nothing of the browser's own calls home.
    '--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
    '--disable-default-apps', '--mute-audio', '--autoplay-policy=user-gesture-required',
    `--user-data-dir=${profile}`,
  ];
  // Chromium refuses to start as root with its sandbox on; a normal user keeps it.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: findChromium(), headless: true, args, protocolTimeout: 600000 });
  const close = async () => { await browser.close().catch(() => {}); rmSync(profile, { recursive: true, force: true }); };
  return { browser, close };
}

// Polls fn (in node) until it gives a truthy value; the bound is generous, for busy machines.
export async function until(what, fn, seconds = 300) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const v = await fn();
    if (v) return v;
    if (Date.now() > end) throw new Error(`gave up waiting for ${what}`);
    await new Promise((ok) => setTimeout(ok, 250));
  }
}

// The page's record: output lines, frame times, the first frame's time, a failure it showed.
export const record = (page) => page.evaluate(() => {
  const t = window.tallowfen || {};
  return { lines: t.lines || [], firstFrameMs: t.firstFrameMs, frames: (t.frameTimes || []).length, failed: t.failed,
           persistIdle: !!t.persistIdle, persisted: t.persisted || 0, loaded: t.loaded || null };
});

// The run's one-line JSON summary, once a bounded run has printed it.
export function summaryOf(lines) {
  for (const line of lines) if (line.startsWith('{"frames":')) return JSON.parse(line);
  return null;
}

export function percentile(values, p) {
  const v = [...values].sort((a, b) => a - b);
  if (!v.length) return NaN;
  return v[Math.min(v.length - 1, Math.floor(p * v.length))];
}
