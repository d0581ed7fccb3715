/*
 * Ties names to component types and to templates, the builders that fill an empty object with
 * components. The from_json overloads copy named JSON fields into a component, through setters for
 * the colliders and straight into the fields for the others. RegisterGame registers the component
 * types first, then the few templates built here, and then calls the other registration functions,
 * one for each area of the game. Objects such as the joystick are put together inside their
 * template's function, which also connects their components to each other.
 */
#include "app/GameRegistry.h"

#include "app/AudioTemplates.h"
#include "app/BattleTemplates.h"
#include "app/BonusTemplates.h"
#include "app/HudTemplates.h"
#include "app/LookTemplates.h"
#include "app/MineTemplates.h"
#include "app/MiningTemplates.h"
#include "app/PortalTemplates.h"
#include "app/SaveTemplates.h"
#include "app/TutorialTemplates.h"

#include "analytics/AnalyticsSender.h"
#include "app/ProceduralSounds.h"
#include "core/Game.h"
#include "core/SequenceHost.h"
#include "persistence/LoadNextSceneWithDelay.h"
#include "platform/animation/Animator.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioClips.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshOutline.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/ComponentTypes.h"
#include "platform/scene/SceneEvent.h"
#include "platform/scene/Templates.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "player/Actor.h"
#include "player/Joy.h"
#include "player/StickPlacement.h"

namespace Orvane::Platform {
// Fields the JSON does not name are meant to keep the value the component already has, so data
// needs to list just what differs.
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
    // Without a "clip" key the source keeps the clip it has. A given name is looked up among the
    // sounds, and an unknown one stops with a DataError instead of leaving a silent source.
    if (auto clip = j.find("clip"); clip != j.end()) {
        source.clip = AudioClips::Find(clip->get<std::string>());
        if (!source.clip)
            throw DataError(fmt::format("clip: no sound named \"{}\"", clip->get<std::string>()));
    }
}
// Colliders keep their values behind setters (a change must reach the physics world), so the
// fields are read into the current values and set back.
void ReadCollider(const Json& j, Collider& collider) {
    glm::vec3 center = collider.Center();
    bool isTrigger = collider.IsTrigger();
    Read(j, "center", center);
    Read(j, "isTrigger", isTrigger);
    // Both setters run even when the JSON names neither field; they then write back the values
    // read from the collider above.
    collider.SetCenter(center);
    collider.SetTrigger(isTrigger);
}
// The shared fields go first, then the radius in the same way: {"radius": 0.6} changes the radius
// and leaves the centre and the trigger flag as they were.
void from_json(const Json& j, SphereCollider& sphere) {
    ReadCollider(j, sphere);
    float radius = sphere.Radius();
    Read(j, "radius", radius);
    sphere.SetRadius(radius);
}
// Radius, height and direction are each preloaded from the capsule, so a JSON that gives just one
// of them does not reset the other two.
void from_json(const Json& j, CapsuleCollider& capsule) {
    ReadCollider(j, capsule);
    float radius = capsule.Radius(), height = capsule.Height();
    int direction = capsule.GetDirection();
    Read(j, "radius", radius);
    Read(j, "height", height);
    Read(j, "direction", direction);
    capsule.SetRadius(radius);
    capsule.SetHeight(height);
    capsule.SetDirection(direction);
}
void from_json(const Json& j, BoxCollider& box) {
    ReadCollider(j, box);
    glm::vec3 size = box.Size();
    Read(j, "size", size);
    box.SetSize(size);
}
// These are public fields without setters, so they are read in place, unlike the collider values.
void from_json(const Json& j, Rigidbody& body) {
    Read(j, "isKinematic", body.isKinematic);
    Read(j, "useGravity", body.useGravity);
    Read(j, "constraints", body.constraints);
}
} // namespace Orvane::Platform

namespace Orvane {

// Stands in Orvane beside Actor, not in Platform with the overloads above, so that
// argument-dependent lookup finds it through the Actor argument.
void from_json(const Platform::Json& j, Actor& actor) {
    Platform::Read(j, "speed", actor.speed);
    Platform::Read(j, "rigid", actor.rigid);
    Platform::Read(j, "coll", actor.coll);
}

using namespace Platform;

void RegisterGame() {
    ProceduralSounds::Register();
    // The string is the key a type is registered under, separate from the C++ class name: renaming
    // a class must leave the string alone, or data that uses the old name no longer matches.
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
    ComponentTypes::Register<Animator>("Animator");
    ComponentTypes::Register<Canvas>("Canvas");
    ComponentTypes::Register<RectTransform>("RectTransform");
    ComponentTypes::Register<Image>("Image");
    ComponentTypes::Register<Text>("Text");
    ComponentTypes::Register<CanvasGroup>("CanvasGroup");
    ComponentTypes::Register<Button>("Button");
    ComponentTypes::Register<Toggle>("Toggle");
    ComponentTypes::Register<Joy>("Joy");
    ComponentTypes::Register<SphereCollider>("SphereCollider");
    ComponentTypes::Register<CapsuleCollider>("CapsuleCollider");
    ComponentTypes::Register<BoxCollider>("BoxCollider");
    ComponentTypes::Register<Rigidbody>("Rigidbody");
    ComponentTypes::Register<Actor>("Actor");
    ComponentTypes::RegisterPlain<Analytics::AnalyticsSender>("AnalyticsSender");

    // The template functions below capture nothing, so they can be kept and run long after
    // RegisterGame has returned.
    Templates::Register("Game", [](SceneObject& root) { root.AddComponent<Game>(); });
    // The listener sits on the camera's own object, so sound is heard from where the picture is
    // taken. The camera's fields stay at their defaults here.
    Templates::Register("MainCamera", [](SceneObject& root) {
        root.SetTag("MainCamera");
        root.AddComponent<Camera>();
        root.AddComponent<AudioListener>();
    });
    Templates::Register("AnalyticsSender",
                        [](SceneObject& root) { root.AddComponent<Analytics::AnalyticsSender>(); });
    Templates::Register("StartupLoader",
                        [](SceneObject& root) { root.AddComponent<LoadNextSceneWithDelay>(); });
    // The on-screen stick: a touch area at the bottom centre of its canvas, holding the ring and
    // the knob. The area is invisible but takes the pointer, so a drag may start beside the ring.
    Templates::Register("Joystick", [](SceneObject& root) {
        // References to components are held while more components are added to the same object,
        // here and in group below, so adding one must not move those already there.
        auto& area = root.AddComponent<RectTransform>();
        // Both anchors are the same point, so sizeDelta is the area's own size and does not
        // stretch with the canvas.
        area.anchorMin = area.anchorMax = {0.5f, 0.f};
        area.sizeDelta = {520.f, 520.f};
        area.SetAnchoredPosition({0.f, 280.f});
        root.AddComponent<Image>().color = Color::Clear();
        auto& group = root.AddComponent<CanvasGroup>();
        // Makes one child with a picture. The name serves both as the object's name and as its
        // sprite, so changing it changes the picture too. The child does not take the pointer,
        // which leaves the drag to the invisible area on the root.
        auto part = [&](const char* name, float size) -> RectTransform& {
            SceneObject& o = root.GetEngine().CreateObject(name, &root.GetTransform());
            auto& rect = o.AddComponent<RectTransform>();
            rect.sizeDelta = {size, size};
            auto& image = o.AddComponent<Image>();
            image.sprite = name;
            image.raycastTarget = false;
            return rect;
        };
        RectTransform& ring = part("JoyBackground", 256.f);
        RectTransform& knob = part("JoyKnob", 128.f);
        // Added once the ring, the knob and the group exist, since it is given pointers to them.
        // All three belong to this object or its children, so the whole stick has to be kept and
        // destroyed together.
        auto& joy = root.AddComponent<Joy>();
        joy.background = &ring;
        joy.movable = &knob;
        joy.canvasGroup = &group;
        root.AddComponent<StickPlacement>();
    });
    // The bonus templates do not need the explosion to be registered before them: the blast's
    // function asks for that template when it runs, and builds the blast without the effect if
    // there is none.
    RegisterMineTemplates();
    RegisterHudTemplates();
    RegisterSaveTemplates();
    RegisterAudioTemplates();
    RegisterLookTemplates();
    RegisterMiningTemplates();
    RegisterBattleTemplates();
    RegisterBonusTemplates();
    RegisterPortalTemplates();
    RegisterTutorialTemplates();
}

} // namespace Orvane
