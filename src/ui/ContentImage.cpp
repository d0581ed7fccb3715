/*
 * Plays a scale punch on enable; on disable it ends the object's tweens and restores scale 1, so
 * an interrupted punch leaves no odd size behind.
 */
#include "ui/ContentImage.h"

#include "platform/animation/Tween.h"
#include "platform/scene/SceneReferences.h"
#include "platform/scene/Transform.h"

namespace Orvane {

void from_json(const Platform::Json& j, ContentImage& content) {
    Platform::Read(j, "image", content.image);
}

void ContentImage::OnEnable() {
    Platform::Tween::PunchScale(GetTransform(), glm::vec3(0.35f), 0.3f, 5, 0.4f);
}

void ContentImage::OnDisable() {
    Platform::Tween::Kill(Owner());
    GetTransform().SetLocalScale(glm::vec3(1.f));
}

} // namespace Orvane
