#include "app/GameRegistry.h"

#include "app/ProceduralSounds.h"

#include "core/Game.h"
#include "core/LoadNextSceneWithDelay.h"
#include "core/SequenceHost.h"
#include "platform/Audio.h"
#include "platform/Camera.h"
#include "platform/ComponentTypes.h"
#include "platform/SceneEvent.h"
#include "platform/Templates.h"
#include "platform/audio/AudioClips.h"
#include "platform/render/Light.h"
#include "platform/render/MeshOutline.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace Orvane::Platform {
void from_json(const Json& j, Camera& camera) {
    Read(j, "fieldOfView", camera.fieldOfView);
    Read(j, "nearClip", camera.nearClip);
    Read(j, "farClip", camera.farClip);
    Read(j, "backgroundColor", camera.backgroundColor);
}
void from_json(const Json& j, AudioSource& source) {
    Read(j, "volume", source.volume);
    Read(j, "pitch", source.pitch);
    Read(j, "spatialBlend", source.spatialBlend);
    Read(j, "loop", source.loop);
    Read(j, "playOnEnable", source.playOnEnable);
    Read(j, "outputGroup", source.outputGroup);
    if (auto clip = j.find("clip"); clip != j.end()) {
        source.clip = AudioClips::Find(clip->get<std::string>());
        if (!source.clip) throw DataError(fmt::format("clip: no sound named \"{}\"", clip->get<std::string>()));
    }
}
} // namespace Orvane::Platform

namespace Orvane {

using namespace Platform;

void RegisterGame() {
    ProceduralSounds::Register();
    ComponentTypes::Register<Camera>("Camera");
    ComponentTypes::Register<AudioSource>("AudioSource");
    ComponentTypes::RegisterPlain<AudioListener>("AudioListener");
    ComponentTypes::Register<MeshRenderer>("MeshRenderer");
    ComponentTypes::Register<Light>("Light");
    ComponentTypes::Register<MeshOutline>("MeshOutline");
    ComponentTypes::Register<ParticleSystem>("ParticleSystem");
    ComponentTypes::Register<Game>("Game");
    ComponentTypes::RegisterPlain<SequenceHost>("SequenceHost");
    ComponentTypes::Register<LoadNextSceneWithDelay>("LoadNextSceneWithDelay");
    ComponentTypes::Register<Canvas>("Canvas");
    ComponentTypes::Register<RectTransform>("RectTransform");
    ComponentTypes::Register<Image>("Image");
    ComponentTypes::Register<Text>("Text");
    ComponentTypes::Register<CanvasGroup>("CanvasGroup");
    ComponentTypes::Register<Button>("Button");
    ComponentTypes::Register<Toggle>("Toggle");

    Templates::Register("Game", [](SceneObject& root) { root.AddComponent<Game>(); });
    Templates::Register("MainCamera", [](SceneObject& root) {
        root.SetTag("MainCamera");
        root.AddComponent<Camera>();
        root.AddComponent<AudioListener>();
    });
    Templates::Register("StartupLoader",
                        [](SceneObject& root) { root.AddComponent<LoadNextSceneWithDelay>(); });
}

} // namespace Orvane
