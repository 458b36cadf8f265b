// The page's service worker: keeps every file of this build in a cache named by its version, answers the
// page from it (so a second visit plays with the network off), and on a new build replaces the old cache.
// The build writes the version and the file list in place of the @...@ marks (cmake/web_page.cmake).
var VERSION = 'brote-@WEB_VERSION@';
var FILES = ['./', @WEB_CACHED_FILES@];

// Each file is asked of the server again (no-cache): what the browser's cache holds is only taken when the
// server says it is still the same, so a new build never keeps an old build's file.
self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(VERSION).then(function (cache) {
    return cache.addAll(FILES.map(function (name) { return new Request(name, {cache: 'no-cache'}); }));
  }).then(function () {
    return self.skipWaiting();
  }));
});

// The new version takes over the open pages at once and the other versions' caches go.
self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (name) {
      return name.indexOf('brote-') === 0 && name !== VERSION;
    }).map(function (name) { return caches.delete(name); }));
  }).then(function () {
    return self.clients.claim();
  }));
});

// The page's files come from the cache, anything else from the network.
self.addEventListener('fetch', function (event) {
  if (event.request.method !== 'GET')
    return;
  event.respondWith(caches.open(VERSION).then(function (cache) {
    return cache.match(event.request, {ignoreSearch: true, ignoreVary: true});
  }).then(function (kept) {
    return kept || fetch(event.request);
  }));
});
