#pragma once

#include "persistence/ProgressFile.h"
#include "platform/storage/FileExchange.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Orvane {

// Progress carried to another device and back. What goes out is the progress file itself, byte for byte what
// the game saves, on the desktop as in the browser; what comes in is read whole and checked before anything
// is replaced, and the progress it replaces is kept beside the progress file as a backup copy.
class SaveTransfer {
public:
    static constexpr std::string_view FileName = "orvane-progress.dat";

    struct Checked {
        std::shared_ptr<ProgressFile> record;
        // Why the file is refused, in words for the player; empty when it is taken.
        std::string error;
    };
    struct Outcome {
        bool imported = false;
        // The line to show the player.
        std::string message;
    };

    // Reads the bytes whole as a progress file of this build's format version.
    static Checked Check(std::span<const uint8_t> bytes);
    // The progress as it stands: a running level's, which is saved with it, else the last one saved.
    static std::vector<uint8_t> Export();
    // Hands the export to the player as a file; returns the line to show.
    static std::string Offer();
    // Takes a file the player gave in place of the progress, when it passes the check; a running level then
    // starts again from it. A refused file changes nothing.
    static Outcome Import(const Platform::FileExchange::Given& file);
};

} // namespace Orvane
