#pragma once

#include <functional>

namespace Orvane::Platform {

// A newer build of the game that is installed and waits to take over (the browser's app, whose new
// service worker waits until every window of the old build has closed). Whatever found it offers the way
// to switch; the game tells the player and takes it when the player asks. Nothing offers one on the desktop.
class NewVersion {
public:
    // A new build waits; `take` switches to it (it may end this run of the game, as a reload does).
    static void Offer(std::function<void()> take);
    static bool Waiting();
    // Switches to the waiting build, once; nothing happens when none waits.
    static void Take();
};

} // namespace Orvane::Platform
