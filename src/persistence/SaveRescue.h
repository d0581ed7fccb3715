#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Orvane {

// What is done beside a save file when something went wrong with it: a damaged file is kept
// aside under a name with the time of the rescue, and what a killed write left is removed.
class SaveRescue {
public:
    // Renames the file to "<file>.<UTC yyyymmdd-hhmmss>[-n]<kind>" and drops the oldest copies of
    // that kind beyond `keep` (none when `keep` is 0); returns the new name. Throws
    // std::system_error when the file cannot be renamed, leaving it where it is.
    static std::string KeepAside(const std::string& path, std::string_view kind, int keep);
    // The copies kept aside of the file, oldest first (an unstamped "<file>.damaged" of older
    // builds counts as the oldest).
    static std::vector<std::string> DamagedCopies(const std::string& path);
    // Removes "<file>.tmp", the start of a write that never finished, of any kind but a folder.
    static void RemoveUnfinishedWrites(const std::string& path);
};

} // namespace Orvane
