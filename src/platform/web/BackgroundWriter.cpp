#include "platform/storage/BackgroundWriter.h"

#include "platform/storage/AtomicFile.h"
#include "platform/web/WebStorage.h"

#include <exception>
#include <utility>

namespace Orvane::Platform {

// The page has no worker threads: each write is made at once on the main thread, and the browser's storage
// keeps the bytes before the call returns, so that a reload right after it finds them.

BackgroundWriter::~BackgroundWriter() = default;

void BackgroundWriter::Write(std::string path, std::vector<uint8_t> bytes) {
    Outcome outcome{path, {}, {}};
    try {
        AtomicFile::Write(path, bytes);
        WebStorage::Keep(path, bytes);
    } catch (const std::system_error& e) {
        outcome.error = e.code();
        outcome.message = e.what();
    } catch (const std::exception& e) {
        outcome.error = std::make_error_code(std::errc::io_error);
        outcome.message = e.what();
    }
    outcomes.push_back(std::move(outcome));
}

void BackgroundWriter::Settle(std::unique_lock<std::mutex>&, const std::string&) {}

void BackgroundWriter::WriteNow(const std::string& path, std::span<const uint8_t> bytes) {
    AtomicFile::Write(path, bytes);
    WebStorage::Keep(path, bytes);
}

// The caller removes the file next.
void BackgroundWriter::Cancel(const std::string& path) {
    WebStorage::Forget(path);
}

std::vector<BackgroundWriter::Outcome> BackgroundWriter::Flush() {
    return std::exchange(outcomes, {});
}

void BackgroundWriter::Run() {}

} // namespace Orvane::Platform
