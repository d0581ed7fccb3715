#include "audio/AudioSpaceListener.h"

#include "audio/AudioSpace.h"
#include "platform/scene/Transform.h"

#include <algorithm>

namespace Orvane {

using namespace Platform;

void AudioSpaceListener::OnUpdate() {
    const glm::vec3 position = GetTransform().Position();
    spaces.clear();
    for (AudioSpace* space : AudioSpace::AudioSpaces)
        if (space->InBounds(position)) spaces.push_back(space);
    std::stable_sort(spaces.begin(), spaces.end(),
                     [](const AudioSpace* a, const AudioSpace* b) { return a->Priority() > b->Priority(); });

    AudioSpace* best = spaces.empty() ? nullptr : spaces.front();
    if (best == selectedSpace.Get()) return;
    if (selectedSpace && selectedSpace->Active()) selectedSpace->SetActive(false);
    selectedSpace = best;
    if (best && !best->Active()) best->SetActive(true);
}

} // namespace Orvane
