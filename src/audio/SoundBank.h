#pragma once

#include "platform/Audio.h"

#include <memory>
#include <string>
#include <string_view>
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
    // Every registered clip whose name starts with `stem` ("Sounds/Footstep" → its variants), in
    // name order.
    static std::vector<std::shared_ptr<Platform::AudioClip>> Variants(std::string_view stem);
};

} // namespace Orvane

namespace Orvane::Platform {
// A clip field in a level file names a registered clip; an unknown name is an error.
void from_json(const Json& j, std::shared_ptr<AudioClip>& clip);
} // namespace Orvane::Platform
