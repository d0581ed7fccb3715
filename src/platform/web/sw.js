// The page's service worker: after one visit the game starts with no network. Every file of the page is
// kept in a cache named after a digest of all of them (made at build time), so a new build installs a
// cache of its own beside the old one and, once it takes over, deletes the old one whole: a page never
// mixes the files of two builds.
const version = '@VERSION@';
const cacheName = 'orvane-' + version;
const files = [@FILES@];

self.addEventListener('install', (event) => {
  // A fresh fetch of each file, not the browser's HTTP cache, which may hold the last build's.
  event.waitUntil(caches.open(cacheName).then((cache) =>
    cache.addAll(files.map((file) => new Request(file, { cache: 'reload' })))));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name.startsWith('orvane-') && name !== cacheName)
                                      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

// The player chose the new build in a window of the old one: this worker takes over at once instead of
// waiting for every window to close (the window reloads into the new build). Only windows of this site reach
// a worker.
self.addEventListener('message', (event) => {
  if (event.data === 'take-over') self.skipWaiting();
});

// The page's own files come from the cache; the address's query (the page's options) does not name
// another file. Anything else goes to the network as usual.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(cacheName)
    .then((cache) => cache.match(request, { ignoreSearch: true }))
    .then((kept) => kept || fetch(request)));
});
