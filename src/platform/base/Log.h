#pragma once

#include <fmt/format.h>
#include <string>
#include <string_view>
#include <vector>

namespace Orvane::Platform {

// The engine's log has two kinds of line and no other levels: normal lines for expected
// situations and error lines for faults. Lines go to stderr unless a capture is active.
class Log {
public:
    enum class Kind { Normal, Error };
    struct Line {
        Kind kind;
        std::string text;
    };

    static void Write(Kind kind, std::string_view text);
    static void Info(std::string_view text) { Write(Kind::Normal, text); }
    static void Error(std::string_view text) { Write(Kind::Error, text); }

    template <class... Args> static void Info(fmt::format_string<Args...> f, Args&&... args) {
        Write(Kind::Normal, fmt::format(f, std::forward<Args>(args)...));
    }
    template <class... Args> static void Error(fmt::format_string<Args...> f, Args&&... args) {
        Write(Kind::Error, fmt::format(f, std::forward<Args>(args)...));
    }
};

// Collects log lines for as long as it lives (tests assert on them); nested captures stack.
class LogCapture {
public:
    explicit LogCapture(bool echo = false);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Log::Line>& Lines() const { return lines; }
    bool Contains(std::string_view text) const;
    bool ContainsError(std::string_view text) const;
    int Count(std::string_view text) const;
    int ErrorCount() const;
    void Clear() { lines.clear(); }

private:
    friend class Log;
    std::vector<Log::Line> lines;
    bool echo;
    LogCapture* previous;
};

} // namespace Orvane::Platform
