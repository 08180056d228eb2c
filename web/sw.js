// The offline copy of the page: every file of the site in a cache named
// after the build (a hash of its files, written in by the build), so a new
// build's worker fills a new cache and drops the old one. Files are served
// from the cache first, from the network when the cache lacks them.
'use strict';

const BUILD = '@KORVELIN_BUILD_HASH@';
const CACHE = 'korvelin-' + BUILD;
const FILES = ['@KORVELIN_OFFLINE_FILES@'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE)
    .then((cache) => cache.addAll(FILES.map((file) => new Request(file, { cache: 'reload' }))))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith('korvelin-') && n !== CACHE)
                                      .map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(request, { ignoreSearch: true }))
    .then((kept) => kept || fetch(request)));
});
