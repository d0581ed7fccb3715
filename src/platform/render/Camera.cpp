/*
 * Keeps one shared list of enabled cameras and converts points between world, viewport and screen
 * space. Going to the screen uses the view and projection matrices; coming back inverts no matrix
 * but scales the offset from the view axis by depth. The screen versions wrap the viewport ones,
 * adding only the pixel size.
 */
#include "platform/render/Camera.h"

#include "platform/engine/Engine.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

namespace Orvane::Platform {

namespace {
std::vector<Camera*>& EnabledCameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}
} // namespace

void Camera::OnEnable() {
    EnabledCameras().push_back(this);
}
void Camera::OnDisable() {
    std::erase(EnabledCameras(), this);
}

const std::vector<Camera*>& Camera::Enabled() {
    return EnabledCameras();
}

Camera* Camera::Main() {
    // Follows the order of enabling: a camera switched off and on again goes to the back.
    for (Camera* c : EnabledCameras())
        if (c->Owner().CompareTag("MainCamera")) return c;
    return nullptr;
}

float Camera::Aspect() const {
    int w = Screen::Width(), h = Screen::Height();
    return h > 0 ? static_cast<float>(w) / static_cast<float>(h) : 1.f;
}

glm::mat4 Camera::ViewMatrix() const {
    const Transform& t = GetTransform();
    glm::vec3 eye = t.Position();
    return glm::lookAtLH(eye, eye + t.Forward(), t.Up());
}

glm::mat4 Camera::ProjectionMatrix() const {
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), Aspect(), nearClip, farClip);
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
    glm::vec4 view = ViewMatrix() * glm::vec4(world, 1.f);
    glm::vec4 clip = ProjectionMatrix() * view;
    // Here clip.w is the view depth, so a point level with the eye has no projection and gets the
    // centre instead of a division by zero.
    if (clip.w == 0.f) return {0.5f, 0.5f, view.z};
    glm::vec3 ndc = glm::vec3(clip) / clip.w;
    return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, view.z};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    glm::vec3 v = WorldToViewportPoint(world);
    return {v.x * static_cast<float>(Screen::Width()), v.y * static_cast<float>(Screen::Height()), v.z};
}

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& viewport) const {
    // A point at depth z along the view direction, through the viewport position.
    float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
    // With a 60 degree field of view tanHalf is about 0.577, so viewport y 1 at depth 10 gives y
    // 5.77.
    float x = (viewport.x * 2.f - 1.f) * tanHalf * Aspect() * viewport.z;
    float y = (viewport.y * 2.f - 1.f) * tanHalf * viewport.z;
    // Dividing by the scale first cancels the object's own, keeping depth in world units.
    return GetTransform().TransformPoint(glm::vec3(x, y, viewport.z) / GetTransform().LossyScale());
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
    return ViewportToWorldPoint({screen.x / static_cast<float>(Screen::Width()),
                                 screen.y / static_cast<float>(Screen::Height()), screen.z});
}

} // namespace Orvane::Platform
