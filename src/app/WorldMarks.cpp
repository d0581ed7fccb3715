/*
 * Puts the marks' shared outline on existing object trees and builds the "!" from two cubes.
 * MakeAttention hands back the outer object switched off, so the caller decides when it shows and
 * where it goes.
 */
#include "app/WorldMarks.h"

#include "platform/engine/Engine.h"
#include "platform/render/MeshRenderer.h"
#include "ui/Arrow.h"
#include "ui/HudClearance.h"

namespace Orvane::WorldMarks {

using namespace Platform;

void AddOutline(SceneObject& object) {
    // An object that has an outline already keeps it, so a second call on the same tree adds
    // nothing twice.
    if (object.GetComponent<MeshRenderer>() && !object.GetComponent<MeshOutline>())
        object.AddComponent<MeshOutline>().Apply(Outline);
    for (Transform* child : object.GetTransform().Children())
        AddOutline(child->Owner());
}

SceneObject& MakeAttention(SceneObject& parent, const glm::vec3& at) {
    Engine& engine = parent.GetEngine();
    SceneObject& mark = engine.CreateObject("Attention", &parent.GetTransform());
    mark.GetTransform().SetLocalPosition(at);
    // The bobbing runs one level down, so what keeps the mark clear of the HUD may move the mark.
    SceneObject& bob = engine.CreateObject("Bob", &mark.GetTransform());
    bob.AddComponent<Arrow>().offset = {0.f, 0.3f, 0.f};
    mark.AddComponent<HudClearance>().shown = &bob;
    auto part = [&](const char* name, const glm::vec3& position, const glm::vec3& size) {
        SceneObject& o = engine.CreateObject(name, &bob.GetTransform());
        o.GetTransform().SetLocalPosition(position);
        o.GetTransform().SetLocalScale(size);
        auto& renderer = o.AddComponent<MeshRenderer>();
        renderer.mesh = "BevelledCube";
        renderer.material = "Marker";
        renderer.castShadows = false;
        o.AddComponent<MeshOutline>().Apply(Outline);
    };
    // For a mesh one unit high, centred on its origin, the bar spans 0.025 to 0.575 and the dot
    // -0.28 to -0.08, which leaves a gap of about 0.1.
    part("Bar", {0.f, 0.3f, 0.f}, {0.2f, 0.55f, 0.2f});
    part("Dot", {0.f, -0.18f, 0.f}, glm::vec3(0.2f));
    mark.SetActive(false);
    return mark;
}

} // namespace Orvane::WorldMarks
