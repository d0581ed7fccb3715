#pragma once

#include "platform/resources/Json.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/ui/Image.h"

namespace Orvane {

// Punches its object when it appears, so new content catches the eye.
class ContentImage : public Platform::Component {
public:
    Platform::Ref<Platform::Image> image;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

void from_json(const Platform::Json& j, ContentImage& content);

} // namespace Orvane
