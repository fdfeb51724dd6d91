// Keeps one build of Scrumble in the browser so the game starts offline.
//
// The build step writes this build's version and file list below. Installing
// fetches every file of the build into a cache named by the version; a new
// build is a new version, so its worker fills a fresh cache, takes over, and
// drops the caches of earlier builds. Requests for the build's own files are
// answered from the cache first, anything else goes to the network.
'use strict';

const kVersion = /*VERSION*/'dev';
const kFiles = /*FILES*/[];
const kCache = `scrumble-${kVersion}`;

self.addEventListener('install', (event) => {
  event.waitUntil(
    caches.open(kCache)
      // `no-cache` asks the server whether the browser's copy is still current (a 304 for the
      // files the page has just downloaded): never an older build's copy, never fetched twice.
      .then((cache) => cache.addAll(kFiles.map((file) => new Request(file, { cache: 'no-cache' }))))
      .then(() => self.skipWaiting()),
  );
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names
        .filter((name) => name.startsWith('scrumble-') && name !== kCache)
        .map((name) => caches.delete(name))))
      .then(() => self.clients.claim()),
  );
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  // A page's query is the game's command line, not another page: every navigation is index.html.
  const lookup = request.mode === 'navigate' ? caches.match('./', { cacheName: kCache })
                                             : caches.match(request, { cacheName: kCache });
  event.respondWith(lookup.then((hit) => hit || fetch(request)));
});
