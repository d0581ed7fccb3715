#pragma once

#include "core/Currency.h"
#include "platform/scene/Object.h"
#include "platform/scene/SceneObject.h"

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace Orvane {

// What one pop-up shows: the inputs an offer asks for, each with whether the miner can pay it,
// and what a tap does. Subclasses add the output.
class PopupRequest {
public:
    Platform::Ref<Platform::SceneObject> Owner;
    std::vector<Currency> InCurrency;
    // Its length is the number of inputs shown.
    std::vector<int32_t> InAmount;
    std::function<void()> Action;
    // Per input: false shows the amount in red.
    std::vector<bool> Interactable;
    // Sideways offset along world X, in world units, for several pop-ups of one owner.
    float XOffset = 0.f;

    PopupRequest(Platform::SceneObject* owner, std::vector<Currency> inCurrency,
                 std::vector<int32_t> inAmount, std::vector<bool> interactable, std::function<void()> action)
        : Owner(owner), InCurrency(std::move(inCurrency)), InAmount(std::move(inAmount)),
          Action(std::move(action)), Interactable(std::move(interactable)) {}
    virtual ~PopupRequest() = default;
};

} // namespace Orvane
