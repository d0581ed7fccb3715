// The page's side of src/platform/web/Page.cpp, linked in with --js-library.
mergeInto(LibraryManager.library, {
  orvane_page_attach: function () {
    // Hidden pages may be closed without warning: the game saves as it loses the focus, and a page that goes
    // (a reload, a closed tab, another address) saves as the desktop game does when it quits.
    document.addEventListener('visibilitychange', function () {
      _orvane_page_visible(document.visibilityState === 'visible' ? 1 : 0);
    });
    window.addEventListener('pagehide', function () { _orvane_page_leaving(); });
    window.addEventListener('pageshow', function (e) { if (e.persisted) _orvane_page_visible(1); });

    // The notch and rounded corners, as the browser reports them in CSS pixels.
    var probe = document.createElement('div');
    probe.style.cssText = 'position:fixed;left:0;top:0;visibility:hidden;pointer-events:none;' +
      'padding:env(safe-area-inset-top) env(safe-area-inset-right) env(safe-area-inset-bottom) ' +
      'env(safe-area-inset-left)';
    document.body.appendChild(probe);
    function insets() {
      var style = getComputedStyle(probe);
      var ratio = window.devicePixelRatio || 1;
      function side(name) { return Math.round((parseFloat(style[name]) || 0) * ratio); }
      _orvane_page_insets(side('paddingLeft'), side('paddingTop'), side('paddingRight'), side('paddingBottom'));
    }
    window.addEventListener('resize', insets);
    window.addEventListener('orientationchange', insets);
    insets();

    // Browsers start sound suspended until the player's first gesture, and a touch only counts as one when
    // the finger lifts: every kind of gesture is tried, and again after the system interrupts the sound.
    function sound() { return typeof AL !== 'undefined' && AL.currentCtx ? AL.currentCtx.audioCtx : null; }
    function resumeSound() {
      var context = sound();
      if (context && context.state !== 'running') context.resume();
    }
    ['pointerup', 'touchend', 'mousedown', 'keydown', 'click'].forEach(function (type) {
      document.addEventListener(type, resumeSound, true);
    });

    // A new build: its service worker installs beside the running one and waits until every window of this
    // build has closed. The game tells the player, who may switch at once. A worker installed while none
    // controls the page is the first visit's own, not a new build. The browser looks for a new build as the
    // app opens; one kept open looks again when it is shown and every hour.
    if ('serviceWorker' in navigator) {
      var told = false;
      var tell = function (registration) {
        if (told || !registration.waiting || !navigator.serviceWorker.controller) return;
        told = true;
        _orvane_page_update_waiting();
      };
      navigator.serviceWorker.getRegistration().then(function (registration) {
        if (!registration) return;
        var watch = function (worker) {
          if (worker) worker.addEventListener('statechange', function () { tell(registration); });
        };
        tell(registration);
        watch(registration.installing);
        registration.addEventListener('updatefound', function () { watch(registration.installing); });
        var look = function () { registration.update().catch(function () {}); };
        document.addEventListener('visibilitychange', function () {
          if (document.visibilityState === 'visible') look();
        });
        setInterval(look, 3600 * 1000);
      });
    }

    // A small read-only view for the page's own tests.
    Module.orvaneSoundState = function () { var context = sound(); return context ? context.state : 'none'; };
    Module.orvaneTime = function () { return _orvane_page_time(); };
    Module.orvaneQuality = function () { return { tier: _orvane_page_tier(), scale: _orvane_page_render_scale() }; };
    Module.orvaneText = function (name) { return ccall('orvane_page_text', 'string', ['string'], [name]); };
    // Where the named HUD element is on the page, in CSS pixels from the top left; null when it is not shown.
    Module.orvaneRect = function (name) {
      var found = ccall('orvane_page_rect', 'string', ['string'], [name]);
      if (!found) return null;
      var r = found.split(' ').map(Number);
      var canvas = Module.canvas;
      var scale = canvas.clientHeight / canvas.height;
      return { x: r[0] * scale, y: (canvas.height - r[1] - r[3]) * scale, width: r[2] * scale, height: r[3] * scale };
    };
  },

  // Progress taken elsewhere: the bytes go out as a download of that name.
  orvane_page_offer: function (name, bytes, size) {
    var blob = new Blob([HEAPU8.slice(bytes, bytes + size)], { type: 'application/octet-stream' });
    var link = document.createElement('a');
    link.href = URL.createObjectURL(blob);
    link.download = UTF8ToString(name);
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function () { URL.revokeObjectURL(link.href); }, 60000);
  },

  // The browser's file picker; the file the player picks is read whole and handed to the game. Browsers open it
  // only shortly after a tap or a click, which the game's frame right after one is.
  orvane_page_pick__deps: ['malloc', 'free'],
  orvane_page_pick: function () {
    var input = document.createElement('input');
    input.type = 'file';
    input.accept = '.dat,application/octet-stream';
    input.style.display = 'none';
    input.addEventListener('change', function () {
      var file = input.files && input.files[0];
      input.remove();
      if (!file) return;
      var reader = new FileReader();
      function given(bytes, error) {
        var size = bytes ? bytes.length : 0;
        var at = _malloc(Math.max(size, 1));
        if (bytes) HEAPU8.set(bytes, at);
        ccall('orvane_page_file_given', null, ['string', 'number', 'number', 'string'], [file.name, at, size, error]);
        _free(at);
      }
      reader.onload = function () { given(new Uint8Array(reader.result), ''); };
      reader.onerror = function () { given(null, 'the browser could not read it'); };
      reader.readAsArrayBuffer(file);
    });
    document.body.appendChild(input);
    input.click();
  },

  // The browser's languages, most wanted first, joined by colons; the byte count written.
  orvane_page_languages: function (out, size) {
    var list = navigator.languages && navigator.languages.length ? navigator.languages : [navigator.language || ''];
    return stringToUTF8(list.join(':'), out, size);
  },

  // The player chose the new build: its waiting worker takes over, and the page reloads once it controls the
  // page, so that the new build starts from its own files. The game has saved as it does when it quits.
  orvane_page_take_update: function () {
    navigator.serviceWorker.getRegistration().then(function (registration) {
      if (!registration || !registration.waiting) { location.reload(); return; }
      var waiting = registration.waiting;
      navigator.serviceWorker.addEventListener('controllerchange', function () { location.reload(); }, { once: true });
      // Replaced meanwhile by a newer build's worker: the reload starts under whichever worker is in control,
      // and a newer one that waits is told of again.
      waiting.addEventListener('statechange', function () { if (waiting.state === 'redundant') location.reload(); });
      waiting.postMessage('take-over');
    });
  },

  orvane_page_frame_timed: function (milliseconds) {
    if (Module.orvaneFrameTimes) Module.orvaneFrameTimes.push(milliseconds);
  },
});
