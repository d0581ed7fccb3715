#pragma once

#include "platform/resources/Json.h"
#include "platform/scene/Component.h"

namespace Orvane::Platform {

// Stacks the active children of its element from the top, in hierarchy order, and can fit the
// element's height to them: a list whose hidden rows leave no gaps.
class VerticalLayout : public Component {
public:
    float padding = 0.f;
    float spacing = 0.f;
    bool fitHeight = false;

    // Runs every frame after the updates; call it to see a change at once.
    void Arrange();

protected:
    void OnAfterUpdate() override { Arrange(); }
};

void from_json(const Json& j, VerticalLayout& layout);

} // namespace Orvane::Platform
