#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace Orvane::Platform {

// The browser's storage behind the save folder (src/platform/web/Storage.js). The page fills the folder from
// it before the game starts; the game's files live in the page's memory and reach the storage through these
// calls.
class WebStorage {
public:
    // A file of the folder now holds these bytes: they are kept at once where a reload or a closed tab finds
    // them, and the folder is mirrored into IndexedDB soon after.
    static void Keep(const std::string& path, std::span<const uint8_t> bytes);
    // The file is about to be removed (or was): nothing of it may come back at the next start.
    static void Forget(const std::string& path);
};

} // namespace Orvane::Platform
