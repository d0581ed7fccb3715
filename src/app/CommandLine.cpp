#include "app/CommandLine.h"

#include <charconv>
#include <fmt/format.h>
#include <stdexcept>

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
            cl.windowWidth = static_cast<int>(PositiveNumber(arg, size.substr(0, x)));
            cl.windowHeight = static_cast<int>(PositiveNumber(arg, size.substr(x + 1)));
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
