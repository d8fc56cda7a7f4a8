// The service worker: keeps every file of the site after the first visit, so the game
// starts with the server gone. On install it keeps the page, the program and the icons as
// the first load fetched them (the page itself keeps the assets as it fetches them, in the
// same cache); the list of files and the page are asked of the network first, so a new
// version is seen at once, and everything else is served from the cache first. The
// version is the site's files.
'use strict';

const CACHE = 'quazzimo-__QUAZZIMO_VERSION__';
const VERSION = '__QUAZZIMO_VERSION__';

// What the page's first load fetched is taken from the browser's HTTP cache (fresh or
// not: it is the version the page runs), so that installing downloads nothing twice; what
// is not there comes from the network. The page registers the worker once it has loaded,
// and has put the list of files in the cache by then.
async function keep(cache, url, key = url) {
  if (await cache.match(key)) return;
  const response = await fetch(url, { cache: 'force-cache' });
  if (!response.ok) throw new Error(url + ': ' + response.status);
  await cache.put(key, response);
}

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    let listing = await cache.match('files.json');
    if (!listing) {
      listing = await fetch('files.json', { cache: 'no-cache' });
      await cache.put('files.json', listing.clone());
    }
    const files = await listing.json();
    const versioned = new Set(['quazzimo.js', 'quazzimo.wasm']);
    const urls = files.shell.map((f) => (versioned.has(f) ? f + '?v=' + VERSION : f));
    // The page as it was opened (with its query flags) is the one page, kept as './'.
    const opened = await self.clients.matchAll({ type: 'window', includeUncontrolled: true });
    const page = opened.length ? opened[0].url : './';
    await Promise.all([keep(cache, page, new URL('./', self.registration.scope).href),
      ...urls.map((url) => keep(cache, url))]);
    await self.skipWaiting();
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys())
      if (name.startsWith('quazzimo-') && name !== CACHE) await caches.delete(name);
    await self.clients.claim();
  })());
});

async function networkFirst(request, key) {
  const cache = await caches.open(CACHE);
  try {
    const response = await fetch(request);
    if (response.ok) await cache.put(key, response.clone());
    return response;
  } catch (e) {
    const kept = await cache.match(key);
    if (kept) return kept;
    throw e;
  }
}

async function cacheFirst(request) {
  const cache = await caches.open(CACHE);
  const kept = await cache.match(request);
  if (kept) return kept;
  const response = await fetch(request);
  if (response.ok) await cache.put(request, response.clone());
  return response;
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== self.location.origin) return;
  if (request.mode === 'navigate') {
    // Any address of the page (with its query flags) is the one page.
    event.respondWith(networkFirst(request, new URL('./', self.registration.scope).href));
  } else if (url.pathname.endsWith('/files.json')) {
    event.respondWith(networkFirst(request, 'files.json'));
  } else {
    event.respondWith(cacheFirst(request));
  }
});
