// The page's service worker: keeps one build's files (named with their digests in build.js) in a
// cache named after that build, so the game starts and plays with no network.
//
// A new build is fetched whole and checked file by file before it is kept; only then does it take
// over, and the old build's cache goes in one step, so a page never runs a mix of two builds. The
// new worker waits until no page of the old build is open. A file missing from the cache (a cache
// cleared or cut short) is fetched again and put back; with no network a page gets a short answer
// that says so, never a blank screen.
/* global FH_BUILD */
'use strict';
importScripts('build.js');

const PREFIX = 'foresthunt-';
const CACHE = PREFIX + FH_BUILD.version;
const KEPT = Object.keys(FH_BUILD.files).concat(['build.js']);

function hex(buffer) {
  return Array.from(new Uint8Array(buffer), (b) => b.toString(16).padStart(2, '0')).join('');
}

// Fetched past the browser's HTTP cache's stale copies; a file unlike the one build.js names means
// the server holds another build than this worker's: the install fails and is tried on a later visit.
async function fetchChecked(name) {
  const response = await fetch(name, { cache: 'no-cache' });
  if (!response.ok) throw new Error(name + ': HTTP ' + response.status);
  const body = await response.arrayBuffer();
  const want = FH_BUILD.files[name];
  if (want && hex(await crypto.subtle.digest('SHA-256', body)) !== want.sha256)
    throw new Error(name + ' is not the file of build ' + FH_BUILD.version);
  // Kept as the plain body with its type only: a transfer's encoding and length are not the file's.
  return new Response(body, { headers: { 'Content-Type': response.headers.get('Content-Type') || '' } });
}

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    try {
      const responses = await Promise.all(KEPT.map(fetchChecked));
      await Promise.all(responses.map((r, i) => cache.put(KEPT[i], r)));
    } catch (e) {
      await caches.delete(CACHE);
      throw e;
    }
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys())
      if (name.startsWith(PREFIX) && name !== CACHE) await caches.delete(name);
    await self.clients.claim();
  })());
});

// The kept file a request of this site asks for, or null: the page's address (whatever its query)
// is index.html.
function keptName(request) {
  if (request.method !== 'GET') return null;
  const url = new URL(request.url);
  const scope = new URL(self.registration.scope);
  if (url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) return null;
  const name = url.pathname.slice(scope.pathname.length) || 'index.html';
  return KEPT.includes(name) ? name : null;
}

const OFFLINE_PAGE = '<!doctype html><html lang="en"><head><meta charset="utf-8">' +
  '<meta name="viewport" content="width=device-width, initial-scale=1"><title>Forest Hunt</title></head>' +
  '<body style="margin:0;height:100vh;display:flex;align-items:center;justify-content:center;' +
  'background:#0c1a10;color:#e8f0e0;font:18px sans-serif;text-align:center">' +
  '<p id="offline">Forest Hunt cannot start: there is no network, and this device has not kept the game ' +
  'yet.<br>Connect once and reload to play, online or off.</p></body></html>';

async function answer(request, name) {
  const cache = await caches.open(CACHE);
  const kept = await cache.match(name);
  if (kept) return kept;
  try {
    const response = await fetchChecked(name);
    await cache.put(name, response.clone());
    return response;
  } catch (e) {
    if (request.mode === 'navigate')
      return new Response(OFFLINE_PAGE, { status: 503, headers: { 'Content-Type': 'text/html; charset=utf-8' } });
    return new Response('offline: ' + name + ' is not kept on this device', { status: 503 });
  }
}

self.addEventListener('fetch', (event) => {
  const name = keptName(event.request);
  if (name) event.respondWith(answer(event.request, name));
});
