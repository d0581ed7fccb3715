#pragma once

#include "platform/base/Math.h"
#include "platform/scene/Component.h"

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <vector>

namespace Orvane::Platform {

// A perspective camera looking along its object's forward axis. The main camera is the first
// enabled camera whose object is tagged "MainCamera".
class Camera : public Component {
public:
    float fieldOfView = 60.f; // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 1000.f;
    // What the picture shows where nothing is drawn; distant things fade into it.
    static constexpr Color DefaultBackground{0.09f, 0.08f, 0.1f, 1.f};
    Color backgroundColor = DefaultBackground;

    static Camera* Main();
    // The cameras taking part in frames.
    static const std::vector<Camera*>& Enabled();

    glm::mat4 ViewMatrix() const;
    glm::mat4 ProjectionMatrix() const;
    float Aspect() const;
    // Viewport coordinates run from (0, 0) at the bottom left to (1, 1); z is the depth along
    // the view direction in world units. Screen coordinates are pixels with the same origin.
    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace Orvane::Platform
