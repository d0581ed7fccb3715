#pragma once

#include "platform/resources/Json.h"
#include "platform/scene/Component.h"

namespace Orvane {

// Turns its object about its Z axis: a spinning shine behind rewards.
class Shine : public Platform::Component {
public:
    float rotSpeed = 180.f; // degrees a second

protected:
    void OnUpdate() override;
};

void from_json(const Platform::Json& j, Shine& shine);

} // namespace Orvane
