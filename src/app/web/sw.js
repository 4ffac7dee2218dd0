// The site's service worker: it keeps the site's own files, so that the page opens again without
// the network, and answers nothing else. Each build names its cache by its files' contents
// (scripts/assemble-web fills in the name and the list), so a new build is fetched whole and
// replaces the old cache once it has taken over.
var CACHE = '@CACHE@';
var FILES = @FILES@;

// Fetched anew, past the browser's cache, which may still hold the last build's files.
self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) {
    return cache.addAll(FILES.map(function (name) { return new Request(name, { cache: 'reload' }); }));
  }).then(function () { return self.skipWaiting(); }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (name) {
      return name.indexOf('nerim-') === 0 && name !== CACHE;
    }).map(function (name) { return caches.delete(name); }));
  }).then(function () { return self.clients.claim(); }));
});

// A file of the site, whatever the link's parameters: the kept copy.
self.addEventListener('fetch', function (event) {
  var url = new URL(event.request.url), folder = new URL('./', self.location);
  if (event.request.method !== 'GET' || url.origin !== folder.origin ||
      url.pathname.indexOf(folder.pathname) !== 0)
    return;
  var name = url.pathname.slice(folder.pathname.length) || 'index.html';
  if (FILES.indexOf(name) < 0) return;
  event.respondWith(caches.open(CACHE).then(function (cache) {
    return cache.match(name);
  }).then(function (kept) { return kept || fetch(event.request); }));
});
