// Timed runs of the browser build in headless Chromium (software WebGL, no GPU): the time
// from navigation to the first drawn frame and to the main menu, on a first visit and on a
// repeat visit (from the cache); what the first visit downloads, compressed as served
// (gzip), by kind; and the frame time of the heaviest screens next to a blank frame of
// the same size in the same browser. Prints a table; the figures go in bench/README.md.
// Usage: node bench.mjs SITE_DIR
import { Finger, launch, serve, sleep, until } from './browser.mjs';

const site = process.argv[2];
if (!site) {
  console.error('usage: node bench.mjs SITE_DIR');
  process.exit(2);
}

const server = await serve(site);
const chromium = await launch();
const rows = [];
const row = (what, value, note = '') => rows.push([what, value, note]);
const ms = (v) => `${v.toFixed(0)} ms`;
const kb = (v) => `${(v / 1024).toFixed(0)} KB`;

// Navigation to the first drawn frame and to the main menu, from the page's own clock.
async function visit(page, label) {
  const before = server.stats.bytes;
  await page.goto(server.url + '?ads=off', { waitUntil: 'load' });
  await page.evaluate(() => window.quazzimo.ready);
  const first = await page.evaluate(() => performance.getEntriesByName('quazzimo-first-frame')[0].startTime);
  const menu = await page.evaluate(() => new Promise((res) => {
    const look = () => {
      const d = window.quazzimo.run('dump').dumps[0];
      if (d.scene === 'MainScreen') res(performance.now()); else setTimeout(look, 20);
    };
    look();
  }));
  const loaded = await page.evaluate(() => {
    const m = performance.getEntriesByName('quazzimo-loaded')[0];
    return m ? m.startTime : NaN;
  });
  row(`${label}: navigation to the first frame`, ms(first));
  row(`${label}: navigation to every file loaded`, ms(loaded));
  row(`${label}: navigation to the main menu`, ms(menu), 'the splash lasts 2 s of it');
  return server.stats.bytes - before;
}

const page = await chromium.browser.newPage();
server.stats.paths.length = 0;
server.stats.sent.clear();
const start = server.stats.bytes;
await visit(page, 'first visit');
// The service worker installs once the page has loaded: what it fetches counts too.
await page.evaluate(() => navigator.serviceWorker.ready);
await sleep(500);
const firstBytes = server.stats.bytes - start;
const asked = new Map();
for (const p of server.stats.paths) asked.set(p, (asked.get(p) || 0) + 1);
const twice = [...asked].filter(([, n]) => n > 1).map(([p, n]) => `${p.slice(1) || 'the page'} ${n}×`);
const kinds = { program: 0, page: 0, assets: 0 };
for (const [p, size] of server.stats.sent) {
  const kind = p.startsWith('/assets/') ? 'assets' : /quazzimo\.(js|wasm)$/.test(p) ? 'program' : 'page';
  kinds[kind] += size;
}
const unique = kinds.program + kinds.page + kinds.assets;
row('first visit: downloaded, each file once (gzip as served)', kb(unique),
  `program ${kb(kinds.program)}, assets ${kb(kinds.assets)}, page ${kb(kinds.page)}`);
row('first visit: downloaded in all, the service worker installed', kb(firstBytes),
  twice.length ? 'asked more than once: ' + twice.join(', ') : 'nothing asked twice');
const repeatBytes = await visit(page, 'repeat visit');
row('repeat visit: downloaded', kb(repeatBytes), 'the page and files.json asked again (a 304 when unchanged); the rest from the cache');

// A blank frame: a WebGL canvas of the same size cleared every animation frame.
async function rafInterval(p, seconds) {
  return p.evaluate((s) => new Promise((res) => {
    const times = [];
    const tick = (t) => {
      times.push(t);
      if (t - times[0] < s * 1000) requestAnimationFrame(tick);
      else res((times[times.length - 1] - times[0]) / (times.length - 1));
    };
    requestAnimationFrame(tick);
  }), seconds);
}
const blank = await chromium.browser.newPage();
await blank.setContent(`<canvas id=c width=1024 height=768 style="position:fixed;inset:0"></canvas><script>
  const gl = document.getElementById('c').getContext('webgl');
  (function f() { gl.clearColor(0.2, 0.2, 0.3, 1); gl.clear(gl.COLOR_BUFFER_BIT); requestAnimationFrame(f); })();
</script>`);
const blankMs = await rafInterval(blank, 3);
row('blank frame (WebGL clear), animation-frame interval', `${blankMs.toFixed(1)} ms`);
await blank.close();

// The heaviest screens: reached by script, the program's own work for a frame (drawing
// included, as the page hands it to WebGL) over 120 stepped frames; then reached by touch
// on a page running freely, the interval between animation frames there (what the browser
// spends on a frame: the program, compositing, SwiftShader's drawing) and the game's steps.
const screens = [
  ['main menu', ['wait 3.5'], []],
  ['first experiment, materials card',
    ['wait 3.5', 'tap 889 255', 'wait 1.5', 'tap 510 490', 'wait 1.5', 'tap 512 510', 'wait 4'],
    [[889, 255, 'Main_LevelScreen'], [510, 490, 'LevelScene'], [512, 510, 'Level1']]],
  ['quiz, 50-50 popup',
    ['wait 3.5', 'tap 889 255', 'wait 1.5', 'tap 510 290', 'wait 5', 'tap 975 717', 'wait 1'],
    [[889, 255, 'Main_LevelScreen'], [510, 290, 'Question_Answer_View'], [975, 717, 'Question_Answer_View']]],
];
for (const [name, lines, taps] of screens) {
  await page.goto(server.url + '?script&ads=off', { waitUntil: 'load' });
  await page.evaluate(() => window.quazzimo.ready);
  await page.evaluate((l) => window.quazzimo.run(l), lines);
  const stepped = await page.evaluate(() => {
    const t0 = performance.now();
    window.quazzimo.run('frames 120');
    return (performance.now() - t0) / 120;
  });
  row(`${name}: a frame's work (script-stepped)`, `${stepped.toFixed(2)} ms`);

  const live = await chromium.browser.newPage();
  await live.goto(server.url + '?ads=off', { waitUntil: 'load' });
  await live.evaluate(() => window.quazzimo.ready);
  const finger = new Finger(live);
  await until(live, 'the main menu', (d) => d.scene === 'MainScreen' && d.t > 3.2);
  for (const [x, y, scene] of taps) {
    await finger.tap(x, y);
    await until(live, scene, (d) => d.scene === scene && !d.transition && d.gate);
    await sleep(500);
  }
  await sleep(1500);
  const free = await rafInterval(live, 3);
  const steps = await live.evaluate(() => new Promise((res) => {
    const f0 = window.quazzimo.frame();
    setTimeout(() => res((window.quazzimo.frame() - f0) / 2), 2000);
  }));
  row(`${name}: animation-frame interval, running`, `${free.toFixed(1)} ms`,
    `${(free / blankMs).toFixed(2)}× blank; ${steps.toFixed(0)} game steps a second`);
  await live.close();
}

await chromium.close();
await server.close();
const w = Math.max(...rows.map((r) => r[0].length));
for (const [what, value, note] of rows) console.log(`${what.padEnd(w)}  ${value.padStart(9)}  ${note}`);
