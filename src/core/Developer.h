#pragma once

namespace Orvane {

// The developer's shortcuts: "1" and "2" switch between mining and the battle, Tab wins a battle
// and F1 opens the developer window. They are off in the game players get (and in the browser);
// `--developer` turns them on for a run, and a build configured with ORVANE_DEVELOPER has them on
// from the start.
class Developer {
public:
    static bool Enabled;
    static constexpr bool BuiltIn =
#ifdef ORVANE_DEVELOPER
        true;
#else
        false;
#endif
};

} // namespace Orvane
