/*
 * Each frame this turns the animator's state name and play position into a target pose, eases the
 * shown pose towards it and writes the result to the bones as offsets from their rest. OnStart
 * must have found the bones and recorded their rest first, because Apply builds on those records.
 * The pose functions depend on the phase alone, so what is remembered between frames sits in
 * state, from, shown and blend.
 */
#include "player/CharacterPose.h"

#include "platform/base/Math.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"

#include <cmath>
#include <string>

namespace Orvane {

using namespace Platform;

namespace {

// Indexes angles, bones and rest alike, so the order has to match Bones in the header; a swapped
// pair would bend the wrong limb.
enum BoneIndex {
    Hips,
    Chest,
    Head,
    LeftUpperArm,
    LeftLowerArm,
    RightUpperArm,
    RightLowerArm,
    LeftUpperLeg,
    LeftLowerLeg,
    RightUpperLeg,
    RightLowerLeg
};

// Piecewise-smooth curve through (phase, value) keys, phases ascending from 0 to 1.
template <size_t N> float Keyed(const std::array<glm::vec2, N>& keys, float p) {
    // The first key at or beyond p closes the segment. For the arm in Mine at p = 0.2 that is the
    // key at 0.4, so t is 0.5 and the result is -50 + (-118 * 0.5) = -109. The easing flattens the
    // curve at every key, so the speed has no jump there.
    for (size_t i = 1; i < N; ++i)
        if (p <= keys[i].x) {
            float t = (p - keys[i - 1].x) / (keys[i].x - keys[i - 1].x);
            t = t * t * (3.f - 2.f * t);
            return keys[i - 1].y + (keys[i].y - keys[i - 1].y) * t;
        }
    return keys[N - 1].y;
}

// Positive x turns a hanging limb backwards, negative x forwards (and up).
CharacterPose::Pose Walk(float p) {
    CharacterPose::Pose pose;
    float s = std::sin(2.f * Mathf::Pi * p);
    float c = std::cos(2.f * Mathf::Pi * p);
    // The right foot is furthest forward at a quarter of the cycle, the left at three quarters,
    // where the clip's footstep events sit.
    pose.angles[RightUpperLeg].x = -32.f * s;
    pose.angles[LeftUpperLeg].x = 32.f * s;
    // Each knee bends while its leg swings forward.
    pose.angles[RightLowerLeg].x = 40.f * std::max(0.f, -c);
    pose.angles[LeftLowerLeg].x = 40.f * std::max(0.f, c);
    // Each arm swings against the leg on its own side.
    pose.angles[RightUpperArm].x = 26.f * s;
    pose.angles[LeftUpperArm].x = -26.f * s;
    pose.angles[RightLowerArm].x = -20.f;
    pose.angles[LeftLowerArm].x = -20.f;
    pose.angles[Chest] = {6.f, 6.f * s, 0.f};
    pose.angles[Hips].y = -5.f * s;
    // The hips are highest as the legs pass each other, at 0 and 0.5, and lowest at full stride,
    // which gives two rises per cycle.
    pose.lift = 0.035f * std::abs(c);
    return pose;
}

// Both hands on the handle: wind up over the head, strike down at 0.55 of the clip (the hit
// event), recover.
CharacterPose::Pose Mine(float p) {
    static constexpr std::array<glm::vec2, 5> arm{
        {{0.f, -50.f}, {0.4f, -168.f}, {0.55f, -38.f}, {0.72f, -32.f}, {1.f, -50.f}}};
    static constexpr std::array<glm::vec2, 5> elbow{
        {{0.f, -20.f}, {0.4f, -40.f}, {0.55f, -4.f}, {0.72f, -10.f}, {1.f, -20.f}}};
    static constexpr std::array<glm::vec2, 5> lean{
        {{0.f, 4.f}, {0.4f, -10.f}, {0.55f, 22.f}, {0.72f, 18.f}, {1.f, 4.f}}};
    CharacterPose::Pose pose;
    float a = Keyed(arm, p), e = Keyed(elbow, p), l = Keyed(lean, p);
    pose.angles[RightUpperArm] = {a, 0.f, -8.f};
    pose.angles[RightLowerArm].x = e;
    pose.angles[LeftUpperArm] = {a + 12.f, 0.f, 18.f};
    pose.angles[LeftLowerArm].x = e - 10.f;
    pose.angles[Chest].x = l;
    pose.angles[Head].x = -0.5f * l;
    pose.angles[RightUpperLeg].x = -14.f;
    pose.angles[LeftUpperLeg].x = 10.f;
    pose.angles[RightLowerLeg].x = 12.f;
    // Only a forward lean lowers the hips, down to -0.02 at the full 22 degrees; the backward lean
    // of the wind-up leaves them level.
    pose.lift = -0.02f * std::max(0.f, l) / 22.f;
    return pose;
}

CharacterPose::Pose Idle(float p) {
    CharacterPose::Pose pose;
    float s = std::sin(2.f * Mathf::Pi * p);
    pose.angles[Chest].x = 2.f * s;
    pose.angles[Head].x = -1.5f * s;
    pose.angles[LeftUpperArm].z = 6.f;
    pose.angles[RightUpperArm] = {-18.f, 0.f, -6.f};
    pose.angles[RightLowerArm].x = -35.f;
    pose.angles[LeftLowerArm].x = -8.f;
    pose.lift = 0.01f * s;
    return pose;
}

// From a crouch back to standing.
CharacterPose::Pose GetUp(float p) {
    // k is the share of the crouch still left. At 0 the pose equals Idle(0), so the idle motion
    // can take over without a jump.
    float k = 1.f - Mathf::Clamp01(p);
    CharacterPose::Pose pose = Idle(0.f);
    pose.angles[Chest].x = 35.f * k;
    pose.angles[LeftUpperLeg].x = pose.angles[RightUpperLeg].x = -60.f * k;
    pose.angles[LeftLowerLeg].x = pose.angles[RightLowerLeg].x = 90.f * k;
    pose.lift = -0.25f * k;
    return pose;
}

} // namespace

CharacterPose::Pose CharacterPose::PoseOf(std::string_view state, float phase) {
    // Keeps the fraction of the loop, so 2.3 plays as 0.3. GetUp clamps the raw phase instead,
    // since wrapping 1 to 0 would drop the character back into its crouch.
    float p = phase - std::floor(phase);
    if (state == "Walk") return Walk(p);
    if (state == "Mine") return Mine(p);
    if (state == "GetUp") return GetUp(Mathf::Clamp01(phase));
    return Idle(p);
}

void CharacterPose::OnStart() {
    if (!animator) animator = GetComponent<Animator>();
    if (!animator) return;
    for (size_t i = 0; i < Bones.size(); ++i) {
        bones[i] = animator->GetBoneTransform(Bones[i]);
        if (bones[i]) rest[i] = bones[i]->LocalRotation();
    }
    if (bones[Hips]) hipsRest = bones[Hips]->LocalPosition();
}

void CharacterPose::OnUpdate() {
    if (!animator || !animator->Controller()) return;
    const std::string& now = animator->CurrentStateName();
    if (now != state) {
        state = now;
        // Starting from the shown pose, not from the old state's target, keeps a change in
        // mid-blend from jumping.
        from = shown;
        blend = 0.f;
    }
    Pose target = PoseOf(state, animator->NormalizedTime());
    blend = std::min(1.f, blend + Time::DeltaTime() / BlendTime);
    float w = blend * blend * (3.f - 2.f * blend);
    for (size_t i = 0; i < Bones.size(); ++i)
        for (int k = 0; k < 3; ++k)
            shown.angles[i][k] = from.angles[i][k] + (target.angles[i][k] - from.angles[i][k]) * w;
    shown.lift = from.lift + (target.lift - from.lift) * w;
    Apply(shown);
}

void CharacterPose::Apply(const Pose& pose) {
    // The offset is multiplied onto the recorded rest, never onto the current rotation, so nothing
    // accumulates from frame to frame. The hips' lift works the same way.
    for (size_t i = 0; i < Bones.size(); ++i)
        if (bones[i]) bones[i]->SetLocalRotation(rest[i] * Rotation::FromEuler(pose.angles[i]));
    if (bones[Hips]) bones[Hips]->SetLocalPosition(hipsRest + glm::vec3(0.f, pose.lift, 0.f));
}

} // namespace Orvane
