#pragma once

#include "platform/Audio.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Orvane {

// Every clip the game plays, made by synthesis the first time it is asked for and shared after
// that. Names carry a group ("UI/Click", "Mining/PickaxeHit2"); numbered variants of one sound
// share a stem, so a group of variants is asked for by the stem.
class SoundBank {
public:
    // The clip of that name; none for an unknown name.
    static std::shared_ptr<Platform::AudioClip> Get(std::string_view name);
    // Every clip whose name starts with `stem` ("Steps/Footstep" → its four variants), by name.
    static std::vector<std::shared_ptr<Platform::AudioClip>> Variants(std::string_view stem);
    static std::vector<std::string> Names();
};

} // namespace Orvane

namespace Orvane::Platform {
// A clip field in a level file names a clip of the sound bank; an unknown name is an error.
void from_json(const Json& j, std::shared_ptr<AudioClip>& clip);
} // namespace Orvane::Platform
