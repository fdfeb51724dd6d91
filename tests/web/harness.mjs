// What the browser test and the browser benchmark share: the build served on
// 127.0.0.1, Debian's chromium started headless on SwiftShader (WebGL 2 in
// software) through puppeteer-core, and a page that records its console.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

import puppeteer from 'puppeteer-core';

import { serve } from '../../web/serve.mjs';

export const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
export const buildDir = process.env.SCRUMBLE_WEB_BUILD || path.join(root, 'build/web');

// The browser: $CHROMIUM, else chromium on PATH.
function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      const candidate = path.join(dir, name);
      if (fs.existsSync(candidate)) return candidate;
    }
  }
  throw new Error('no chromium found on PATH (scripts/setup-web installs Debian\'s; CHROMIUM names another)');
}

// onSent(bytes) hears of every body the server sends (the benchmark counts a visit's transfer).
export async function startServer({ onSent = null } = {}) {
  if (!fs.existsSync(path.join(buildDir, 'index.html'))) {
    throw new Error(`no browser build in ${buildDir} (scripts/web builds it)`);
  }
  // Isolated as scripts/web --serve serves it: the game's threads need it.
  const server = await serve({ root: buildDir, host: '127.0.0.1', port: 0, isolated: true, quiet: true, onSent });
  const { port } = server.address();
  return { server, url: `http://127.0.0.1:${port}/` };
}

// unlockFrameRate: frames as fast as they can be drawn, not at the display's 60 a second.
export async function launchBrowser({ unlockFrameRate = false } = {}) {
  const args = [
    '--use-angle=swiftshader',
    '--enable-unsafe-swiftshader',
    '--ignore-gpu-blocklist',
    '--no-first-run',
    '--disable-background-networking',
    '--disable-component-update',
    '--disable-sync',
    '--disable-quic',
    '--disable-renderer-backgrounding',
    '--disable-background-timer-throttling',
    '--disable-backgrounding-occluded-windows',
    '--autoplay-policy=no-user-gesture-required',
    '--window-size=540,960',
  ];
  if (unlockFrameRate) args.push('--disable-gpu-vsync', '--disable-frame-rate-limit');
  // Chromium refuses its sandbox to root; a normal user keeps it.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return puppeteer.launch({
    executablePath: chromiumPath(),
    headless: true,
    args,
    // The profile lives in the run's temporary folder and goes with the browser.
    userDataDir: fs.mkdtempSync(path.join(os.tmpdir(), 'scrumble-chromium-')),
    defaultViewport: null,
  });
}

// Closes the browser and removes its profile folder.
export async function closeBrowser(browser) {
  const profile = browser.process()?.spawnargs.find((arg) => arg.startsWith('--user-data-dir='));
  await browser.close();
  if (profile) fs.rmSync(profile.slice('--user-data-dir='.length), { recursive: true, force: true });
}

// A page of its own storage (a fresh browser context), 540 x 960 with touch, recording its console.
export async function openPage(browser, { context = null } = {}) {
  const ownContext = context || (await browser.createBrowserContext());
  const page = await ownContext.newPage();
  await page.setViewport({ width: 540, height: 960, deviceScaleFactor: 1, hasTouch: true, isMobile: false });
  const log = { lines: [], errors: [] };
  page.on('console', (message) => {
    const text = message.text();
    log.lines.push({ type: message.type(), text });
    if (message.type() === 'error') log.errors.push(text);
  });
  page.on('pageerror', (error) => log.errors.push(`page error: ${error.message}`));
  page.on('requestfailed', (request) => {
    const failure = request.failure();
    if (failure && failure.errorText !== 'net::ERR_ABORTED') {
      log.lines.push({ type: 'requestfailed', text: `${request.url()} ${failure.errorText}` });
    }
  });
  return { page, log, context: ownContext };
}

// Waits until a console line matches; returns it. Lines seen before the call count.
export async function waitForLine(log, pattern, timeoutMs, what) {
  const deadline = Date.now() + timeoutMs;
  for (;;) {
    const hit = log.lines.find((line) => pattern.test(line.text));
    if (hit) return hit.text;
    if (Date.now() > deadline) {
      const tail = log.lines.slice(-15).map((line) => `  [${line.type}] ${line.text}`).join('\n');
      throw new Error(`no console line for ${what} within ${timeoutMs / 1000} s; the last lines:\n${tail}`);
    }
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
}

// Polls fn in the page until it returns a truthy value; returns that value.
export async function waitInPage(page, fn, timeoutMs, what, ...args) {
  try {
    const handle = await page.waitForFunction(fn, { timeout: timeoutMs, polling: 50 }, ...args);
    return await handle.jsonValue();
  } catch (e) {
    throw new Error(`${what} did not happen within ${timeoutMs / 1000} s (${e.message.split('\n')[0]})`);
  }
}

// How much a PNG screenshot varies: the share of sampled pixels that differ from the first one.
// A blank (one-colour) picture gives 0.
export async function pictureVariety(page, png) {
  return page.evaluate(async (base64) => {
    const image = new Image();
    image.src = `data:image/png;base64,${base64}`;
    await image.decode();
    const canvas = new OffscreenCanvas(image.width, image.height);
    const context = canvas.getContext('2d');
    context.drawImage(image, 0, 0);
    const { data } = context.getImageData(0, 0, image.width, image.height);
    const colours = new Set();
    let differing = 0;
    let samples = 0;
    for (let i = 0; i < data.length; i += 4 * 97) {
      const key = (data[i] >> 3) * 1024 + (data[i + 1] >> 3) * 32 + (data[i + 2] >> 3);
      colours.add(key);
      if (Math.abs(data[i] - data[0]) + Math.abs(data[i + 1] - data[1]) + Math.abs(data[i + 2] - data[2]) > 24) {
        differing += 1;
      }
      samples += 1;
    }
    return { colours: colours.size, differing: differing / samples };
  }, Buffer.from(png).toString('base64'));
}
