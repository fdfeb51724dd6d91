// The browser build's figures, measured in Debian's headless chromium on
// SwiftShader (software WebGL 2) against build/web/ served on 127.0.0.1,
// beside the native game's in a window (Xvfb and Mesa's software GL) when
// its binary is given. Prints the figures and their targets; never fails on
// a figure (only on a run that could not measure).
//
//   node bench/web-bench.mjs [--native BINARY] [--seconds S]
//
// First visit: bytes the server sent (gzip, the service worker's copies
// included) for a fresh browser profile, from navigation to the main menu.
// Start: ms from navigation to the page's splash, to the game's first frame
// and to the main menu. Match: ms per frame over S seconds (default 10) of an
// autoplayed match at 540 x 960, as the frame interval with the frame rate
// unlocked (what one frame costs in all: script, WebGL and compositing) and
// as the main thread's work inside each animation frame callback.
// Native: the same match steered by the same autoplayer in a 540 x 960
// window drawing unpaced frames, its ms per frame, and the game's start-up
// to its first frame.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

import { buildDir, closeBrowser, launchBrowser, openPage, startServer, waitInPage } from '../tests/web/harness.mjs';

const args = process.argv.slice(2);
const option = (flag, fallback) => {
  const i = args.indexOf(flag);
  return i >= 0 && i + 1 < args.length ? args[i + 1] : fallback;
};
const native = option('--native', null);
const seconds = Number(option('--seconds', '10'));
const kSeed = 7;
const kLevel = 1;

const quantile = (values, q) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
};
const ms = (value) => `${value.toFixed(1)} ms`;
const row = (what, value, target = '') => console.log(`  ${what.padEnd(44)} ${value.padStart(12)}  ${target}`);

// Times the animation frame callbacks (the game's main loop is one of them) and the interval
// between frames; callbacks of one frame share its time stamp and count as one frame.
function timeFrames() {
  const work = [];
  const intervals = [];
  let lastFrame = null;
  let frameWork = 0;
  const request = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) => request((time) => {
    if (time !== lastFrame) {
      if (window.scrumbleFrameTiming && lastFrame !== null) {
        intervals.push(time - lastFrame);
        work.push(frameWork);
      }
      lastFrame = time;
      frameWork = 0;
    }
    const start = performance.now();
    callback(time);
    frameWork += performance.now() - start;
  });
  window.scrumbleFrames = { work, intervals };
}

async function firstVisit(browser, url, counter) {
  const { page, log, context } = await openPage(browser);
  counter.bytes = 0;
  counter.requests = 0;
  await page.goto(url, { waitUntil: 'load' });
  const menuAt = await waitInPage(page, () => window.scrumblePage.probe()?.screen === 'menu' && performance.now(),
                                  120_000, 'the main menu');
  // The service worker fills its cache once the page runs; its copies count too.
  await page.evaluate(() => navigator.serviceWorker && navigator.serviceWorker.ready);
  await new Promise((resolve) => setTimeout(resolve, 1000));
  const marks = await page.evaluate(() => window.scrumblePage.marks);
  const result = { bytes: counter.bytes, requests: counter.requests, marks, menuAt, errors: log.errors.length };
  await context.close();
  return result;
}

async function matchFrames(browser, url) {
  const { page, context } = await openPage(browser);
  await page.evaluateOnNewDocument(timeFrames);
  await page.goto(`${url}?autoplay&matches=1&seed=${kSeed}&level=${kLevel}`, { waitUntil: 'load' });
  await waitInPage(page, () => window.scrumblePage.probe()?.matchState === 'Game', 120_000, 'the match');
  await page.evaluate(() => { window.scrumbleFrameTiming = true; });
  await new Promise((resolve) => setTimeout(resolve, seconds * 1000));
  const frames = await page.evaluate(() => {
    window.scrumbleFrameTiming = false;
    return window.scrumbleFrames;
  });
  const size = await page.evaluate(() => {
    const canvas = document.getElementById('canvas');
    return `${canvas.width}x${canvas.height}`;
  });
  await context.close();
  return { ...frames, size };
}

// The native game in a window: two unpaced runs of the same autoplayed match, N and 2N frames;
// their difference is N frames of the match itself, start-up and menus cancelled out.
function nativeFigures() {
  const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'scrumble-bench-native-'));
  try {
    const run = (frames) => {
      const start = process.hrtime.bigint();
      execFileSync(native, ['--autoplay', '--level', String(kLevel), '--seed', String(kSeed), '--window', '540x960',
                            '--frames', String(frames), '--screenshot', path.join(scratch, `${frames}.png`),
                            '--data-dir', path.join(scratch, `data-${frames}`)],
                   { stdio: 'ignore', env: { ...process.env, TMPDIR: scratch } });
      return Number(process.hrtime.bigint() - start) / 1e6;
    };
    const firstFrame = run(1);
    const base = 1500; // 25 s of game time: the match is under way
    const short = run(base);
    const long = run(base * 2);
    return { firstFrame, perFrame: (long - short) / base };
  } finally {
    fs.rmSync(scratch, { recursive: true, force: true });
  }
}

const counter = { bytes: 0, requests: 0 };
const { server, url } = await startServer({
  onSent: (bytes) => {
    counter.bytes += bytes;
    counter.requests += 1;
  },
});

// One browser for the visit with its frame rate as a phone's, one unlocked for the frame costs.
let browser = await launchBrowser();
let visit;
let frames;
try {
  visit = await firstVisit(browser, url, counter);
} finally {
  await closeBrowser(browser);
}
browser = await launchBrowser({ unlockFrameRate: true });
try {
  frames = await matchFrames(browser, url);
} finally {
  await closeBrowser(browser);
  server.close();
}

const files = Object.fromEntries(fs.readdirSync(buildDir).map((name) => [name, fs.statSync(path.join(buildDir, name)).size]));
console.log('Browser build (headless chromium, SwiftShader WebGL 2, 127.0.0.1)');
row('scrumble.wasm / .data / .js', `${(files['scrumble.wasm'] / 1e6).toFixed(2)} MB`,
    `${(files['scrumble.data'] / 1e3).toFixed(0)} KB data, ${(files['scrumble.js'] / 1e3).toFixed(0)} KB js`);
row('first visit, bytes sent (gzip)', `${(visit.bytes / 1e6).toFixed(2)} MB`, `target <= 3 MB; ${visit.requests} full responses`);
row('navigation to the splash', ms(visit.marks.splash));
row('navigation to the game\'s first frame', ms(visit.marks.firstFrame), 'target <= 1500 ms');
row('navigation to the main menu', ms(visit.menuAt));
row('game\'s first frame to the main menu', ms(visit.menuAt - visit.marks.firstFrame));
row(`match frame interval, median (${frames.size})`, ms(quantile(frames.intervals, 0.5)), 'target <= 12 ms');
row('match frame interval, p95', ms(quantile(frames.intervals, 0.95)));
row('match main-thread work per frame, median', ms(quantile(frames.work, 0.5)));
row('match main-thread work per frame, p95', ms(quantile(frames.work, 0.95)));
row('frames measured', String(frames.intervals.length));
row('match, mean ms per frame over the window', ms((seconds * 1000) / Math.max(1, frames.intervals.length)));
if (visit.errors) console.log(`  (${visit.errors} console errors on the first visit)`);
if (native) {
  console.log('Native game (window under Xvfb, Mesa software GL, unpaced frames)');
  try {
    const figures = nativeFigures();
    row('start to the first frame (process start)', ms(figures.firstFrame));
    row('match, ms per frame', ms(figures.perFrame));
  } catch (e) {
    console.log(`  could not run ${native}: ${e.message.split('\n')[0]}`);
  }
}
