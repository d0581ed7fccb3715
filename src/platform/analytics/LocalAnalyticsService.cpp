#include "platform/analytics/LocalAnalyticsService.h"

#include "platform/base/Log.h"
#include "platform/engine/Application.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fmt/chrono.h>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>

namespace Orvane::Platform {

namespace {

std::string UtcNow() {
    using namespace std::chrono;
    // One clock reading feeds both parts, so the seconds and the milliseconds belong to the same
    // moment.
    auto now = system_clock::now();
    auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    return fmt::format("{:%Y-%m-%dT%H:%M:%S}.{:03}Z", fmt::gmtime(system_clock::to_time_t(now)), ms);
}

// Writes every line or leaves the file as it was: a half-written batch would be sent again in
// full next time and its first events would then be on disk twice.
bool Append(const std::filesystem::path& path, const std::string& text, std::string& error) {
    // A directory that cannot be created is not reported here; it shows when the stream fails to
    // open.
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    // Anything already there (a file to roll back to, or whatever blocks the file) stays.
    bool existed = std::filesystem::exists(path, ec);
    // Stays empty unless a regular file with a readable size is there.
    std::optional<std::uintmax_t> before;
    if (std::filesystem::is_regular_file(path, ec))
        if (auto size = std::filesystem::file_size(path, ec); !ec) before = size;
    {
        std::ofstream out(path, std::ios::binary | std::ios::app);
        if (out) out.write(text.data(), static_cast<std::streamsize>(text.size()));
        if (out) out.flush();
        if (out) return true;
        error = errno ? std::strerror(errno) : "write failed";
    }
    // The stream is closed by now. A file that held 500 bytes is cut back to 500; one that this
    // call created is removed.
    if (before)
        std::filesystem::resize_file(path, *before, ec);
    else if (!existed && std::filesystem::is_regular_file(path, ec))
        std::filesystem::remove(path, ec);
    return false;
}

} // namespace

std::string LocalAnalyticsService::FilePath() {
    return (std::filesystem::path(Storage::DataDir()) / FileName).string();
}

void LocalAnalyticsService::ReportEvent(std::string_view name, const AnalyticsParameters& parameters) {
    nlohmann::ordered_json line;
    line["time"] = UtcNow();
    line["event"] = name;
    auto& values = line["parameters"] = nlohmann::ordered_json::object();
    for (const auto& p : parameters)
        std::visit([&](auto value) { values[p.key] = value; }, p.value);
    lines.push_back(line.dump());
}

void LocalAnalyticsService::SendBuffered() {
    if (lines.empty()) return;
    std::string text;
    for (const auto& line : lines)
        text += line + '\n';
    std::string path = FilePath();
    errno = 0;
    std::string error;
    if (!Append(path, text, error)) {
        // Told once for a run of failures (every send fails alike while the folder stays unwritable), again
        // after a send that worked.
        if (!failing)
            Log::Error("Analytics: cannot write {}: {}; the events are kept for the next send", path, error);
        failing = true;
        return;
    }
    if (failing) Log::Info("Analytics: {} is written again", path);
    failing = false;
    lines.clear();
}

} // namespace Orvane::Platform
