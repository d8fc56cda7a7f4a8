// What the browser tests and timed runs share: the static server, Debian's Chromium started
// headless through puppeteer-core (a fresh profile each time, no sandbox only as root, no
// background traffic), a watch on the page that records console errors, page errors and
// any request off 127.0.0.1, real touches through the DevTools protocol
// (Input.dispatchTouchEvent) at design points, and the page's script entry point.
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import puppeteer from 'puppeteer-core';

export { serve } from './serve.mjs';

export const DESIGN = { width: 1024, height: 768 };
export const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

export async function launch({ width = DESIGN.width, height = DESIGN.height, scale = 1 } = {}) {
  const profile = mkdtempSync(join(tmpdir(), 'quazzimo-chromium-'));
  const args = [
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    '--no-first-run', '--no-default-browser-check', '--disable-default-apps',
    '--disable-features=MediaRouter,OptimizationHints,Translate',
    // WebGL in software (SwiftShader): there is no GPU.
    '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
    '--autoplay-policy=user-gesture-required',
  ];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({
    executablePath: process.env.QUAZZIMO_CHROMIUM || '/usr/bin/chromium',
    headless: true, userDataDir: profile, args,
    defaultViewport: { width, height, deviceScaleFactor: scale, hasTouch: true },
  });
  const close = async () => {
    await browser.close();
    rmSync(profile, { recursive: true, force: true });
  };
  return { browser, close };
}

// Records what must never happen on the page.
export function watch(page) {
  const problems = [];
  page.on('console', (m) => {
    if (m.type() === 'error') problems.push('console error: ' + m.text());
  });
  page.on('pageerror', (e) => problems.push('page error: ' + e.message));
  page.on('request', (r) => {
    const url = new URL(r.url());
    if (url.protocol === 'data:' || url.protocol === 'blob:') return;
    if (url.hostname !== '127.0.0.1') problems.push('request off 127.0.0.1: ' + r.url());
  });
  return problems;
}

export async function open(browser, url) {
  const page = await browser.newPage();
  const problems = watch(page);
  await page.goto(url, { waitUntil: 'load' });
  await page.evaluate(() => window.quazzimo.ready);
  return { page, problems };
}

// The state dump, through the page's script entry point (no frame runs).
export function dump(page) {
  return page.evaluate(() => window.quazzimo.run('dump').dumps[0]);
}

// Polls the dump (a few times a second: a dump is not free) until `test` holds.
export async function until(page, what, test, timeoutMs = 30000) {
  const end = Date.now() + timeoutMs;
  let last;
  while (Date.now() < end) {
    last = await dump(page);
    if (test(last)) return last;
    await sleep(150);
  }
  throw new Error(`timed out waiting for ${what}; last scene ${last && last.scene}`);
}

// A design point (origin bottom left) as a point of the page (CSS pixels, origin top left).
async function pagePoint(page, x, y) {
  const size = await page.evaluate(() => [innerWidth, innerHeight]);
  return { x: (x * size[0]) / DESIGN.width, y: ((DESIGN.height - y) * size[1]) / DESIGN.height };
}

// Real touches, as a finger makes them, with a few frames between the events.
export class Finger {
  constructor(page) {
    this.page = page;
    this.cdp = null;
  }
  async send(type, points) {
    if (!this.cdp) this.cdp = await this.page.target().createCDPSession();
    await this.cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points });
    await sleep(50);
  }
  async down(x, y) { await this.send('touchStart', [await pagePoint(this.page, x, y)]); }
  async move(x, y) { await this.send('touchMove', [await pagePoint(this.page, x, y)]); }
  async up() { await this.send('touchEnd', []); }
  async tap(x, y) {
    await this.down(x, y);
    await this.up();
  }
  async drag(x1, y1, x2, y2, n = 10) {
    await this.down(x1, y1);
    for (let i = 1; i <= n; i++) await this.move(x1 + ((x2 - x1) * i) / n, y1 + ((y2 - y1) * i) / n);
    await this.up();
  }
}

// The first node of a dump with this name (searched depth first), or undefined.
export function findNode(nodes, name) {
  for (const n of nodes) {
    if (n.name === name) return n;
    const inner = findNode(n.children || [], name);
    if (inner) return inner;
  }
  return undefined;
}
