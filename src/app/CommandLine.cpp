/*
 * Turns the program's arguments into a filled CommandLine, or throws std::invalid_argument with a
 * reason the user can read. Parse walks the arguments once, lets the helpers turn text into
 * checked numbers, and then tests the options that depend on each other. It opens none of the
 * named paths; CheckPaths looks at the disk as a separate step on the finished result, and may
 * create the data folder. Usage and Help are fixed texts that share nothing with the parser, so a
 * new option has to be added in all three places.
 */
#include "app/CommandLine.h"

#include "core/Strings.h"
#include "platform/render/QualityTier.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fmt/format.h>
#include <fmt/ranges.h>
#include <fstream>
#include <stdexcept>
#include <system_error>

namespace Orvane {

const char* CommandLine::Usage() {
    return "usage: orvane [--data-dir DIR] [--headless] [--frames N] [--script FILE] [--screenshot FILE]\n"
           "              [--window WxH] [--fullscreen] [--safe-area L,T,R,B] [--quality N] [--developer]\n"
           "              [--autoplay] [--autoplay-report FILE] [--autoplay-until-level N]\n"
           "              [--autoplay-levels N] [--autoplay-minutes M]\n"
           "              [--import-save FILE] [--language CODE] [--version] [--help]";
}

// The limits, defaults and language codes are written out as plain text, so a change to the 180
// minutes, the quality tiers or the shipped languages does not reach this text by itself.
const char* CommandLine::Help() {
    return "  --data-dir DIR        the folder for saves (made when missing)\n"
           "  --headless            no window, no GL, no audio device; fixed 1/60 s frames\n"
           "  --frames N            quit after N frames, saving as on a normal quit\n"
           "  --script FILE         scripted input (a JSON array of steps)\n"
           "  --screenshot FILE     after the last frame, write the window's picture as a PNG\n"
           "  --window WxH          the window's size (a headless run's screen size)\n"
           "  --fullscreen          full screen\n"
           "  --safe-area L,T,R,B   pixels the HUD keeps clear of along the left, top, right and\n"
           "                        bottom edges, as on a phone with a notch (none by default)\n"
           "  --quality N           hold the drawing's quality tier N, 0 (full) to 6, instead of\n"
           "                        stepping down on a slow device\n"
           "  --developer           the developer's keys: 1 and 2 switch to mining and to the\n"
           "                        battle, Tab wins a battle, F1 opens the developer window\n"
           "  --autoplay            the autopilot plays from the save with a player's inputs\n"
           "  --autoplay-report FILE  write what the autopilot's run did, per level, as JSON\n"
           "  --autoplay-until-level N  stop the autopilot once level N is reached\n"
           "  --autoplay-levels N   stop the autopilot after it went through N portals\n"
           "  --autoplay-minutes M  stop the autopilot after M minutes of game time (180)\n"
           "  --import-save FILE    take this progress file (an exported one) in place of the progress,\n"
           "                        keeping the replaced progress as a backup copy\n"
           "  --language CODE       play in that language and keep it as the choice in the\n"
           "                        settings (en, de, es, fr, pt-BR, ru)\n"
           "  --version, --help     print and exit";
}

namespace {
// Accepts the text only when from_chars consumes all of it: "12" gives 12, while "12px" stops at
// the p and is refused. Empty text, a leading plus sign or space, and a number too large for a
// long come back as an error code; zero and below fail the last test. The flag is there to name
// the option in the message.
long PositiveNumber(const std::string& flag, const std::string& text) {
    long value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value <= 0)
        throw std::invalid_argument(fmt::format("{} needs a positive whole number, not '{}'", flag, text));
    return value;
}

// Reads exactly four fields divided by commas: "0,44,0,34" gives left 0, top 44, right 0 and
// bottom 34.
std::array<int, 4> Insets(const std::string& text) {
    std::array<int, 4> insets{};
    size_t at = 0;
    for (size_t i = 0; i < insets.size(); ++i) {
        // The last field runs to the end of the text, not to a comma. In "1,2,3,4,5" it is "4,5",
        // where the number stops at the comma, so a fifth value is refused.
        size_t end = i + 1 < insets.size() ? text.find(',', at) : text.size();
        if (end == std::string::npos) end = text.size();
        const char* first = text.data() + at;
        const char* last = text.data() + end;
        auto [stop, ec] = std::from_chars(first, last, insets[i]);
        // The final condition catches too few fields: in "1,2,3" the third already ends the text
        // while a fourth is due. Throwing there also keeps the next field from starting past the
        // end. The upper bound keeps the sums of two insets in Parse well inside an int.
        if (ec != std::errc() || stop != last || first == last || insets[i] < 0 ||
            insets[i] > CommandLine::MaxWindowSide || (i + 1 < insets.size() && end == text.size()))
            throw std::invalid_argument(
                fmt::format("--safe-area needs four whole numbers of pixels L,T,R,B, not '{}'", text));
        at = end + 1;
    }
    return insets;
}
} // namespace

// A repeated option keeps its last value. The help and version options just set flags, so a bad
// option after them still throws.
CommandLine CommandLine::Parse(const std::vector<std::string>& args) {
    CommandLine cl;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Moves i onto the option's value, so that the loop does not read the value as an option
        // of its own. The reference arg stays on the flag, which is why messages built afterwards
        // still name it. An empty string counts as a missing value.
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
        else if (arg == "--import-save")
            cl.importSave = value();
        else if (arg == "--window") {
            const std::string& size = value();
            // Splits at the first x: "1280x720" gives 1280 and 720. "1280x720x2" leaves "720x2" as
            // the height, which PositiveNumber refuses, as it does an empty side.
            auto x = size.find('x');
            if (x == std::string::npos)
                throw std::invalid_argument(fmt::format("--window needs WIDTHxHEIGHT, not '{}'", size));
            const long width = PositiveNumber(arg, size.substr(0, x));
            const long height = PositiveNumber(arg, size.substr(x + 1));
            // Compared while still long, so that the casts to int below cannot cut a huge number
            // down to a plausible one.
            if (width > MaxWindowSide || height > MaxWindowSide)
                throw std::invalid_argument(
                    fmt::format("--window takes a width and a height of 1 to {} pixels each, not '{}'",
                                MaxWindowSide, size));
            cl.windowWidth = static_cast<int>(width);
            cl.windowHeight = static_cast<int>(height);
        } else if (arg == "--safe-area")
            cl.safeArea = Insets(value());
        else if (arg == "--language") {
            cl.language = value();
            // The code must match a shipped one exactly, including upper and lower case.
            const auto& shipped = Strings::Languages();
            if (std::find(shipped.begin(), shipped.end(), cl.language) == shipped.end())
                throw std::invalid_argument(fmt::format("--language needs one of {}, not '{}'",
                                                        fmt::join(shipped, ", "), cl.language));
        } else if (arg == "--quality") {
            const std::string& tier = value();
            int parsed = -1;
            auto [end, ec] = std::from_chars(tier.data(), tier.data() + tier.size(), parsed);
            // Refusing tiers below Full also keeps the option from setting -1, the field's mark
            // for a tier that follows the frame rate.
            if (ec != std::errc() || end != tier.data() + tier.size() ||
                parsed < Platform::QualityTier::Full || parsed > Platform::QualityTier::Lowest)
                throw std::invalid_argument(fmt::format("--quality needs a tier from {} to {}, not '{}'",
                                                        Platform::QualityTier::Full,
                                                        Platform::QualityTier::Lowest, tier));
            cl.quality = parsed;
        } else if (arg == "--autoplay")
            cl.autoplay = true;
        else if (arg == "--autoplay-report") {
            cl.autoplayReport = value();
            // Asking for a report or for one of the stop conditions below turns the autopilot on,
            // even without --autoplay.
            cl.autoplay = true;
        } else if (arg == "--autoplay-until-level") {
            // Capped before the cast to int, without an error: 5000 becomes 1000.
            cl.autoplayUntilLevel = static_cast<int>(std::min(PositiveNumber(arg, value()), 1000L));
            cl.autoplay = true;
        } else if (arg == "--autoplay-levels") {
            cl.autoplayLevels = static_cast<int>(std::min(PositiveNumber(arg, value()), 1000L));
            cl.autoplay = true;
        } else if (arg == "--autoplay-minutes") {
            cl.autoplayMinutes = std::min(PositiveNumber(arg, value()), 100000L);
            cl.autoplay = true;
        } else if (arg == "--fullscreen")
            cl.fullscreen = true;
        else if (arg == "--developer")
            cl.developer = true;
        else if (arg == "--version")
            cl.version = true;
        else if (arg == "--help" || arg == "-h")
            cl.help = true;
        else
            throw std::invalid_argument(fmt::format("unknown option '{}'", arg));
    }
    // These checks wait until the loop is done, so the order in which the options were given does
    // not matter.
    if (cl.autoplay && !cl.script.empty())
        throw std::invalid_argument("--autoplay plays by itself; it cannot go with --script");
    // Opposite insets must leave at least one pixel: with a width of 1280, left 640 and right 640
    // are refused, while 640 and 639 pass. Full screen skips the test, because the window size
    // held here is then not the size to measure against.
    if (!cl.fullscreen && (cl.safeArea[0] + cl.safeArea[2] >= cl.windowWidth ||
                           cl.safeArea[1] + cl.safeArea[3] >= cl.windowHeight))
        throw std::invalid_argument(fmt::format("--safe-area {},{},{},{} leaves nothing of a {}x{} window",
                                                cl.safeArea[0], cl.safeArea[1], cl.safeArea[2],
                                                cl.safeArea[3], cl.windowWidth, cl.windowHeight));
    return cl;
}

} // namespace Orvane

namespace Orvane {

// Tests the paths in the order data folder, script, screenshot, and throws at the first one that
// fails. An empty path means the option was not given and is skipped. Although const, it can
// change the disk by making the data folder.
void CommandLine::CheckPaths() const {
    namespace fs = std::filesystem;
    // With an error code passed in, the filesystem calls report failures through it instead of
    // throwing filesystem_error, so callers get the promised exception type.
    std::error_code ec;
    if (!dataDir.empty()) {
        // A missing path passes this test and is made below; an existing file gets a clearer
        // message than a failed creation would give.
        if (fs::exists(dataDir, ec) && !fs::is_directory(dataDir, ec))
            throw std::invalid_argument(fmt::format("--data-dir: '{}' is a file, not a folder", dataDir));
        // Makes missing parent folders too, and a folder that already exists is not an error.
        fs::create_directories(dataDir, ec);
        if (ec)
            throw std::invalid_argument(
                fmt::format("--data-dir: cannot make the folder '{}': {}", dataDir, ec.message()));
    }
    if (!script.empty()) {
        // Tested before the file is opened, because on some systems opening a folder for reading
        // succeeds.
        if (fs::is_directory(script, ec))
            throw std::invalid_argument(fmt::format("--script: '{}' is a folder, not a script file", script));
        if (!fs::exists(script, ec))
            throw std::invalid_argument(fmt::format("--script: '{}' does not exist", script));
        // The temporary stream just tries to open the file and closes it at once; the contents are
        // not checked here.
        if (!std::ifstream(script))
            throw std::invalid_argument(fmt::format("--script: '{}' cannot be read", script));
    }
    // The picture need not exist yet, as it is written after the last frame; just a folder in its
    // place is refused.
    if (!screenshot.empty() && fs::is_directory(screenshot, ec))
        throw std::invalid_argument(fmt::format("--screenshot: '{}' is a folder, not a file", screenshot));
}

} // namespace Orvane
