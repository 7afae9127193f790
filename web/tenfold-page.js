// Starts the game in the page: cross-origin isolation first (our service worker, when the host
// sends no such headers), then the files kept in the browser's database, then the game.
(function () {
  'use strict';
  const note = document.getElementById('note');
  const noteText = document.getElementById('note-text');
  const noteButton = document.getElementById('note-button');
  const say = (text, button) => {
    noteText.textContent = text;
    noteButton.hidden = !button;
    note.hidden = false;
  };
  // What a test (or a curious player) can read of the page.
  const page = window.tenfold = { syncs: 0, syncing: false, started: false, firstFrameMs: null,
    opened: [], downloads: [], ended: false, printed: [] };

  if (!self.crossOriginIsolated) {
    if (!('serviceWorker' in navigator) || !window.isSecureContext) {
      say('Tenfold needs a browser that lets it use threads: open it over https or on localhost.');
      return;
    }
    // One reload once the worker is in charge; a second is not tried (it would loop).
    if (sessionStorage.getItem('tenfold-isolating') === '1') {
      sessionStorage.removeItem('tenfold-isolating');
      say('This browser would not isolate the page, which the game needs for its threads.');
      return;
    }
    navigator.serviceWorker.register('sw.js').then((reg) => {
      const reload = () => { sessionStorage.setItem('tenfold-isolating', '1'); location.reload(); };
      if (navigator.serviceWorker.controller) { reload(); return; }
      navigator.serviceWorker.addEventListener('controllerchange', reload);
      const w = reg.installing || reg.waiting || reg.active;
      if (w && w.state === 'activated') reload();
    }, (err) => say('Tenfold could not start: ' + err));
    return;
  }
  sessionStorage.removeItem('tenfold-isolating');
  if ('serviceWorker' in navigator) navigator.serviceWorker.register('sw.js').catch(() => {});

  const dataDir = '/tenfold';
  const params = new URLSearchParams(location.search);
  const args = [];
  if (params.has('no-splash')) args.push('--no-splash');

  // The data folder goes to the database after every write the game makes; writes that come
  // during a copy make one more copy after it.
  let again = false;
  const sync = () => {
    if (page.syncing) { again = true; return; }
    page.syncing = true;
    FS.syncfs(false, (err) => {
      page.syncing = false;
      if (err) console.warn('tenfold: saving to the database failed', err);
      else page.syncs++;
      if (again) { again = false; sync(); }
    });
  };

  window.Module = {
    canvas: document.getElementById('canvas'),
    arguments: args,
    preRun: [() => {
      FS.mkdir(dataDir);
      FS.mount(IDBFS, {}, dataDir);
      addRunDependency('tenfold-files');
      FS.syncfs(true, (err) => {
        if (err) console.warn('tenfold: reading the database failed', err);
        removeRunDependency('tenfold-files');
      });
    }],
    onRuntimeInitialized: () => {
      page.started = true;
      note.hidden = true;
    },
    tenfoldFirstFrame: () => { page.firstFrameMs = performance.now(); },
    tenfoldSync: sync,
    tenfoldOpened: (url) => page.opened.push(url),
    tenfoldDownloaded: (name) => page.downloads.push(name),
    tenfoldEnded: () => {
      page.ended = true;
      say('Your game is saved.', true);
    },
    print: (text) => {
      if (page.printed.length < 200) page.printed.push(text);
      console.log(text);
    },
    printErr: (text) => console.warn(text),
  };
  noteButton.addEventListener('click', () => location.reload());

  // Hidden or closed: the game saves as when it goes to the background, and the folder is copied.
  const leaving = () => {
    if (!page.started || page.ended) return;
    if (Module._tenfold_page_closing) Module._tenfold_page_closing();
    sync();
  };
  document.addEventListener('visibilitychange', () => { if (document.hidden) leaving(); });
  window.addEventListener('pagehide', leaving);

  const script = document.createElement('script');
  script.src = 'tenfold.js';
  script.onerror = () => say('Tenfold could not be loaded.');
  document.body.appendChild(script);
})();
