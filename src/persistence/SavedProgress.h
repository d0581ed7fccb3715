#pragma once

namespace Orvane {

// What the start-up scene needs to know of the saved progress before any level exists.
class SavedProgress {
public:
    // The build index of the level being played; 1 for a fresh progress.
    static int MapName();
};

} // namespace Orvane
