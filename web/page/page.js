// The page's side of the game: the program's arguments from the address, the loading bar, the
// browser's persistent storage under the program's data folder, and what a test run hands back.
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

  // Posts to the harness one after another, so the exit comes after the screenshots before it.
  let posted = Promise.resolve();
  function post(path, body) {
    if (!report) return;
    posted = posted.then(() => fetch(report + path, { method: 'POST', body }).catch(() => {}));
  }

  // One copy to the browser's storage at a time; a flush during a copy asks for one more after it.
  let copying = false, again = false, copyFailedSaid = false;
  function persist() {
    if (Module.fhStorageProblem) return;
    if (copying) { again = true; return; }
    copying = true;
    Module.FS.syncfs(false, (err) => {
      copying = false;
      if (err && !copyFailedSaid) {
        copyFailedSaid = true;
        console.warn('Page: progress could not be written to the browser storage: ' + err);
      }
      if (again) { again = false; persist(); }
    });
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
    FS.mount(FS.filesystems.IDBFS, {}, dataDir);
    Module.addRunDependency('storage');
    FS.syncfs(true, (err) => {
      if (err) Module.fhStorageProblem = 'IndexedDB refused the game: ' + err;
      Module.removeRunDependency('storage');
    });
  }

  function start() {
    const script = params.get('script');
    if (!script) { Module.callMain(args); return; }
    fetch(script).then((r) => {
      if (!r.ok) throw new Error('HTTP ' + r.status);
      return r.text();
    }).then((text) => {
      Module.FS.writeFile('/page.script', text);
      Module.callMain(args.concat(['--script', '/page.script']));
    }).catch((e) => console.error('Page: cannot load the script ' + script + ': ' + e.message));
  }

  let shown = false;
  window.Module = {
    canvas,
    preRun: [mountStorage],
    onRuntimeInitialized: start,
    print(text) {
      console.log(text);
      if (!shown && text.includes('First frame shown')) {
        shown = true;
        loading.classList.add('gone');
        console.log('Page: first frame ' + Math.round(performance.now()) + ' ms after the page began loading');
      }
    },
    printErr(text) { console.error(text); },
    setStatus(text) {
      const m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || '');
      if (m) fill.style.width = (100 * Number(m[1]) / Number(m[2])).toFixed(1) + '%';
      if (text) what.textContent = text.replace(/\s*\(.*\)/, '');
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
  // Keys go to the game once the canvas is clicked; the game takes the pointer in a level.
  canvas.addEventListener('mousedown', () => canvas.focus());
  window.addEventListener('error', (e) => console.error('Page: ' + e.message));
})();
