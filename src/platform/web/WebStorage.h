#pragma once

#include <string>

namespace Orvane::Platform {

// The browser's persistent storage (IndexedDB) behind a folder of the in-memory file system.
class WebStorage {
public:
    // Mounts the folder and fills it from IndexedDB; the game starts once Ready() is true.
    static void Mount(const std::string& folder);
    static bool Ready();
    // Copies the folder's files to IndexedDB; called after every write. A copy still under way is
    // followed by one more, so the latest files always reach the storage.
    static void Persist();
};

} // namespace Orvane::Platform
