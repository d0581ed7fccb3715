#include "app/CommandLine.h"

#include <charconv>
#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <stdexcept>
#include <system_error>

namespace Orvane {

const char* CommandLine::Usage() {
    return "usage: orvane [--data-dir DIR] [--headless] [--frames N] [--script FILE] [--screenshot FILE]\n"
           "              [--window WxH] [--fullscreen] [--version] [--help]";
}

namespace {
long PositiveNumber(const std::string& flag, const std::string& text) {
    long value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value <= 0)
        throw std::invalid_argument(fmt::format("{} needs a positive whole number, not '{}'", flag, text));
    return value;
}
} // namespace

CommandLine CommandLine::Parse(const std::vector<std::string>& args) {
    CommandLine cl;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size() || args[i + 1].empty())
                throw std::invalid_argument(fmt::format("{} needs a value", arg));
            return args[++i];
        };
        if (arg == "--data-dir")
            cl.dataDir = value();
        else if (arg == "--headless")
            cl.headless = true;
        else if (arg == "--frames")
            cl.frames = PositiveNumber(arg, value());
        else if (arg == "--script")
            cl.script = value();
        else if (arg == "--screenshot")
            cl.screenshot = value();
        else if (arg == "--window") {
            const std::string& size = value();
            auto x = size.find('x');
            if (x == std::string::npos)
                throw std::invalid_argument(fmt::format("--window needs WIDTHxHEIGHT, not '{}'", size));
            const long width = PositiveNumber(arg, size.substr(0, x));
            const long height = PositiveNumber(arg, size.substr(x + 1));
            if (width > MaxWindowSide || height > MaxWindowSide)
                throw std::invalid_argument(
                    fmt::format("--window takes a width and a height of 1 to {} pixels each, not '{}'",
                                MaxWindowSide, size));
            cl.windowWidth = static_cast<int>(width);
            cl.windowHeight = static_cast<int>(height);
        } else if (arg == "--fullscreen")
            cl.fullscreen = true;
        else if (arg == "--version")
            cl.version = true;
        else if (arg == "--help" || arg == "-h")
            cl.help = true;
        else
            throw std::invalid_argument(fmt::format("unknown option '{}'", arg));
    }
    return cl;
}

} // namespace Orvane

namespace Orvane {

void CommandLine::CheckPaths() const {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!dataDir.empty()) {
        if (fs::exists(dataDir, ec) && !fs::is_directory(dataDir, ec))
            throw std::invalid_argument(fmt::format("--data-dir: '{}' is a file, not a folder", dataDir));
        fs::create_directories(dataDir, ec);
        if (ec)
            throw std::invalid_argument(
                fmt::format("--data-dir: cannot make the folder '{}': {}", dataDir, ec.message()));
    }
    if (!script.empty()) {
        if (fs::is_directory(script, ec))
            throw std::invalid_argument(fmt::format("--script: '{}' is a folder, not a script file", script));
        if (!fs::exists(script, ec))
            throw std::invalid_argument(fmt::format("--script: '{}' does not exist", script));
        if (!std::ifstream(script))
            throw std::invalid_argument(fmt::format("--script: '{}' cannot be read", script));
    }
    if (!screenshot.empty() && fs::is_directory(screenshot, ec))
        throw std::invalid_argument(fmt::format("--screenshot: '{}' is a folder, not a file", screenshot));
}

} // namespace Orvane
