/*
 * Queues files given by the player and works out where files for the player go. Read turns every
 * failure it meets into text in the result's error, so a refused file can travel through Give and
 * Take like a good one. The folder look-up falls from the environment to the user's folder list to
 * a default under the home folder.
 */
#include "platform/storage/FileExchange.h"

#include "platform/storage/AtomicFile.h"

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <utility>

namespace Orvane::Platform {

namespace fs = std::filesystem;

namespace {
std::deque<FileExchange::Given>& Waiting() {
    static std::deque<FileExchange::Given> given;
    return given;
}

std::string Home() {
    const char* home = std::getenv("HOME");
    return home && *home ? home : ".";
}

// XDG_DOCUMENTS_DIR="$HOME/Documents" in the user's folder list; empty when it names none.
std::string FromUserDirs() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    const std::string file =
        (config && *config ? std::string(config) : Home() + "/.config") + "/user-dirs.dirs";
    // A missing list simply yields no lines, and the result is empty.
    std::ifstream in(file);
    const std::string key = "XDG_DOCUMENTS_DIR=";
    for (std::string line; std::getline(in, line);) {
        if (line.rfind(key, 0) != 0) continue;
        std::string value = line.substr(key.size());
        // The size test keeps a lone quote from counting as both ends.
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        // With HOME=/home/me, "$HOME/Documents" loses its first five characters and becomes
        // "/home/me/Documents".
        if (value.rfind("$HOME", 0) == 0) value = Home() + value.substr(5);
        // Trailing slashes would make "/home/me/" compare unequal to the home folder below; a bare
        // "/" is kept.
        while (value.size() > 1 && value.back() == '/')
            value.pop_back();
        // A relative path or one that is only the home folder is not a documents folder.
        if (!value.empty() && value.front() == '/' && fs::path(value) != fs::path(Home())) return value;
    }
    return {};
}
} // namespace

std::optional<FileExchange::Given> FileExchange::Take() {
    if (Waiting().empty()) return std::nullopt;
    Given given = std::move(Waiting().front());
    Waiting().pop_front();
    return given;
}

void FileExchange::Give(Given given) {
    Waiting().push_back(std::move(given));
}

FileExchange::Given FileExchange::Read(const std::string& path) {
    Given given{fs::path(path).filename().string(), {}, {}};
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (ec || !fs::exists(status))
        given.error = "there is no such file";
    else if (!fs::is_regular_file(status))
        given.error = "it is not a plain file";
    else if (fs::file_size(path, ec) > MostBytes || ec)
        given.error = ec ? ec.message() : "it is far too large";
    if (!given.error.empty()) return given;
    try {
        // Checks again on the opened file, so one that changed since the tests above still ends as
        // an error text.
        given.bytes = AtomicFile::Read(path);
    } catch (const std::exception& e) {
        given.error = e.what();
    }
    return given;
}

std::string FileExchange::DocumentsDir() {
    if (const char* documents = std::getenv("XDG_DOCUMENTS_DIR"); documents && *documents) return documents;
    if (std::string listed = FromUserDirs(); !listed.empty()) return listed;
    return Home() + "/Documents";
}

std::string FileExchange::FreePath(const std::string& folder, const std::string& name) {
    const fs::path file(name);
    fs::path path = fs::path(folder) / file;
    std::error_code ec;
    // Numbers go before the last extension: "mine.tar.gz" is followed by "mine.tar-2.gz".
    for (int n = 2; fs::exists(path, ec) && n < 10000; ++n)
        path =
            fs::path(folder) / (file.stem().string() + "-" + std::to_string(n) + file.extension().string());
    return path.string();
}

} // namespace Orvane::Platform
