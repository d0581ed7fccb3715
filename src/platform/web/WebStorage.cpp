#include "platform/web/WebStorage.h"

#include <emscripten.h>

namespace Orvane::Platform {

namespace {
bool ready = false;
bool syncing = false;
bool again = false;

void StartSync();

extern "C" EMSCRIPTEN_KEEPALIVE void orvane_storage_loaded() {
    ready = true;
}

extern "C" EMSCRIPTEN_KEEPALIVE void orvane_storage_synced() {
    syncing = false;
    if (again) StartSync();
}

void StartSync() {
    again = false;
    syncing = true;
    EM_ASM({
        FS.syncfs(
            false, function(err) {
                if (err) console.error('orvane: saving to the browser storage failed: ' + err);
                Module.orvaneSaves = (Module.orvaneSaves || 0) + 1;
                _orvane_storage_synced();
            });
    });
}
} // namespace

void WebStorage::Mount(const std::string& folder) {
    EM_ASM(
        {
            var dir = UTF8ToString($0);
            var parts = dir.split('/').filter(function(p) { return p.length; });
            var path = '';
            parts.forEach(function(p) {
                path += '/' + p;
                try {
                    FS.mkdir(path);
                } catch (e) {
                }
            });
            FS.mount(IDBFS, {}, dir);
            FS.syncfs(
                true, function(err) {
                    if (err) console.error('orvane: reading the browser storage failed: ' + err);
                    _orvane_storage_loaded();
                });
        },
        folder.c_str());
}

bool WebStorage::Ready() {
    return ready;
}

void WebStorage::Persist() {
    if (syncing)
        again = true;
    else
        StartSync();
}

} // namespace Orvane::Platform
