#pragma once

namespace Orvane::Platform {

// The browser's persistent storage (IndexedDB) behind the save folder. The page mounts it and fills the
// folder from it before the game starts; after that the game's writes land in memory until they are
// persisted.
class WebStorage {
public:
    // Copies the folder's files to IndexedDB; called after every write. A copy still under way is followed by
    // one more, so the latest files always reach the storage.
    static void Persist();
};

} // namespace Orvane::Platform
