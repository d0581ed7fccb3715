/*
 * Passes saved files and removals on to the page's JavaScript storage object.
 */
#include "platform/web/WebStorage.h"

#include <emscripten.h>

namespace Orvane::Platform {

void WebStorage::Keep(const std::string& path, std::span<const uint8_t> bytes) {
    // slice copies the bytes out of the heap, so the script's array outlives the caller's buffer.
    EM_ASM({ Module.orvaneStorage.keep(UTF8ToString($0), HEAPU8.slice($1, $1 + $2)); }, path.c_str(),
           bytes.data(), bytes.size());
}

void WebStorage::Forget(const std::string& path) {
    EM_ASM({ Module.orvaneStorage.forget(UTF8ToString($0)); }, path.c_str());
}

} // namespace Orvane::Platform
