// Keeps the game's files for offline play. The page and its manifest are asked of the network
// first, so the visit after a release gets the release whole, and the kept copies answer
// offline. Every other file has its content's hash in its name: a kept copy is never stale, so
// it answers first. A release has its own cache; a new worker drops the old one.
'use strict';
const CACHE = 'velmora-@VELMORA_SITE_VERSION@';
const CHECKED = ['./', './manifest.webmanifest'];
const HASHED = ['@VELMORA_SITE_FILE_LIST@'];
const hashedAddresses = new Set(HASHED.map((path) => new URL(path, self.location.href).href));

// The page registers the worker once it has loaded, so these come from the browser's own cache.
self.addEventListener('install', (event) => {
  event.waitUntil(
    caches
      .open(CACHE)
      .then((cache) => cache.addAll([...CHECKED, ...HASHED]))
      .then(() => self.skipWaiting()),
  );
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches
      .keys()
      .then((names) => Promise.all(names.filter((name) => name !== CACHE).map((name) => caches.delete(name))))
      .then(() => self.clients.claim()),
  );
});

function keptFirst(request) {
  return caches
    .open(CACHE)
    .then((cache) => cache.match(request))
    .then((kept) => kept || fetch(request));
}

/// A page fetched from the network is not kept: the cache holds one release's files, all together.
function networkFirst(request) {
  return fetch(request).catch(() =>
    caches
      .open(CACHE)
      .then((cache) => cache.match(request, { ignoreSearch: true }))
      .then((kept) => kept || Response.error()),
  );
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  const address = new URL(request.url);
  if (request.method !== 'GET' || address.origin !== self.location.origin) return;
  address.search = '';
  event.respondWith(hashedAddresses.has(address.href) ? keptFirst(request) : networkFirst(request));
});
