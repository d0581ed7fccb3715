#pragma once

#include "platform/render/MeshOutline.h"
#include "platform/scene/SceneObject.h"

#include <glm/vec3.hpp>

namespace Orvane::WorldMarks {

// Round every mark in the world (the tutorial's arrows, the "!" over an affordable offer, the signs
// in the rock, the battle's spot): the pale frost floor gives the marks' gold little contrast, the
// dark ember floor gives this outline little, and one of the two stands out on every floor.
inline constexpr Platform::MeshOutline::Settings Outline{
    Platform::MeshOutline::Mode::OutlineVisible, {0.05f, 0.03f, 0.02f, 1.f}, 3.f};

// Gives the object and every part of it with a mesh the marks' outline.
void AddOutline(Platform::SceneObject& object);

// An upright "!" of two gold blocks, outlined and bobbing over what it stands on: a thing of the
// world, unlike the HUD's flat buttons. Made inactive, at `at` in the parent.
Platform::SceneObject& MakeAttention(Platform::SceneObject& parent, const glm::vec3& at);

} // namespace Orvane::WorldMarks
