#include "audio/AudioSpaceListener.h"

#include "audio/AudioSpace.h"
#include "platform/scene/Transform.h"

#include <utility>

namespace Orvane {

using namespace Platform;

void AudioSpaceListener::OnUpdate() {
    const glm::vec3 position = GetTransform().Position();
    spaces.clear();
    for (AudioSpace* space : AudioSpace::AudioSpaces)
        if (space->InBounds(position)) spaces.push_back(space);
    // An insertion sort: stable like a merge sort, without the buffer one takes every frame, and
    // the zones around one listener are a handful.
    for (size_t i = 1; i < spaces.size(); ++i)
        for (size_t j = i; j > 0 && spaces[j]->Priority() > spaces[j - 1]->Priority(); --j)
            std::swap(spaces[j], spaces[j - 1]);

    AudioSpace* best = spaces.empty() ? nullptr : spaces.front();
    if (best == selectedSpace.Get()) return;
    if (selectedSpace && selectedSpace->Active()) selectedSpace->SetActive(false);
    selectedSpace = best;
    if (best && !best->Active()) best->SetActive(true);
}

} // namespace Orvane
