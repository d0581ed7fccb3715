#pragma once

#include "platform/resources/Json.h"
#include "platform/scene/Component.h"

#include <glm/vec3.hpp>

namespace Orvane {

// Bobs between its start position and start + offset for ever: a pointer that draws the eye.
class Arrow : public Platform::Component {
public:
    glm::vec3 offset{0.f};
    float time = 0.5f; // seconds each way

protected:
    void OnStart() override;
};

void from_json(const Platform::Json& j, Arrow& arrow);

} // namespace Orvane
