#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Orvane::Platform {

// Files the player carries between the game and elsewhere. Handed out: the desktop writes them into the
// user's documents folder, the browser downloads them. Taken in: a file dropped on the desktop's window or
// picked in the browser's file picker, read whole and waiting until the game takes it.
class FileExchange {
public:
    // A file the player gave: its name and bytes, or why it could not be read.
    struct Given {
        std::string name;
        std::vector<uint8_t> bytes;
        std::string error;
    };
    // Files larger than this are refused unread: nothing the game exchanges comes near it.
    static constexpr uintmax_t MostBytes = 64u << 20;

    // Hands the bytes out as a file called `name` (numbered when one of that name is there already); returns
    // where it went, in words for the player. Throws std::system_error when it could not be written.
    static std::string Offer(const std::string& name, std::span<const uint8_t> bytes);
    // Asks the player for a file; false where there is no picker to ask with (the desktop takes dropped
    // files).
    static bool Pick();
    // The oldest file given and not yet taken.
    static std::optional<Given> Take();
    // The window's drops and the page's picker hand their files over here.
    static void Give(Given given);
    // Reads a file the player named by its path (a dropped file, or one on the command line), refusing
    // what is not a plain file or is too large.
    static Given Read(const std::string& path);
    // The user's documents folder: XDG_DOCUMENTS_DIR, else the one ~/.config/user-dirs.dirs names, else
    // ~/Documents.
    static std::string DocumentsDir();
    // A path in `folder` for `name` that names no file yet: "name.ext", else "name-2.ext", "name-3.ext", ...
    static std::string FreePath(const std::string& folder, const std::string& name);
};

} // namespace Orvane::Platform
