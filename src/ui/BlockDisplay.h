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
// templates and bind themselves.
class BlockDisplay : public Platform::Component, public IBlockDisplay {
public:
    Platform::Ref<Platform::SceneObject> window;

    void Initialize(Block& owner);
    // Binds the owner once; subclasses also take what `data` carries.
    void Set(Block& owner, const std::any& data) override;
    bool Initialized() const { return initialized; }
    Block* OwnerBlock() const { return owner.Get(); }

protected:
    void OnEnable() override;
    void OnAfterUpdate() override;

    bool initialized = false;
    Platform::Ref<Block> owner;
    Platform::Ref<Platform::Camera> cam;
};

void from_json(const Platform::Json& j, BlockDisplay& display);

} // namespace Orvane
