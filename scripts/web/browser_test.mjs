// The browser build in Debian's Chromium, headless, driven through the DevTools protocol:
// a child's play with real touches from the splash to the first drop of the first
// experiment and to a quiz answer; the canvas against the headless build's frame; both
// settings sets kept in IndexedDB over a reload; the game started again with the server
// gone, its shell downloaded once; the "turn your device" picture and the full-screen button;
// keyboard play with real key presses.
// QUAZZIMO_SHOTS=DIR keeps screenshots of the upright phone and the game there.
// Every page must log no console error and ask nothing of any host but 127.0.0.1.
// Environment: QUAZZIMO_WEB_SITE (the site folder), QUAZZIMO_GAME (the desktop program).
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';
import { PNG } from 'pngjs';
import { DESIGN, Finger, dump, findNode, launch, open, serve, sleep, until, watch } from './browser.mjs';

const site = process.env.QUAZZIMO_WEB_SITE;
const game = process.env.QUAZZIMO_GAME;
assert.ok(site && game, 'QUAZZIMO_WEB_SITE and QUAZZIMO_GAME must be set');

// The experiments' wide layout: their layer is moved right by 113 and narrowed to 0.76.
const wide = (p) => [113 + 0.76 * p[0], p[1]];
const centre = (n) => [(n.box[0] + n.box[2]) / 2, (n.box[1] + n.box[3]) / 2];
const gameTime = (page) => dump(page).then((d) => d.t);

describe('the browser build', () => {
  let server, chromium;
  before(async () => {
    server = await serve(site);
    chromium = await launch();
  });
  after(async () => {
    await chromium.close();
    await server.close();
  });

  test('a child plays with touch from the splash to the first drop of the first experiment', async () => {
    const asked = server.stats.paths.length;
    const { page, problems } = await open(chromium.browser, server.url + '?ads=off');
    const finger = new Finger(page);
    await until(page, 'the main menu', (d) => d.scene === 'MainScreen' && d.t > 3.2);
    await finger.tap(889, 255); // play
    await until(page, 'the mode choice', (d) => d.scene === 'Main_LevelScreen' && !d.transition && d.gate);
    await sleep(300);
    await finger.tap(510, 490); // experiments
    await until(page, 'the experiment select', (d) => d.scene === 'LevelScene' && !d.transition && d.gate);
    await sleep(300);
    await finger.tap(512, 510); // the first experiment's page
    let d = await until(page, 'the first experiment', (s) => s.scene === 'Level1' && !s.transition);
    await sleep(800);
    await finger.tap(...wide(centre(findNode(d.nodes, 'materialsClose'))));
    d = await until(page, 'the materials card closed', (s) => findNode(s.nodes, 'materialsCard').opacity === 0);
    // The title card and the first prompt keep the gate closed for nine seconds.
    d = await until(page, 'the gate to open', (s) => s.gate, 30000);
    assert.equal(d.state.step, 0);
    const icon = wide(centre(findNode(d.nodes, 'trayIcons[0]')));
    await finger.drag(icon[0], icon[1], ...wide([246, 482]), 12);
    d = await until(page, 'the first drop', (s) => s.state.step === 1, 10000);
    assert.ok(d.audio.log.some((e) => e.file === 'particle_SFX.mp3'), 'the sparkle is heard');
    assert.deepEqual(problems, []);

    // The first visit: the service worker keeps the page and the program as they were
    // loaded, downloading none of them a second time.
    await page.evaluate(() => navigator.serviceWorker.ready);
    const once = ['/', '/page.js', '/files.json', '/quazzimo.js', '/quazzimo.wasm', '/manifest.webmanifest'];
    const first = server.stats.paths.slice(asked);
    for (const path of once) assert.equal(first.filter((p) => p === path).length, 1, path);
    await page.close();
  });

  test('the quiz takes a lifeline and an answer; the settings outlive a reload and the server', async () => {
    const { page, problems } = await open(chromium.browser, server.url + '?ads=off&seed=3');
    const finger = new Finger(page);
    let d = await until(page, 'the main menu', (s) => s.scene === 'MainScreen' && s.t > 3.2);
    assert.equal(d.store['50-50Hint'], 4);
    // The parents' corner turns the music down: its own set, kept beside the game's.
    d = await until(page, 'the main menu open to touches', (s) => s.gate && !s.transition);
    assert.equal(await parentsSetting(page, 'musicDown', (p) => p.musicVolume), 90);
    await finger.tap(889, 255);
    await until(page, 'the mode choice', (s) => s.scene === 'Main_LevelScreen' && !s.transition && s.gate);
    await sleep(300);
    await finger.tap(510, 290); // quiz
    d = await until(page, 'the quiz', (s) => s.scene === 'Question_Answer_View' && !s.transition && s.gate);
    await finger.tap(975, 717); // 50-50, and its prompt's continue
    await until(page, 'the lifeline prompt', (s) => s.globals.ispopupOpen && s.gate);
    await sleep(300);
    await finger.tap(400, 310);
    d = await until(page, 'the lifeline used', (s) => s.globals.Cnt5050 === 3 && !s.globals.ispopupOpen && s.gate);
    const right = [1, 2, 3, 4].map((i) => findNode(d.nodes, 'answerButton' + i))
      .find((b) => b.visible && b.opacity > 0 && b.box[0] < 5000 &&
        findNode(b.children, 'answerLabel' + b.name.slice(-1)).text === rightAnswer(d));
    assert.ok(right, 'the right answer is on the screen');
    await finger.tap(...centre(right));
    d = await until(page, 'the next question', (s) => s.state.questionPosition === 2, 15000);
    assert.deepEqual(problems, []);

    // A reload reads the settings back from IndexedDB, both sets.
    await page.evaluate(() => window.quazzimo.saved());
    await page.reload({ waitUntil: 'load' });
    await page.evaluate(() => window.quazzimo.ready);
    d = await dump(page);
    assert.equal(d.store['50-50Hint'], 3);
    assert.equal(d.store.FirstTimeLaunch, true);
    assert.equal(d.globals.Cnt5050, 3);
    assert.equal(d.host.parents.musicVolume, 90);

    // Offline: the service worker has every file.
    await page.evaluate(() => navigator.serviceWorker.ready);
    await server.close();
    await page.reload({ waitUntil: 'load' });
    await page.evaluate(() => window.quazzimo.ready);
    d = await until(page, 'the main menu offline', (s) => s.scene === 'MainScreen');
    assert.equal(d.store['50-50Hint'], 3);
    const problemsOffline = problems.filter((p) => !p.includes('files.json'));
    assert.deepEqual(problemsOffline, []);
    server = await serve(site, server.port);
    await page.close();
  });

  test('a hidden page is the background; Escape and the browser back are the back key; Quit says goodbye', async () => {
    const { page, problems } = await open(chromium.browser, server.url + '?script&ads=off');
    const run = (lines) => page.evaluate((l) => window.quazzimo.run(l), lines);
    const splash = (await run(['wait 1', 'dump'])).dumps[0];
    assert.equal(splash.scene, 'SplaceScreen');
    assert.equal(splash.layer.type, 'Layer', 'the dump has the main layer, as headless');
    // Another tab in front hides the page: the game is paused, the splash stays.
    const other = await chromium.browser.newPage();
    await other.bringToFront();
    assert.equal(await page.evaluate(() => document.visibilityState), 'hidden');
    assert.equal((await run(['wait 3', 'dump'])).dumps[0].scene, 'SplaceScreen');
    await page.bringToFront();
    await other.close();
    assert.equal((await run(['wait 3', 'dump'])).dumps[0].scene, 'MainScreen');

    await page.keyboard.press('Escape');
    let d = (await run(['frames 2', 'dump'])).dumps[0];
    assert.equal(d.host.exitpopup, 1);
    await run(['tap 397 324', 'wait 0.5']); // stay
    await page.evaluate(() => history.back());
    await sleep(300);
    d = (await run(['frames 2', 'dump'])).dumps[0];
    assert.equal(d.host.exitpopup, 2);
    assert.equal(d.scene, 'MainScreen');
    await run(['tap 627 324']); // quit
    assert.equal(await page.evaluate(() => window.quazzimo.quit), true);
    assert.equal(await page.$eval('#goodbye', (e) => getComputedStyle(e).display), 'flex');
    assert.deepEqual(problems, []);
    await page.close();
  });

  test('a phone held upright is asked to turn; the full-screen button asks for full screen', async () => {
    const page = await chromium.browser.newPage();
    const problems = watch(page);
    // Every call of the full-screen API is counted, and passed on.
    await page.evaluateOnNewDocument(() => {
      window.fullscreenAsked = 0;
      const ask = Element.prototype.requestFullscreen;
      Element.prototype.requestFullscreen = function (...options) {
        window.fullscreenAsked++;
        return ask.apply(this, options);
      };
    });
    const phone = (width, height) => page.setViewport({ width, height, isMobile: true, hasTouch: true, deviceScaleFactor: 3 });
    const shown = (id) => page.$eval(id, (e) => getComputedStyle(e).display !== 'none');
    await phone(390, 844);
    await page.goto(server.url + '?ads=off', { waitUntil: 'load' });
    await page.evaluate(() => window.quazzimo.ready);
    assert.equal(await shown('#turn'), true, 'upright: the turn picture');
    if (process.env.QUAZZIMO_SHOTS) await page.screenshot({ path: join(process.env.QUAZZIMO_SHOTS, 'portrait.png') });
    await phone(844, 390);
    await sleep(200);
    assert.equal(await shown('#turn'), false, 'on its side: the game');
    // A tablet or a desk held either way with a mouse is never asked.
    await page.setViewport({ width: 768, height: 1024, hasTouch: false });
    await sleep(200);
    assert.equal(await shown('#turn'), false, 'a mouse in a tall window');

    await page.setViewport({ width: 1024, height: 768, hasTouch: false });
    assert.equal(await shown('#fullscreen'), true);
    await page.click('#fullscreen');
    await page.waitForFunction(() => window.fullscreenAsked > 0, { timeout: 2000 });
    await sleep(300);
    assert.equal(await page.evaluate(() => window.fullscreenAsked), 1);
    // Headless Chromium grants it; then the button hides.
    if (await page.evaluate(() => document.fullscreenElement !== null)) {
      assert.equal(await shown('#fullscreen'), false);
      await page.evaluate(() => document.exitFullscreen());
    }
    await until(page, 'the main menu', (d) => d.scene === 'MainScreen');
    if (process.env.QUAZZIMO_SHOTS) await page.screenshot({ path: join(process.env.QUAZZIMO_SHOTS, 'game.png') });
    assert.deepEqual(problems, []);
    await page.close();
  });

  test('a child without a pointer plays with the keys: Tab, Enter and the arrows', async () => {
    const { page, problems } = await open(chromium.browser, server.url + '?ads=off');
    const ready = (scene) => (s) => s.scene === scene && s.gate && !s.transition;
    // Real key presses on the page, as a keyboard or a switch sends them: Tab must move the
    // game's ring, not the browser's focus out of the canvas.
    const focusOn = async (name) => {
      let d = await dump(page);
      for (let i = 0; i < 12 && !(d.host.focus && d.host.focus.name === name); i++) {
        await page.keyboard.press('Tab');
        await sleep(120);
        d = await dump(page);
      }
      assert.equal(d.host.focus && d.host.focus.name, name);
    };
    await until(page, 'the main menu', (s) => ready('MainScreen')(s) && s.t > 3.2);
    await focusOn('playButton');
    await page.keyboard.press('Enter');
    await until(page, 'the mode choice', ready('Main_LevelScreen'));
    await focusOn('experimentsButton');
    await page.keyboard.press('Space');
    let d = await until(page, 'the experiment select', ready('LevelScene'));
    assert.equal(d.state.page, 0);
    await page.keyboard.press('ArrowRight');
    d = await until(page, 'the second page', (s) => s.state.page === 1 && !s.transition);
    await page.keyboard.press('ArrowLeft');
    await until(page, 'the first page again', (s) => s.state.page === 0 && !s.transition);
    assert.equal(await page.evaluate(() => document.activeElement === document.body ||
      document.activeElement.id === 'canvas'), true, 'the keys stay with the game');
    assert.deepEqual(problems, []);
    await page.close();
  });

  test('the canvas shows the frame the headless build draws', async () => {
    const lines = ['wait 3.5', 'tap 889 255', 'wait 1.5'];
    const { page, problems } = await open(chromium.browser, server.url + '?script&seed=11&ads=fill');
    const reply = await page.evaluate((l) => window.quazzimo.run(l), lines);
    assert.equal(reply.status, 0, reply.err);
    await sleep(200);
    const canvas = PNG.sync.read(Buffer.from(await page.screenshot({ type: 'png' })));
    assert.deepEqual(problems, []);
    await page.close();

    const dir = mkdtempSync(join(tmpdir(), 'quazzimo-frame-'));
    try {
      const shot = join(dir, 'headless.png');
      execFileSync(game, ['--headless', '--seed', '11', '--ads', 'fill', '--data-dir', dir,
        '--script', '-', '--screenshot', shot], { input: lines.join('\n') + '\n' });
      const headless = PNG.sync.read(readFileSync(shot));
      assert.equal(canvas.width, DESIGN.width);
      assert.equal(headless.width, DESIGN.width);
      const { mean, far } = compare(canvas, headless);
      // Filtering and blending differ a little between WebGL and SDL's software renderer.
      assert.ok(mean < 4 && far < 0.01, `mean difference ${mean.toFixed(2)}, ${(far * 100).toFixed(2)} % of pixels far off`);
    } finally {
      rmSync(dir, { recursive: true, force: true });
    }
  });
});

// Opens the parents' corner on the main menu (a finger held 3 s of real time on its
// corner, then the numbers it asks by script lines), presses the panel's button `name` and
// Done with keyboard play, and returns `read` of the corner's settings then.
async function parentsSetting(page, name, read) {
  const run = async (lines) => {
    const reply = await page.evaluate((l) => window.quazzimo.run(l), lines);
    assert.equal(reply.status, 0, reply.err);
    return reply.dumps.at(-1);
  };
  const finger = new Finger(page);
  await finger.down(50, 718);
  await sleep(3300);
  await finger.up();
  let d = await until(page, 'the parents\' gate', (s) => s.host.parents.open === 'gate', 2000);
  for (const digit of d.host.parents.asks) {
    const col = (digit - 1) % 3, row = Math.floor((digit - 1) / 3);
    d = await run([`tap ${372 + 100 * col + 40} ${400 - 90 * row + 35}`, 'dump']);
  }
  assert.equal(d.host.parents.open, 'panel');
  for (const button of [name, 'parentsDone']) {
    for (let i = 0; i < 20 && !(d.host.focus && d.host.focus.name === button); i++) d = await run(['key tab', 'dump']);
    assert.equal(d.host.focus.name, button);
    d = await run(['key enter', 'dump']);
  }
  assert.equal(d.host.parents.open, null);
  return read(d.host.parents);
}

// The text of the current question's right answer: the bank's first answer, which the
// quiz shows in the row that answerRows gives.
function rightAnswer(d) {
  const row = d.state.answerRows.indexOf(1) + 1;
  return findNode(d.nodes, 'answerLabel' + row).text;
}

// Mean absolute difference a channel (0–255) and the share of pixels off by more than 48.
function compare(a, b) {
  let sum = 0, far = 0;
  const n = a.width * a.height;
  for (let i = 0; i < n; i++) {
    let worst = 0;
    for (let c = 0; c < 3; c++) {
      const d = Math.abs(a.data[i * 4 + c] - b.data[i * 4 + c]);
      sum += d;
      worst = Math.max(worst, d);
    }
    if (worst > 48) far++;
  }
  return { mean: sum / (n * 3), far: far / n };
}
