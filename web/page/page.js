// The page's side of the game: the program's arguments from the address, the loading bar over every
// download, the browser's persistent storage under the program's data folder (held by one tab at a
// time), what the page says when the game cannot start or cannot save, the phone app's ways (full
// screen, landscape, the screen kept awake, the safe area, play without a network) and what a test
// run hands back.
//
// Address: ?script=URL plays a script (fetched from the same site); ?arg=X (repeatable) passes an
// argument to the program; ?report=PATH posts screenshots and the exit code there (the test
// harness); ?storage=none plays as a browser whose storage is off.
(function () {
  'use strict';
  const params = new URLSearchParams(location.search);
  const canvas = document.getElementById('canvas');
  const loading = document.getElementById('loading');
  const fill = loading.querySelector('.fill');
  const what = loading.querySelector('.what');
  const report = params.get('report');
  const dataDir = '/persist';
  const args = ['--content', '/content', '--data-dir', dataDir].concat(params.getAll('arg'));
  const build = self.FH_BUILD || { version: 'unversioned', files: {} };
  // Above 2 the canvas costs more to fill than a phone's eye gains; the UI keeps its size either way.
  const MAX_PIXEL_RATIO = 2;

  // Posts to the harness one after another, so the exit comes after the screenshots before it.
  let posted = Promise.resolve();
  function post(path, body) {
    if (!report) return;
    posted = posted.then(() => fetch(report + path, { method: 'POST', body }).catch(() => {}));
  }

  // ---- What the page says itself ----
  let shown = false, faulted = false;
  // The game cannot start: the loading bar gives way to the reason, for good.
  function fault(text) {
    if (faulted || shown) return;
    faulted = true;
    console.error('Page: ' + text);
    loading.classList.add('gone');
    const box = document.getElementById('fault');
    box.querySelector('.why').textContent = text;
    box.classList.remove('gone');
  }
  // A short note over the game that goes by itself (or with a tap).
  const noticeBox = document.getElementById('notice');
  let noticeTimer = 0;
  function notice(text) {
    noticeBox.textContent = text;
    noticeBox.classList.remove('gone');
    clearTimeout(noticeTimer);
    noticeTimer = setTimeout(() => noticeBox.classList.add('gone'), 12000);
  }
  noticeBox.addEventListener('click', () => noticeBox.classList.add('gone'));
  const OFFLINE = 'The game could not be loaded: there is no network, and this device has not kept the ' +
    'game yet (or kept only part of it). Connect once and reload to play, online or off.';

  // ---- The loading bar: the WebAssembly and the data file, by their sizes ----
  const sizeOf = (name) => (build.files[name] && build.files[name].size) || 1;
  const parts = { wasm: 0, data: 0 };
  function progress(part, fraction) {
    parts[part] = Math.max(0, Math.min(1, fraction));
    const w = sizeOf('foresthunt.wasm'), d = sizeOf('foresthunt.data');
    fill.style.width = (100 * (parts.wasm * w + parts.data * d) / (w + d)).toFixed(1) + '%';
  }
  // Reads the WebAssembly as it comes in (counting its bytes as decoded, the size build.js names)
  // and compiles it on the way.
  function instantiateWasm(imports, receive) {
    const total = sizeOf('foresthunt.wasm');
    fetch('foresthunt.wasm', { credentials: 'same-origin' }).then((response) => {
      if (!response.ok) throw new Error('HTTP ' + response.status);
      let got = 0;
      const reader = response.body.getReader();
      const counted = new ReadableStream({
        pull(controller) {
          return reader.read().then(({ done, value }) => {
            if (done) { progress('wasm', 1); controller.close(); return; }
            got += value.byteLength;
            progress('wasm', got / total);
            controller.enqueue(value);
          });
        },
      });
      return WebAssembly.instantiateStreaming(
        new Response(counted, { headers: { 'Content-Type': 'application/wasm' } }), imports);
    }).then((result) => receive(result.instance, result.module), (e) => {
      console.error('Page: the WebAssembly did not load: ' + e.message);
      fault(navigator.onLine ? 'The game could not be loaded (' + e.message + '). Reload to try again.' : OFFLINE);
    });
    return {};
  }

  // ---- The browser's storage: one tab holds it ----
  // A tab that holds the lock owns the store; a second tab waits behind an offer to take over, and
  // the first, asked, stops its game, writes its last copy and lets go. Browsers without locks play
  // as before.
  const channel = window.BroadcastChannel ? new BroadcastChannel('foresthunt-store') : null;
  let storeGivenUp = false;
  function ownStore(then) {
    if (!navigator.locks || params.get('storage') === 'none') { then(); return; }
    navigator.locks.request('foresthunt-store', { ifAvailable: true }, (lock) => {
      if (lock) { then(); return heldUntilAsked(); }
      offerTakeOver(then);
      return undefined;
    });
  }
  function heldUntilAsked() {
    return new Promise((letGo) => {
      if (!channel) return;
      channel.onmessage = (e) => {
        if (e.data !== 'take-over' || storeGivenUp) return;
        if (Module.pauseMainLoop) Module.pauseMainLoop();
        if (document.exitPointerLock) document.exitPointerLock();
        // The last copy goes to the storage before the other tab reads it.
        if (Module.fhStarted) persist();
        stored().then(() => {
          storeGivenUp = true;
          console.log('Page: the game moved to another tab; this one has stopped and saves nothing more');
          showElsewhere('Forest Hunt is now played in another tab. This tab has stopped and saves nothing ' +
            'more.', 'Reload to play here', () => location.reload());
          letGo();
        });
      };
    });
  }
  const elsewhere = document.getElementById('elsewhere');
  function showElsewhere(text, button, onClick) {
    elsewhere.querySelector('.why').textContent = text;
    const b = document.getElementById('take-over');
    b.textContent = button;
    b.onclick = onClick;
    elsewhere.classList.remove('gone');
  }
  function offerTakeOver(then) {
    console.log('Page: the game is open in another tab');
    showElsewhere('Forest Hunt is open in another tab. Only one tab at a time keeps your progress.',
      'Play here instead', () => {
        document.getElementById('take-over').disabled = true;
        channel.postMessage('take-over');
        navigator.locks.request('foresthunt-store', () => {
          elsewhere.classList.add('gone');
          console.log('Page: this tab now holds the game');
          then();
          return heldUntilAsked();
        });
      });
  }

  // One copy to the browser's storage at a time; a flush during a copy asks for one more after it.
  // Emscripten's IndexedDB file system never hears of a transaction the browser aborts (a full
  // quota does that): the copy's own transactions are watched, so such a copy ends with its error.
  let copying = false, again = false, copyFailedSaid = false, copyDone = null;
  function watchTransactions() {
    const db = Module.FS.filesystems.IDBFS.dbs[dataDir];
    if (!db || db.fhWatched) return;
    db.fhWatched = true;
    const open = db.transaction.bind(db);
    db.transaction = (stores, mode) => {
      const t = open(stores, mode);
      const failed = () => { if (copyDone) copyDone(t.error || new Error('the write was aborted')); };
      t.addEventListener('abort', failed);
      t.addEventListener('error', failed);
      return t;
    };
  }
  function persist() {
    if (Module.fhStorageProblem || storeGivenUp) return;
    if (copying) { again = true; return; }
    copying = true;
    watchTransactions();
    let settled = false;
    copyDone = (err) => {
      if (settled) return;
      settled = true;
      copyDone = null;
      copying = false;
      if (err && !copyFailedSaid) {
        copyFailedSaid = true;
        const why = (err && (err.name || err.message)) || String(err);
        console.warn('Page: progress could not be written to the browser storage: ' + why);
        notice('Your progress could not be saved: this browser refused to store it (' + why + '). ' +
          'It is kept while this page stays open.');
      }
      if (again) { again = false; persist(); }
    };
    try {
      Module.FS.syncfs(false, (err) => copyDone && copyDone(err));
    } catch (e) {
      copyDone(e);
    }
  }
  // Resolves once no copy is running or asked for.
  function stored() {
    return new Promise((done) => {
      (function poll() { if (!copying && !again) done(); else setTimeout(poll, 20); })();
    });
  }

  function mountStorage() {
    const FS = Module.FS;
    FS.mkdir(dataDir);
    if (params.get('storage') === 'none' || !window.indexedDB) {
      Module.fhStorageProblem = 'IndexedDB is not available';
      return;
    }
    Module.addRunDependency('storage');
    ownStore(() => {
      FS.mount(FS.filesystems.IDBFS, {}, dataDir);
      FS.syncfs(true, (err) => {
        if (err) Module.fhStorageProblem = 'IndexedDB refused the game: ' + err;
        Module.removeRunDependency('storage');
      });
    });
  }

  function start() {
    if (storeGivenUp) return;
    Module.fhStarted = true;
    if (Module.fhStorageProblem)
      notice('This browser keeps nothing for the game (' + Module.fhStorageProblem + '): progress is kept ' +
        'while this page stays open.');
    const script = params.get('script');
    if (!script) { Module.callMain(args); return; }
    // Only this site's own scripts: a link from elsewhere must not play (or rewrite) a player's game.
    if (new URL(script, location.href).origin !== location.origin) {
      console.error('Page: the script ' + script + ' is not on this site; the game starts without it');
      Module.callMain(args);
      return;
    }
    fetch(script).then((r) => {
      if (!r.ok) throw new Error('HTTP ' + r.status);
      return r.text();
    }).then((text) => {
      Module.FS.writeFile('/page.script', text);
      Module.callMain(args.concat(['--script', '/page.script']));
    }).catch((e) => console.error('Page: cannot load the script ' + script + ': ' + e.message));
  }

  // ---- The phone app's ways ----
  // Full screen and landscape on the first tap, where the browser allows them; a refusal changes
  // nothing (the page plays in the window it has).
  function onFirstTouch(e) {
    if (e.pointerType !== 'touch') return;
    window.removeEventListener('pointerup', onFirstTouch, true);
    const lockLandscape = () => {
      if (screen.orientation && screen.orientation.lock) screen.orientation.lock('landscape').catch(() => {});
    };
    const page = document.documentElement;
    if (!document.fullscreenElement && page.requestFullscreen)
      page.requestFullscreen({ navigationUI: 'hide' }).then(() => {
        console.log('Page: full screen');
        lockLandscape();
      }, () => {});
    else lockLandscape();
  }
  window.addEventListener('pointerup', onFirstTouch, true);

  // The screen stays awake while the game asks it (a trail camera's watch); the browser lets go of
  // the lock when the page is hidden, so it is asked again on the way back.
  let awakeWanted = false, awakeLock = null, awakeAsking = false;
  function askAwake() {
    if (!awakeWanted || awakeLock || awakeAsking || document.visibilityState !== 'visible' || !navigator.wakeLock)
      return;
    awakeAsking = true;
    navigator.wakeLock.request('screen').then((lock) => {
      awakeAsking = false;
      awakeLock = lock;
      lock.addEventListener('release', () => { awakeLock = null; });
      if (!awakeWanted) lock.release().catch(() => {});
      else console.log('Page: the screen is kept awake');
    }, (e) => {
      awakeAsking = false;
      console.log('Page: the screen cannot be kept awake: ' + e.message);
    });
  }
  document.addEventListener('visibilitychange', askAwake);

  // The safe area's insets in CSS pixels (left, top, right, bottom), for the game to read each frame.
  const safe = document.getElementById('safe');
  function readInsets() {
    const s = getComputedStyle(safe);
    Module.fhSafeInsets = [s.paddingLeft, s.paddingTop, s.paddingRight, s.paddingBottom].map(parseFloat);
  }
  window.addEventListener('resize', readInsets);
  window.addEventListener('orientationchange', readInsets);

  // Once the game runs, this build is kept for play without a network (see sw.js).
  function keepForOffline() {
    if (!('serviceWorker' in navigator)) return;
    navigator.serviceWorker.register('sw.js')
      .then(() => navigator.serviceWorker.ready)
      .then(() => caches.has('foresthunt-' + build.version))
      .then((kept) => {
        if (kept) console.log('Page: build ' + build.version + ' is kept for play without a network');
      })
      .catch((e) => console.log('Page: the game is not kept for play without a network: ' + e.message));
  }

  window.Module = {
    canvas,
    preRun: [mountStorage],
    onRuntimeInitialized: start,
    instantiateWasm,
    print(text) {
      console.log(text);
      if (!shown && text.includes('First frame shown')) {
        shown = true;
        loading.classList.add('gone');
        console.log('Page: first frame ' + Math.round(performance.now()) + ' ms after the page began loading');
        keepForOffline();
      }
    },
    printErr(text) {
      console.error(text);
      if (!shown && /WebGL/.test(text)) fault('The game could not open its view: ' + text);
    },
    setStatus(text) {
      const m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || '');
      if (m) progress('data', Number(m[1]) / Number(m[2]));
      if (text) what.textContent = m ? 'Downloading…' : text === 'Running...' ? 'Starting…' : text;
    },
    fhPixelRatio: () => Math.min(window.devicePixelRatio || 1, MAX_PIXEL_RATIO),
    fhKeepScreenAwake(on) {
      awakeWanted = on;
      if (on) askAwake();
      else if (awakeLock) awakeLock.release().catch(() => {});
    },
    fhPersist: persist,
    fhScreenshot(path) {
      if (!report) return;
      post('/shot?name=' + encodeURIComponent(path.split('/').pop()), Module.FS.readFile(path));
    },
    fhExit(code) {
      console.log('Page: the game ended with exit code ' + code);
      document.getElementById('ended').style.display = 'block';
      stored().then(() => post('/exit?code=' + code, ''));
    },
  };
  readInsets();
  // Keys go to the game once the canvas is clicked; the game takes the pointer in a level.
  canvas.addEventListener('mousedown', () => canvas.focus());
  window.addEventListener('error', (e) => {
    console.error('Page: ' + e.message);
    // Before the game runs, an error is a download that failed (the data file throws its own).
    if (!Module.fhStarted) fault(navigator.onLine ? 'The game could not be loaded (' + e.message + '). Reload to try again.' : OFFLINE);
  });

  // A browser without WebGL 2 (or with it turned off) cannot draw the game: said before any download.
  const probe = window.WebGL2RenderingContext && document.createElement('canvas').getContext('webgl2');
  const spare = probe && probe.getExtension('WEBGL_lose_context');
  if (spare) spare.loseContext();
  if (!probe) {
    fault('Forest Hunt needs WebGL 2, which this browser lacks or has turned off. Turn on hardware ' +
      'acceleration in the browser\'s settings, or open the game in a current Chrome, Edge, Firefox or Safari.');
    return;
  }
  const game = document.createElement('script');
  game.src = 'foresthunt.js';
  game.onerror = () => fault(navigator.onLine ? 'The game could not be loaded. Reload to try again.' : OFFLINE);
  document.body.appendChild(game);
})();
