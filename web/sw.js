// Offline start after the first visit: the whole game is a handful of static files, cached
// together under the build's version. web/build.sh writes the version in.
'use strict';
const VERSION = '__TILERUN_VERSION__';
const CACHE = 'tilerun-' + VERSION;
const FILES = ['./', 'index.html', 'style.css', 'loader.js', 'manifest.webmanifest',
               'tilerun.js', 'tilerun.wasm', 'tilerun.data', 'icons/icon-192.png',
               'icons/icon-512.png'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

// A new build replaces the old files whole: mixing a new program with old assets would break.
self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name.startsWith('tilerun-') && name !== CACHE)
      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(CACHE).then((cache) =>
    cache.match(request, {ignoreSearch: true}).then((hit) => {
      if (hit) return hit;
      return fetch(request).catch(() => {
        // Offline and not cached: a page load still gets the game's page.
        if (request.mode === 'navigate') return cache.match('index.html');
        throw new Error('offline: ' + request.url);
      });
    })));
});
