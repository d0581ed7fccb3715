#include "ui/Arrow.h"

#include "platform/Transform.h"
#include "ui/Tween.h"

namespace Orvane {

void from_json(const Platform::Json& j, Arrow& arrow) {
    Platform::Read(j, "offset", arrow.offset);
    Platform::Read(j, "time", arrow.time);
}

void Arrow::OnStart() {
    Tween::MoveYoyoForever(GetTransform(), GetTransform().LocalPosition() + offset, time);
}

} // namespace Orvane
