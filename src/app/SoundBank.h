#pragma once

#include <string>
#include <vector>

namespace Orvane {

// The long sounds of the game and the counting tick, registered as recipes with the clip
// registry, so each is synthesised the first time it is asked for: the two songs ("Music/…"),
// the ambience of the zones ("Ambience/…") and "Sounds/CountTick".
class SoundBank {
public:
    static void Register();
    // The names registered here.
    static std::vector<std::string> Names();
};

} // namespace Orvane
