/*
 * Sends each log line to the innermost living LogCapture, and to stderr when there is none or it
 * echoes. Captures nest through the pointer each one saves, so they must be destroyed in reverse
 * order of creation.
 */
#include "platform/Log.h"

#include <cstdio>

namespace Orvane::Platform {

namespace {
LogCapture* activeCapture = nullptr;
}

void Log::Write(Kind kind, std::string_view text) {
    if (activeCapture) {
        // The text is copied, so a capture may outlive the caller's buffer. Outer captures do not
        // receive the line.
        activeCapture->lines.push_back({kind, std::string(text)});
        if (!activeCapture->echo) return;
    }
    std::fprintf(stderr, "%s%.*s\n", kind == Kind::Error ? "error: " : "", static_cast<int>(text.size()),
                 text.data());
}

LogCapture::LogCapture(bool echo) : echo(echo), previous(activeCapture) {
    activeCapture = this;
}

LogCapture::~LogCapture() {
    activeCapture = previous;
}

bool LogCapture::Contains(std::string_view text) const {
    return Count(text) > 0;
}

bool LogCapture::ContainsError(std::string_view text) const {
    for (const auto& line : lines)
        if (line.kind == Log::Kind::Error && line.text.find(text) != std::string::npos) return true;
    return false;
}

// Counts matching lines, not occurrences: "a a" adds one for "a".
int LogCapture::Count(std::string_view text) const {
    int count = 0;
    for (const auto& line : lines)
        if (line.text.find(text) != std::string::npos) ++count;
    return count;
}

int LogCapture::ErrorCount() const {
    int count = 0;
    for (const auto& line : lines)
        if (line.kind == Log::Kind::Error) ++count;
    return count;
}

} // namespace Orvane::Platform
