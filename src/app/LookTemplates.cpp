#include "app/LookTemplates.h"

#include "app/CharacterModels.h"
#include "app/LookMaterials.h"
#include "audio/AudioSpaceListener.h"

#include "platform/Audio.h"
#include "platform/Camera.h"
#include "platform/ComponentTypes.h"
#include "platform/Engine.h"
#include "platform/SceneObject.h"
#include "platform/Templates.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "player/CameraScript.h"
#include "player/CharacterPose.h"
#include "world/Fog.h"
#include "world/Grid.h"
#include "world/Marker.h"

namespace Orvane {

using namespace Platform;

void RegisterLookTemplates() {
    ComponentTypes::Register<CameraScript>("CameraScript");
    ComponentTypes::RegisterPlain<Marker>("Marker");
    ComponentTypes::RegisterPlain<CharacterPose>("CharacterPose");
    ComponentTypes::Register<Fog>("Fog");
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
        root.AddComponent<Fog>().fogRenderer = &renderer;
    });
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
