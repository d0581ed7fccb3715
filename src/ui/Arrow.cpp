/*
 * Reads the bob's reach and pace, and starts one endless tween when the component starts.
 */
#include "ui/Arrow.h"

#include "platform/animation/Tween.h"
#include "platform/scene/Transform.h"

namespace Orvane {

void from_json(const Platform::Json& j, Arrow& arrow) {
    Platform::Read(j, "offset", arrow.offset);
    Platform::Read(j, "time", arrow.time);
}

void Arrow::OnStart() {
    // The end is fixed here: local height 1 with offset 0.5 bobs between 1 and 1.5.
    Platform::Tween::MoveYoyoForever(GetTransform(), GetTransform().LocalPosition() + offset, time);
}

} // namespace Orvane
