#pragma once

#include "platform/resources/Json.h"
#include "platform/scene/Object.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Orvane {

// One amount slot of a pop-up: the object shown or hidden, and its text and icon if it has them.
struct CurrencyEntry {
    Platform::Ref<Platform::SceneObject> holder;
    Platform::Ref<Platform::Text> amount;
    Platform::Ref<Platform::Image> icon;
};

void from_json(const Platform::Json& j, CurrencyEntry& entry);

} // namespace Orvane
