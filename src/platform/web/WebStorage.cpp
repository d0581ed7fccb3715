#include "platform/web/WebStorage.h"

#include <emscripten.h>

namespace Orvane::Platform {

namespace {
bool syncing = false;
bool again = false;

void StartSync() {
    again = false;
    syncing = true;
    EM_ASM({
        FS.syncfs(
            false, function(err) {
                if (err) console.error('orvane: saving to the browser storage failed: ' + err);
                // The page's test waits on this count to know a save reached the storage.
                Module.orvanePersisted = (Module.orvanePersisted || 0) + 1;
                _orvane_storage_synced();
            });
    });
}
} // namespace

// Runs when IndexedDB has taken the files.
extern "C" EMSCRIPTEN_KEEPALIVE void orvane_storage_synced() {
    syncing = false;
    if (again) StartSync();
}

void WebStorage::Persist() {
    if (syncing)
        again = true;
    else
        StartSync();
}

} // namespace Orvane::Platform
