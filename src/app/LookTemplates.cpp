#include "app/LookTemplates.h"

#include "app/CharacterModels.h"

#include "platform/Audio.h"
#include "platform/Camera.h"
#include "platform/ComponentTypes.h"
#include "platform/Engine.h"
#include "platform/SceneObject.h"
#include "platform/Templates.h"
#include "player/CameraScript.h"
#include "player/CharacterPose.h"
#include "world/Marker.h"

namespace Orvane {

using namespace Platform;

void RegisterLookTemplates() {
    ComponentTypes::Register<CameraScript>("CameraScript");
    ComponentTypes::RegisterPlain<Marker>("Marker");
    ComponentTypes::RegisterPlain<CharacterPose>("CharacterPose");
    RegisterCharacterModels();

    // The rig's root stays put; the camera and the listener are its children, because the
    // listener follows the miner while the camera hangs behind it.
    Templates::Register("GameCamera", [](SceneObject& root) {
        auto& script = root.AddComponent<CameraScript>();
        SceneObject& cam = CreateObject("Main Camera", &root.GetTransform());
        cam.SetTag("MainCamera");
        script.cam = &cam.AddComponent<Camera>();
        SceneObject& listener = CreateObject("Listener", &root.GetTransform());
        listener.AddComponent<AudioListener>();
        script.listener = &listener;
    });
}

} // namespace Orvane
