#include "ui/ContentImage.h"

#include "platform/SceneReferences.h"
#include "platform/Transform.h"
#include "ui/Tween.h"

namespace Orvane {

void from_json(const Platform::Json& j, ContentImage& content) {
    Platform::Read(j, "image", content.image);
}

void ContentImage::OnEnable() {
    Tween::PunchScale(GetTransform(), glm::vec3(0.35f), 0.3f, 5, 0.4f);
}

void ContentImage::OnDisable() {
    Tween::Kill(Owner());
    GetTransform().SetLocalScale(glm::vec3(1.f));
}

} // namespace Orvane
