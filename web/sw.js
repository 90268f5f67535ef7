// Offline play: every file of this build is cached when the worker installs; the game's files
// are named by the build's version, so a new build brings a new worker and a new cache.
"use strict";
const VERSION = "@VERSION@";
const CACHE = "pebblemoor-" + VERSION;
const V = "?v=" + encodeURIComponent(VERSION);
const FILES = ["./", "index.html", "manifest.webmanifest", "icons/icon-192.png",
               "icons/icon-512.png", "icons/icon-maskable-512.png",
               "game.js" + V, "game.wasm" + V, "game.data" + V];

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES))
                    .then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys().then((names) => Promise.all(
    names.filter((n) => n.startsWith("pebblemoor-") && n !== CACHE).map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  if (request.mode === "navigate") {
    // The page first from the network, so a new build shows at once; the cached one offline.
    // Its query string (seed, clock, level) does not change the page itself.
    event.respondWith(fetch(request).catch(() =>
      caches.match("index.html", {cacheName: CACHE, ignoreSearch: true})));
    return;
  }
  event.respondWith(caches.match(request, {cacheName: CACHE}).then((hit) => hit || fetch(request)));
});
