/*
 * Sends log lines to stderr, or into the active LogCapture, which lets them through to stderr only
 * when it echoes. Captures nest: each remembers the one before it and restores it when destroyed,
 * so they must end in reverse order of creation. One mutex guards the active pointer and the
 * captured lines, for writing and searching alike.
 */
#include "platform/base/Log.h"

#include <cstdio>
#include <mutex>

namespace Orvane::Platform {

namespace {
LogCapture* activeCapture = nullptr;
// Lines may come from a background thread (a failed save); one lock keeps them whole and keeps
// a capture from ending while a line goes into it.
std::mutex lineMutex;
} // namespace

void Log::Write(Kind kind, std::string_view text) {
    std::lock_guard lock(lineMutex);
    if (activeCapture) {
        // Only the innermost capture receives the line; the text is copied because a string_view
        // owns nothing.
        activeCapture->lines.push_back({kind, std::string(text)});
        if (!activeCapture->echo) return;
    }
    // The length is passed explicitly because a string_view need not end in a null character.
    std::fprintf(stderr, "%s%.*s\n", kind == Kind::Error ? "error: " : "", static_cast<int>(text.size()),
                 text.data());
}

LogCapture::LogCapture(bool echo) : echo(echo) {
    std::lock_guard lock(lineMutex);
    previous = activeCapture;
    activeCapture = this;
}

LogCapture::~LogCapture() {
    std::lock_guard lock(lineMutex);
    activeCapture = previous;
}

// Takes no lock itself: Count locks the mutex, and locking it twice on one thread is not allowed.
bool LogCapture::Contains(std::string_view text) const {
    return Count(text) > 0;
}

bool LogCapture::ContainsError(std::string_view text) const {
    std::lock_guard lock(lineMutex);
    for (const auto& line : lines)
        if (line.kind == Log::Kind::Error && line.text.find(text) != std::string::npos) return true;
    return false;
}

// Counts matching lines, not occurrences: a line holding the text twice adds one.
int LogCapture::Count(std::string_view text) const {
    std::lock_guard lock(lineMutex);
    int count = 0;
    for (const auto& line : lines)
        if (line.text.find(text) != std::string::npos) ++count;
    return count;
}

int LogCapture::ErrorCount() const {
    std::lock_guard lock(lineMutex);
    int count = 0;
    for (const auto& line : lines)
        if (line.kind == Log::Kind::Error) ++count;
    return count;
}

} // namespace Orvane::Platform
