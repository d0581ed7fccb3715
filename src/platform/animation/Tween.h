#pragma once

#include "platform/scene/Object.h"

#include <functional>
#include <glm/vec3.hpp>

namespace Orvane::Platform {

class Graphic;
class RectTransform;
class Transform;

// The small tweens of the interface: punch-scale, a move of the anchored X, the alpha of a
// graphic and a move that goes back and forth for ever. They run in the engine's animation phase
// on scaled time and die with their target. A new tween of one kind on a target replaces the
// running one of that kind, so two punches never fight over a scale.
class Tween {
public:
    enum class Kind { Scale, AnchorX, Alpha, Position };

    // The scale swings around its value at the start by up to `punch`, `vibrato` times over
    // `duration`, and ends where it began. Elasticity 0 swings only outwards; 1 swings back as far.
    static void PunchScale(Transform& target, const glm::vec3& punch, float duration, int vibrato,
                           float elasticity, std::function<void()> onComplete = {});
    static void AnchorPosX(RectTransform& target, float to, float duration);
    static void Fade(Graphic& target, float to, float duration);
    // There to `to` (local position) and back in `duration` each way, again and again.
    static void MoveYoyoForever(Transform& target, const glm::vec3& to, float duration);

    static void Kill(const Object& target);
    static bool Running(const Object& target);
    // The offset a punch adds at time fraction t (0..1) of its run, per unit of punch.
    static float PunchCurve(float t, int vibrato, float elasticity);
    // The library's easing of moves and fades: fast at first, slowing to the end.
    static float OutQuad(float t) { return 1.f - (1.f - t) * (1.f - t); }
};

} // namespace Orvane::Platform
