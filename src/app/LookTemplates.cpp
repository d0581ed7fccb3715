#include "app/LookTemplates.h"
#include "app/WorldMarks.h"

#include "app/CharacterModels.h"
#include "app/LookMaterials.h"
#include "audio/AudioSpaceListener.h"

#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/audio/Audio.h"
#include "platform/base/Log.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/resources/Resources.h"
#include "platform/scene/ComponentTypes.h"
#include "platform/scene/SceneEvent.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Templates.h"
#include "player/BlinkEffect.h"
#include "player/CameraScript.h"
#include "player/CharacterPose.h"
#include "player/SpeedTrack.h"
#include "player/SpeedTrackBelt.h"
#include "world/Fog.h"
#include "world/Grid.h"
#include "world/Marker.h"

namespace Orvane {

using namespace Platform;

namespace {

// Five cells long and one wide, pointing along +z; the miner is faster on it either way.
void MakeSpeedTrack(SceneObject& root) {
    constexpr float length = 5.f * Grid::CellSize;
    constexpr int arrowCount = 5;
    auto& zone = root.AddComponent<BoxCollider>();
    zone.SetTrigger(true);
    zone.SetSize({Grid::CellSize * 0.8f, 1.f, length});
    zone.SetCenter({0.f, 0.5f, 0.f});
    auto& animator = root.AddComponent<Animator>();
    if (auto controller = Resources::Load<AnimatorController>("SpeedTrackAnimator"))
        animator.SetController(controller);
    else
        Log::Error("The speed track has no animation controller \"SpeedTrackAnimator\"");
    root.AddComponent<SpeedTrack>().animator = &animator;

    auto part = [](Transform& parent, const char* material, glm::vec3 at, glm::vec3 scale, float yaw) {
        SceneObject& o = CreateObject("Visual", &parent);
        o.GetTransform().SetLocalPosition(at);
        o.GetTransform().SetLocalEulerAngles({0.f, yaw, 0.f});
        o.GetTransform().SetLocalScale(scale);
        auto& r = o.AddComponent<MeshRenderer>();
        r.mesh = "Cube";
        r.material = material;
        r.castShadows = false;
    };
    Transform& t = root.GetTransform();
    part(t, "SpeedTrack", {0.f, 0.02f, 0.f}, {Grid::CellSize * 0.8f, 0.04f, length}, 0.f);
    for (float x : {-0.5f, 0.5f})
        part(t, "SpeedTrack.Rail", {x * Grid::CellSize * 0.8f, 0.035f, 0.f}, {0.06f, 0.07f, length}, 0.f);
    auto& belt = root.AddComponent<SpeedTrackBelt>();
    belt.animator = &animator;
    belt.length = length;
    for (int i = 0; i < arrowCount; ++i) {
        // A chevron pointing along +z, from two bars.
        SceneObject& arrow = CreateObject("Arrow", &t);
        arrow.GetTransform().SetLocalPosition({0.f, 0.05f, 0.f});
        for (float side : {-1.f, 1.f})
            part(arrow.GetTransform(), "SpeedTrack.Arrow", {side * 0.16f, 0.f, -0.12f}, {0.08f, 0.02f, 0.44f},
                 -side * 45.f);
        belt.arrows.emplace_back(arrow);
    }
}

} // namespace

void RegisterLookTemplates() {
    ComponentTypes::Register<CameraScript>("CameraScript");
    ComponentTypes::RegisterPlain<Marker>("Marker");
    ComponentTypes::RegisterPlain<CharacterPose>("CharacterPose");
    ComponentTypes::Register<Fog>("Fog");
    ComponentTypes::Register<BlinkEffect>("BlinkEffect");
    ComponentTypes::Register<SpeedTrack>("SpeedTrack");
    ComponentTypes::RegisterPlain<SpeedTrackBelt>("SpeedTrackBelt");
    SceneCalls::Register<ParticleSystem>(
        "Emit", [](ParticleSystem& p, const Json& count) { p.Emit(count.get<int>()); });
    SceneCalls::Register<BlinkEffect>("Blink", [](BlinkEffect& b, const Json&) { b.Blink(); });
    RegisterLookMaterials();
    RegisterCharacterModels();

    // The fog plane covers the texture's 128 cells a side; pixel 64 lies over cell 0, so the
    // plane's centre sits half a cell below it on both axes. The level sets its height.
    Templates::Register("Fog", [](SceneObject& root) {
        SceneObject& plane = CreateObject("FogPlane", &root.GetTransform());
        constexpr float side = Fog::TextureSize * Grid::CellSize;
        plane.GetTransform().SetLocalPosition({-Grid::CellSize / 2.f, 0.f, -Grid::CellSize / 2.f});
        // The built-in plane is 10 units a side.
        plane.GetTransform().SetLocalScale({side / 10.f, 1.f, side / 10.f});
        auto& renderer = plane.AddComponent<MeshRenderer>();
        renderer.mesh = "Plane";
        renderer.material = "Fog";
        renderer.castShadows = false;
        // The rock under the unexplored fog is never seen, so it is not drawn.
        renderer.occluder = true;
        root.AddComponent<Fog>().fogRenderer = &renderer;
    });
    Templates::Register("SpeedTrack", MakeSpeedTrack);
    // Late-afternoon light from over the camera's left shoulder, so block sides read apart.
    Templates::Register("Sun", [](SceneObject& root) {
        root.GetTransform().SetLocalEulerAngles({58.f, 28.f, 0.f});
        root.AddComponent<Light>();
    });
    // A hint in the rock: a glowing sign post that shows until the miner digs close.
    Templates::Register("Marker", [](SceneObject& root) {
        root.AddComponent<Marker>();
        SceneObject& sign = CreateObject("Sign", &root.GetTransform());
        sign.GetTransform().SetLocalPosition({0.f, 2.6f, 0.f});
        sign.GetTransform().SetLocalScale({0.35f, 0.35f, 0.35f});
        auto& renderer = sign.AddComponent<MeshRenderer>();
        renderer.mesh = "Sphere";
        renderer.material = "Marker";
        renderer.castShadows = false;
        WorldMarks::AddOutline(sign);
    });

    // The rig's root stays put; the camera and the listener are its children, because the
    // listener follows the miner while the camera hangs behind it.
    Templates::Register("GameCamera", [](SceneObject& root) {
        auto& script = root.AddComponent<CameraScript>();
        SceneObject& cam = CreateObject("Main Camera", &root.GetTransform());
        cam.SetTag("MainCamera");
        // Where the mining rig puts it over the level's start, for the frames before it follows.
        cam.GetTransform().SetLocalPosition({0.f, 11.f, -7.5f});
        cam.GetTransform().SetLocalEulerAngles({55.f, 0.f, 0.f});
        script.cam = &cam.AddComponent<Camera>();
        SceneObject& listener = CreateObject("Listener", &root.GetTransform());
        listener.AddComponent<AudioListener>();
        listener.AddComponent<AudioSpaceListener>();
        script.listener = &listener;
    });
}

} // namespace Orvane
