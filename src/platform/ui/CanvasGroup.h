#pragma once

#include "platform/resources/Json.h"
#include "platform/scene/Component.h"

namespace Orvane::Platform {

// Fades and switches a whole branch of UI elements at once.
class CanvasGroup : public Component {
public:
    // Off: the pointer passes through every element of the branch.
    bool blocksRaycasts = true;
    // Off: the branch's buttons and toggles ignore clicks.
    bool interactable = true;

    float Alpha() const { return alpha; }
    // Kept within 0..1.
    void SetAlpha(float value);

    // Whether the groups above a component leave its branch interactable.
    static bool AllowsInteraction(const Component& element);

private:
    float alpha = 1.f;
};

void from_json(const Json& j, CanvasGroup& group);

} // namespace Orvane::Platform
