#pragma once

#include "platform/render/Camera.h"
#include "platform/resources/Json.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/scene/SceneObject.h"
#include "world/Block.h"
#include "world/IBlockDisplay.h"

#include <any>

namespace Orvane {

// A panel hovering over a block, facing the way the camera looks. Blocks create them from
// templates and bind themselves. The panel grows with the player's text size, as the HUD does,
// from the edge that keeps it clear of its neighbour's.
class BlockDisplay : public Platform::Component, public IBlockDisplay {
public:
    Platform::Ref<Platform::SceneObject> window;
    // The edge that stays put as the panel grows: its lower one (it grows up), its upper one, or
    // neither (it grows about its middle).
    enum class Growth { Middle, Up, Down };
    Growth growth = Growth::Middle;

    void Initialize(Block& owner);
    // Binds the owner once; subclasses also take what `data` carries.
    void Set(Block& owner, const std::any& data) override;
    bool Initialized() const { return initialized; }
    Block* OwnerBlock() const { return owner.Get(); }

protected:
    void OnEnable() override;
    void OnAfterUpdate() override;

    bool initialized = false;
    // The panel's own scale and place as made, and the text size it was last grown for.
    float madeScale = -1.f, grownFor = -1.f;
    glm::vec3 madeAt{0.f};
    void Grow();
    Platform::Ref<Block> owner;
    Platform::Ref<Platform::Camera> cam;
};

void from_json(const Platform::Json& j, BlockDisplay& display);

} // namespace Orvane
