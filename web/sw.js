// The page's service worker (web/package.py fills in the build's version and files): keeps this build's
// files so that the game starts and plays without a network after the first visit, and gives way to a
// newer build as soon as one is served.
//
// The page itself is asked of the network first (a new build shows at once when there is one), and taken
// from the cache when the network fails. The other files carry their content's hash in their names and
// never change: the cache answers them. A new build brings a new worker (its version differs), which
// caches the new files, takes over at once and deletes the old build's cache.
'use strict';

const VERSION = '__BULWARK_VERSION__';
const CACHE = 'bulwark-' + VERSION;
const PAGE = new URL('./', self.registration.scope).href;
const FILES = __BULWARK_CACHED__;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE)
    .then((cache) => cache.addAll([PAGE].concat(FILES)))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k.startsWith('bulwark-') && k !== CACHE).map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  if (request.mode === 'navigate') {
    // The page with any query string (its flags) is the one page.
    event.respondWith(fetch(request).catch(() => caches.match(PAGE, {ignoreSearch: true})
      .then((cached) => cached || Response.error())));
    return;
  }
  event.respondWith(caches.match(request).then((cached) => cached || fetch(request)));
});
