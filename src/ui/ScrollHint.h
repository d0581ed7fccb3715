#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/ScrollView.h"

namespace Orvane {

// The signs on a scrolling view's edges that more of what it holds lies beyond them: one at the
// lower edge while something is hidden below, one at the upper edge once the view has scrolled
// down. A window that does not scroll shows neither, so a sign is never a false promise.
class ScrollHint : public Platform::Component {
public:
    Platform::Ref<Platform::ScrollView> view;
    Platform::Ref<Platform::SceneObject> below, above;

    // How much, in the view's units, must lie hidden before a sign shows: less is the pixel grid's
    // rounding, not something a player would look for.
    static constexpr float Least = 2.f;

    bool MoreBelow() const;
    bool MoreAbove() const;

    // Shows the signs as the view stands now.
    void Refresh();

protected:
    void OnEnable() override { Refresh(); }
    void OnAfterUpdate() override { Refresh(); }
};

} // namespace Orvane
