#include "persistence/SaveRescue.h"

#include "persistence/SaveLoad.h"
#include "platform/base/Log.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fmt/format.h>
#include <system_error>
#include <utility>

namespace Orvane {

using Platform::Log;
namespace fs = std::filesystem;

namespace {

std::string Stamp() {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
    return text;
}

// The part between "<file>." and ".damaged": the stamp, and a count when one second saw
// several. An unstamped copy sorts first.
std::pair<std::string, int> Age(const std::string& middle) {
    // Length of "20261225-114500". The count starts one character later, past the dash:
    // "20261225-114500-2" gives {"20261225-114500", 2}, and a bare stamp gives count 0.
    constexpr size_t StampLength = 15;
    if (middle.size() <= StampLength) return {middle, 0};
    return {middle.substr(0, StampLength), std::atoi(middle.c_str() + StampLength + 1)};
}

// Every copy of the file kept under that suffix, with its age, oldest first.
std::vector<std::pair<std::pair<std::string, int>, std::string>> Copies(const std::string& path,
                                                                        std::string_view kind) {
    const fs::path file(path);
    const std::string name = file.filename().string();
    const std::string suffix(kind);
    std::vector<std::pair<std::pair<std::string, int>, std::string>> found;
    std::error_code ec;
    for (const fs::directory_entry& entry : fs::directory_iterator(file.parent_path(), ec)) {
        const std::string other = entry.path().filename().string();
        if (other == name + suffix) {
            found.push_back({{"", 0}, entry.path().string()});
            continue;
        }
        if (other.size() <= name.size() + 1 + suffix.size() || !other.starts_with(name + ".") ||
            !other.ends_with(suffix))
            continue;
        const std::string middle =
            other.substr(name.size() + 1, other.size() - name.size() - 1 - suffix.size());
        found.push_back({Age(middle), entry.path().string()});
    }
    std::sort(found.begin(), found.end());
    return found;
}

} // namespace

std::vector<std::string> SaveRescue::DamagedCopies(const std::string& path) {
    std::vector<std::string> copies;
    for (auto& [age, copy] : Copies(path, SaveLoad::DamagedSuffix))
        copies.push_back(std::move(copy));
    return copies;
}

std::string SaveRescue::KeepAside(const std::string& path, std::string_view kind, int keep) {
    // Later in the same second than every copy of that second, even one already dropped.
    const std::string stamp = Stamp();
    int count = 0;
    for (const auto& [age, copy] : Copies(path, kind))
        if (age.first == stamp) count = std::max(count, std::max(age.second, 1));
    const std::string suffix(kind);
    const std::string target = count == 0 ? fmt::format("{}.{}{}", path, stamp, suffix)
                                          : fmt::format("{}.{}-{}{}", path, stamp, count + 1, suffix);
    std::error_code ec;
    fs::rename(path, target, ec);
    if (ec) throw std::system_error(ec, "cannot keep the save file " + path + " aside");
    if (keep <= 0) return target;
    std::vector<std::string> copies;
    for (auto& [age, copy] : Copies(path, kind))
        copies.push_back(std::move(copy));
    for (size_t i = 0; i + size_t(keep) < copies.size(); ++i) {
        fs::remove(copies[i], ec);
        if (ec) Log::Error("Cannot delete the old copy {}: {}", copies[i], ec.message());
    }
    return target;
}

void SaveRescue::RemoveUnfinishedWrites(const std::string& path) {
    // Whatever kind it is (a link is removed, not what it points at), except a folder, which no write makes.
    const std::string temporary = path + ".tmp";
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(temporary, ec);
    if (ec || !fs::exists(status) || fs::is_directory(status)) return;
    fs::remove(temporary, ec);
    if (ec) Log::Error("Cannot remove {}, left by an unfinished save: {}", temporary, ec.message());
}

} // namespace Orvane
