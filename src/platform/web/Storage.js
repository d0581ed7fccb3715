// The page's save folder, put before the program with --pre-js: src/platform/web/WebStorage.cpp calls into it.
//
// The folder lives in the page's memory and is mirrored into IndexedDB, whose writes finish only after the
// page's turn: a reload or a closed tab right after a save would lose it. So each file the game saves is also
// kept at once in localStorage, which the browser holds as soon as the call returns. At the start the folder is
// read back from IndexedDB, and each file kept in localStorage that is newer than its IndexedDB copy replaces it.
Module.orvaneStorage = (function () {
  var folder = '/saves';
  var prefix = 'orvane-save:';
  var warned = false;
  var syncing = false;
  var again = false;
  var scheduled = false;

  function local() {
    try {
      return window.localStorage;
    } catch (e) {
      return null;
    }
  }

  function encode(bytes) {
    var text = '';
    for (var i = 0; i < bytes.length; i += 0x8000)
      text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    return btoa(text);
  }

  function decode(text) {
    var binary = atob(text);
    var bytes = new Uint8Array(binary.length);
    for (var i = 0; i < binary.length; ++i) bytes[i] = binary.charCodeAt(i);
    return bytes;
  }

  // The kept copy of one file, or null when there is none or it does not hold together.
  function kept(storage, key) {
    try {
      var entry = JSON.parse(storage.getItem(key));
      var bytes = decode(entry.data);
      if (typeof entry.stamp !== 'number' || bytes.length !== entry.size) return null;
      return { stamp: entry.stamp, bytes: bytes };
    } catch (e) {
      return null;
    }
  }

  // Mirrors the whole folder (new files, renamed and deleted ones) into IndexedDB; one more copy follows a copy
  // under way, so that the latest state always gets there.
  function sync() {
    if (syncing) {
      again = true;
      return;
    }
    syncing = true;
    again = false;
    FS.syncfs(false, function (err) {
      if (err) console.error('orvane: saving to the browser storage failed: ' + err);
      syncing = false;
      if (again) sync();
    });
  }

  // After the caller's turn, so that a file removed or renamed in the same turn is mirrored as it ends up.
  function persist() {
    if (scheduled) return;
    scheduled = true;
    setTimeout(function () {
      scheduled = false;
      sync();
    }, 0);
  }

  // Newest first: a kept copy replaces the mirrored file when it is at least as new.
  function restore() {
    var storage = local();
    if (!storage) return;
    var found = false;
    for (var i = 0; i < storage.length; ++i) {
      var key = storage.key(i);
      if (!key || !key.startsWith(prefix)) continue;
      var path = key.slice(prefix.length);
      if (!path.startsWith(folder + '/')) continue;
      var copy = kept(storage, key);
      if (!copy) {
        console.error('orvane: the browser\'s copy of ' + path + ' is damaged; the stored file is used');
        continue;
      }
      if (FS.analyzePath(path).exists && FS.stat(path).mtime.getTime() > copy.stamp) continue;
      FS.mkdirTree(path.slice(0, path.lastIndexOf('/')));
      FS.writeFile(path, copy.bytes);
      found = true;
    }
    if (found) persist();
  }

  return {
    folder: folder,

    // Before the program starts: the folder and its files as the last run left them.
    mount: function () {
      FS.mkdir(folder);
      FS.mount(IDBFS, {}, folder);
      addRunDependency('saves');
      FS.syncfs(true, function (err) {
        if (err) console.error('orvane: reading the browser storage failed: ' + err);
        restore();
        removeRunDependency('saves');
      });
    },

    // A file of the folder was written with these bytes.
    keep: function (path, bytes) {
      var storage = local();
      var key = prefix + path;
      if (storage) {
        try {
          storage.setItem(key, JSON.stringify({ stamp: Date.now(), size: bytes.length, data: encode(bytes) }));
        } catch (e) {
          // Full or refused: an older copy must not come back over this file at the next start.
          try {
            storage.removeItem(key);
          } catch (ignored) {}
          if (!warned) console.error('orvane: the browser refused a quick copy of a save (' + e + ')');
          warned = true;
        }
      }
      persist();
    },

    // A file of the folder is about to be removed: its copy goes with it.
    forget: function (path) {
      var storage = local();
      if (storage) storage.removeItem(prefix + path);
      persist();
    },
  };
})();

Module.arguments = ['--data-dir', Module.orvaneStorage.folder].concat(Module.arguments || []);
Module.preRun = [].concat(Module.preRun || []);
Module.preRun.push(Module.orvaneStorage.mount);
