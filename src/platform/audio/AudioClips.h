#pragma once

#include "platform/audio/Audio.h"
#include "platform/resources/Json.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Orvane::Platform {

// Sound clips by name ("Sounds/click"), for level data and game code alike. A clip can be
// registered ready-made or as a recipe, which runs on the first request.
class AudioClips {
public:
    static void Register(std::string name, std::shared_ptr<AudioClip> clip);
    static void Register(std::string name, std::function<std::shared_ptr<AudioClip>()> recipe);
    // A mono recipe of `seconds` at `sampleRate`: the clip is there at once with its length, and
    // the recipe runs only when its samples are needed (played, or made in the background).
    static void Register(std::string name, float seconds, int sampleRate,
                         std::function<std::shared_ptr<AudioClip>()> recipe);
    // Null (and an error line, once per name) when nothing has that name.
    static std::shared_ptr<AudioClip> Find(std::string_view name);
    static std::vector<std::string> Names();
    // Every registered clip whose name starts with `stem` ("Sounds/Footstep" → its variants), in
    // name order.
    static std::vector<std::shared_ptr<AudioClip>> Variants(std::string_view stem);

    // Makes the samples of every registered clip on a thread of its own, shortest first, so that
    // a windowed run hears them without waiting; headless runs never need them.
    static void MakeInBackground();
    // The background thread will start soon (a windowed start begins it once the first level is on
    // screen): until then too, clips not yet made wait for it.
    static void WillMakeInBackground();
    // The background thread is still at work: a clip not yet made had better wait for it than
    // hold up a frame.
    static bool MakingInBackground();
};

// A clip field in a level file names a registered clip; an unknown name is an error.
void from_json(const Json& j, std::shared_ptr<AudioClip>& clip);

} // namespace Orvane::Platform
