#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace Orvane::Platform {

// Services of the running program: quitting, the store page, the version.
class Application {
public:
    // Asks the frame loop to stop after this frame; quit hooks run before the program ends.
    static void Quit();
    // Opens an http(s) address in the desktop's browser. Anything else is refused, so that no
    // text from data can make the system run something else.
    static bool OpenURL(std::string_view url);
    static std::string_view Version();
    static bool Headless();
    static void SetHeadless(bool headless);
    // Replaces how addresses are opened (headless runs log them; tests record them).
    static void SetUrlOpener(std::function<bool(std::string_view)> opener);
};

// The app-private folder for saves and logs: --data-dir, else $XDG_DATA_HOME/orvane, else
// ~/.local/share/orvane.
class Storage {
public:
    static std::string DefaultDataDir();
    static void SetDataDir(std::string dir);
    static const std::string& DataDir();
};

} // namespace Orvane::Platform
