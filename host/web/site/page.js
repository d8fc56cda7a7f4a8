// The page around the game: fetches the files (the first screen's first, the rest while
// the splash shows, each kept in the cache for the next visit and for offline play),
// starts the program, keeps the settings in IndexedDB, turns the page being hidden and
// the browser's back into the game's background and back key, starts the sound and full
// screen with the first touch, shows the goodbye screen after Quit, and offers the script
// entry point window.quazzimo.run(lines).
//
// Query flags: seed=N, ads=fill|nofill|off, latency=S (the command line's --seed, --ads,
// --ad-latency); script (the game does not follow real time: only scripts step it).
'use strict';

(function () {
  const params = new URLSearchParams(location.search);
  const scripted = params.has('script');
  const DATA_DIR = '/data';

  const $ = (id) => document.getElementById(id);
  const bar = $('loading');

  let resolveReady, rejectReady;
  const ready = new Promise((res, rej) => { resolveReady = res; rejectReady = rej; });
  ready.catch(() => {});

  function fail(why) {
    console.error('quazzimo: ' + why);
    $('failed').classList.add('shown');
    rejectReady(new Error(why));
  }

  // ---- Files: cache first, the network otherwise (and then kept) -------------------
  let cache = null;
  async function fetchKept(url) {
    if (cache) {
      const hit = await cache.match(url);
      if (hit) return hit;
    }
    const response = await fetch(url);
    if (!response.ok) throw new Error(url + ': ' + response.status);
    if (cache) await cache.put(url, response.clone());
    return response;
  }

  async function fetchBytes(url) {
    return new Uint8Array(await (await fetchKept(url)).arrayBuffer());
  }

  // Fetches every file, a few at a time, writing each into the program's asset folder.
  async function fetchAll(names, version, onEach) {
    let next = 0;
    async function worker() {
      while (next < names.length) {
        const name = names[next++];
        const bytes = await fetchBytes('assets/' + encodeURIComponent(name) + '?v=' + version);
        Module.FS.writeFile('/assets/' + name, bytes);
        onEach(name, bytes.length);
      }
    }
    await Promise.all(Array.from({ length: 6 }, worker));
  }

  // ---- Settings in IndexedDB ---------------------------------------------------------
  // The data folder is IndexedDB's (IDBFS), read back before the program starts; the
  // program's web backend writes each settings set whole into it and the folder back to
  // IndexedDB in one transaction (Module.quazzimoSettingsSaved: the last such write).

  // ---- The program -----------------------------------------------------------------
  const args = [];
  if (params.has('seed')) args.push('--seed', params.get('seed'));
  if (params.has('ads')) args.push('--ads', params.get('ads'));
  if (params.has('latency')) args.push('--ad-latency', params.get('latency'));

  let files = null, allLoaded = false, quit = false;
  const Module = {
    canvas: $('canvas'),
    noInitialRun: true,
    print: (text) => console.log(text),
    printErr: (text) => console.error(text),
    locateFile: (path) => path + '?v=' + (files ? files.version : ''),
    onRuntimeInitialized: () => { start().catch((e) => fail(e.message || String(e))); },
    // Called by the program after its first frame.
    quazzimoFirstFrame: () => performance.mark('quazzimo-first-frame'),
    // Called by the program once the player chose Quit (the settings are saved by then).
    quazzimoQuit: () => {
      quit = true;
      $('goodbye').classList.add('shown');
    },
  };
  window.Module = Module;

  async function start() {
    const FS = Module.FS;
    FS.mkdir('/assets');
    FS.mkdir(DATA_DIR);
    FS.mount(Module.IDBFS, {}, DATA_DIR);
    await new Promise((res) => FS.syncfs(true, (err) => {
      if (err) console.warn('quazzimo: no saved settings', err);
      res();
    }));
    for (const [name, bytes] of firstFiles) FS.writeFile('/assets/' + name, bytes);

    const rest = files.assets.map(([name]) => name).filter((n) => !files.first.includes(n));
    const total = files.assets.reduce((sum, [, size]) => sum + size, 0);
    let arrived = files.first.reduce((sum, n) => sum + (sizes.get(n) || 0), 0);
    const show = () => { bar.firstElementChild.style.width = (100 * arrived / total) + '%'; };

    if (scripted) {
      // A script sees every file from its first line, and only it steps the game.
      await fetchAll(rest, files.version, (name, n) => { arrived += n; });
      allLoaded = true;
      Module._quazzimo_stop(1);
      Module.callMain(args);
    } else {
      // The first screen runs while the rest arrives; the game waits at its end if need be.
      Module._quazzimo_limit(files.firstSeconds);
      Module.callMain(args);
      bar.classList.add('shown');
      show();
      await fetchAll(rest, files.version, (name, n) => { arrived += n; show(); });
      allLoaded = true;
      performance.mark('quazzimo-loaded');
      bar.classList.remove('shown');
      Module._quazzimo_limit(-1);
    }
    keepForOffline();
    resolveReady();
  }

  let firstFiles = [], sizes = new Map();
  // The service worker once the page has loaded what it needs, which it then keeps from
  // the browser's cache instead of downloading it again.
  function keepForOffline() {
    if (!('serviceWorker' in navigator)) return;
    navigator.serviceWorker.register('sw.js').catch((e) => console.warn('quazzimo: offline use unavailable', e));
  }

  async function boot() {
    // The list of files is asked of the network first, so that a new version is seen.
    let listing;
    try {
      listing = await fetch('files.json', { cache: 'no-cache' });
    } catch (e) {
      listing = window.caches ? await caches.match('files.json') : undefined;
    }
    if (!listing || !listing.ok) throw new Error('files.json could not be read');
    files = await listing.json();
    sizes = new Map(files.assets);
    if (window.caches) {
      cache = await caches.open('quazzimo-' + files.version);
      await cache.put('files.json', new Response(JSON.stringify(files),
        { headers: { 'Content-Type': 'application/json' } }));
    }
    firstFiles = await Promise.all(files.first.map(async (name) =>
      [name, await fetchBytes('assets/' + encodeURIComponent(name) + '?v=' + files.version)]));
    const script = document.createElement('script');
    script.src = 'quazzimo.js?v=' + files.version;
    script.onerror = () => fail('quazzimo.js could not be loaded');
    document.body.appendChild(script);
  }

  // ---- The page and the player ---------------------------------------------------------
  // SDL cancels every touch on the canvas (no scrolling, no zoom, no mouse copy); one that
  // the browser has already made uncancelable (its main thread was busy) is left as it is
  // instead of being refused with a console error.
  if (window.TouchEvent) {
    const cancel = Event.prototype.preventDefault;
    TouchEvent.prototype.preventDefault = function () {
      if (this.cancelable) cancel.call(this);
    };
  }

  document.addEventListener('visibilitychange', () => {
    if (Module._quazzimo_hidden && !quit) Module._quazzimo_hidden(document.hidden ? 1 : 0);
  });

  // The browser's back button is the game's back key: the page keeps one entry of its own
  // in the history and puts it back each time back takes it.
  history.pushState({ quazzimo: true }, '');
  window.addEventListener('popstate', () => {
    if (quit) return;
    history.pushState({ quazzimo: true }, '');
    if (Module._quazzimo_back) Module._quazzimo_back();
  });

  function goFullscreen() {
    const el = document.documentElement;
    if (document.fullscreenElement || !el.requestFullscreen) return;
    el.requestFullscreen({ navigationUI: 'hide' }).then(() => {
      if (screen.orientation && screen.orientation.lock)
        return screen.orientation.lock('landscape').catch(() => {});
    }).catch(() => {});
  }

  // Sound may only start after the player touched the page.
  function startSound() {
    const sdl = Module.SDL2;
    if (sdl && sdl.audioContext && sdl.audioContext.state === 'suspended')
      sdl.audioContext.resume().catch(() => {});
  }

  let touchedOnce = false;
  function firstGesture(e) {
    startSound();
    if (e.target !== $('fullscreen')) $('fullscreen').classList.add('gone');
    if (!touchedOnce && e.pointerType === 'touch') {
      touchedOnce = true;
      goFullscreen();
    }
  }
  window.addEventListener('pointerup', firstGesture, true);
  window.addEventListener('touchend', startSound, true);
  window.addEventListener('keyup', startSound, true);
  $('fullscreen').addEventListener('click', (e) => { e.stopPropagation(); goFullscreen(); });
  if (!document.documentElement.requestFullscreen) $('fullscreen').classList.add('gone');
  $('again').addEventListener('click', () => location.reload());

  // ---- The script entry point --------------------------------------------------------
  // run(lines): runs script lines (a string or an array) at once and returns
  // {status, out, err, dumps}; dumps are the parsed "dump" lines. file(path) reads a file
  // the program wrote (a screenshot) as bytes; saved() waits for the settings' last write.
  window.quazzimo = {
    ready,
    run(lines) {
      const text = Array.isArray(lines) ? lines.join('\n') : String(lines);
      const reply = JSON.parse(Module.UTF8ToString(Module.ccall('quazzimo_script', 'number',
        ['string'], [text + '\n'])));
      reply.dumps = reply.out.split('\n').filter((l) => l.startsWith('{')).map((l) => JSON.parse(l));
      return reply;
    },
    file(path) { return Module.FS.readFile(path); },
    frame() { return Module._quazzimo_frame ? Module._quazzimo_frame() : 0; },
    // Settles when the settings changed so far are in IndexedDB.
    saved() { return Module.quazzimoSettingsSaved || Promise.resolve(); },
    get loaded() { return allLoaded; },
    get quit() { return quit; },
  };

  boot().catch((e) => fail(e.message || String(e)));
})();
