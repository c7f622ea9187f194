// Keeps the page usable without a network once it has loaded: every file of the site is
// fetched from the network when it can be and kept; without a network the kept copy is used.
'use strict';

const CACHE = 'zodique';
const FILES = [
  './', 'index.html', 'zodique-page.js', 'zodique.css', 'zodique.js', 'zodique.wasm',
  'manifest.webmanifest', 'icons/zodique.svg', 'icons/zodique-48.png', 'icons/zodique-256.png',
  'catalogues/stars.cat', 'catalogues/messier.cat', 'catalogues/planets.elm',
  'catalogues/asteroid.osc',
  'catalogues/constell.cat', 'zones.tab',
];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(self.clients.claim());
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(
    fetch(request)
      .then((response) => {
        if (response.ok) {
          const copy = response.clone();
          caches.open(CACHE).then((cache) => cache.put(request, copy));
        }
        return response;
      })
      .catch(() =>
        caches.match(request, { ignoreSearch: true }).then((kept) => kept || Response.error())
      )
  );
});
