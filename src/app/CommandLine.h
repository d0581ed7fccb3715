#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace Orvane {

// The program's command line, a contract that tests and tools rely on.
struct CommandLine {
    std::string dataDir;
    bool headless = false;
    long frames = 0; // 0: until quit
    std::string script;
    std::string screenshot;
    int windowWidth = 1280;
    int windowHeight = 720;
    bool fullscreen = false;
    // Pixels kept clear along the left, top, right and bottom edges, as a notched phone would.
    std::array<int, 4> safeArea{0, 0, 0, 0};
    // The drawing's quality tier held for the whole run, 0 (full) to 6; -1 lets it follow the frame rate.
    int quality = -1;
    // The developer's keys and window for this run.
    bool developer = false;
    // A progress file to take in place of the progress before the game starts.
    std::string importSave;
    // The language to play in and keep as the player's choice ("de", "pt-BR"); empty: the saved one.
    std::string language;
    // The autopilot plays instead of the player; the report, the level it stops at and its time limit.
    bool autoplay = false;
    std::string autoplayReport;
    int autoplayUntilLevel = 0;
    int autoplayLevels = 0;
    long autoplayMinutes = 180;
    bool version = false;
    bool help = false;

    // No screen is larger: a bigger window is a typing error.
    static constexpr long MaxWindowSide = 16384;

    // Throws std::invalid_argument with a one-line reason.
    static CommandLine Parse(const std::vector<std::string>& args);
    // The files and folders named: the data folder (made when missing) must be a folder the
    // game can use, the script a file. Throws std::invalid_argument with a one-line reason.
    void CheckPaths() const;
    static const char* Usage();
    // One line per option, for --help.
    static const char* Help();
};

} // namespace Orvane
