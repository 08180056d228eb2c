// The offline copy of the page: every file of the site in a cache named
// after the build (a hash of its files, written in by the build), so a new
// build's worker fills a new cache and drops the old one. Files are served
// from the cache first, from the network when the cache lacks them. The
// files the page fetches only when the program first needs them (the
// catalogues beside the page, the name index) are not fetched here ahead
// of time: each is kept in the cache once it has been fetched, so what was
// opened once opens offline too.
'use strict';

const BUILD = '@KORVELIN_BUILD_HASH@';
const CACHE = 'korvelin-' + BUILD;
const FILES = ['@KORVELIN_OFFLINE_FILES@'];
const ON_DEMAND = ['@KORVELIN_ON_DEMAND_FILES@'];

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
  const onDemand = ON_DEMAND.includes(new URL(request.url).pathname.split('/').pop());
  event.respondWith(caches.open(CACHE).then((cache) => cache.match(request, { ignoreSearch: true })
    .then((kept) => kept || fetch(request).then((answer) => {
      if (onDemand && answer.ok) return cache.put(request, answer.clone()).then(() => answer, () => answer);
      return answer;
    }))));
});
