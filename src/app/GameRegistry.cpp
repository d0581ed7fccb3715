#include "app/GameRegistry.h"

#include "core/Game.h"
#include "core/LoadNextSceneWithDelay.h"
#include "core/SequenceHost.h"
#include "platform/Audio.h"
#include "platform/Camera.h"
#include "platform/Collider.h"
#include "platform/ComponentTypes.h"
#include "platform/Rigidbody.h"
#include "platform/SceneEvent.h"
#include "platform/Templates.h"
#include "player/Actor.h"

namespace Orvane::Platform {
void from_json(const Json& j, Camera& camera) {
    Read(j, "fieldOfView", camera.fieldOfView);
    Read(j, "nearClip", camera.nearClip);
    Read(j, "farClip", camera.farClip);
}
void from_json(const Json& j, AudioSource& source) {
    Read(j, "volume", source.volume);
    Read(j, "pitch", source.pitch);
    Read(j, "spatialBlend", source.spatialBlend);
    Read(j, "loop", source.loop);
    Read(j, "playOnEnable", source.playOnEnable);
    Read(j, "outputGroup", source.outputGroup);
}
// Colliders keep their values behind setters (a change must reach the physics world), so the
// fields are read into the current values and set back.
void ReadCollider(const Json& j, Collider& collider) {
    glm::vec3 center = collider.Center();
    bool isTrigger = collider.IsTrigger();
    Read(j, "center", center);
    Read(j, "isTrigger", isTrigger);
    collider.SetCenter(center);
    collider.SetTrigger(isTrigger);
}
void from_json(const Json& j, SphereCollider& sphere) {
    ReadCollider(j, sphere);
    float radius = sphere.Radius();
    Read(j, "radius", radius);
    sphere.SetRadius(radius);
}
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
void from_json(const Json& j, Rigidbody& body) {
    Read(j, "isKinematic", body.isKinematic);
    Read(j, "useGravity", body.useGravity);
    Read(j, "constraints", body.constraints);
}
} // namespace Orvane::Platform

namespace Orvane {

void from_json(const Platform::Json& j, Actor& actor) {
    Platform::Read(j, "speed", actor.speed);
    Platform::Read(j, "rigid", actor.rigid);
    Platform::Read(j, "coll", actor.coll);
}

using namespace Platform;

void RegisterGame() {
    ComponentTypes::Register<Camera>("Camera");
    ComponentTypes::Register<AudioSource>("AudioSource");
    ComponentTypes::RegisterPlain<AudioListener>("AudioListener");
    ComponentTypes::Register<Game>("Game");
    ComponentTypes::RegisterPlain<SequenceHost>("SequenceHost");
    ComponentTypes::Register<LoadNextSceneWithDelay>("LoadNextSceneWithDelay");
    ComponentTypes::Register<SphereCollider>("SphereCollider");
    ComponentTypes::Register<CapsuleCollider>("CapsuleCollider");
    ComponentTypes::Register<BoxCollider>("BoxCollider");
    ComponentTypes::Register<Rigidbody>("Rigidbody");
    ComponentTypes::Register<Actor>("Actor");

    Templates::Register("Game", [](SceneObject& root) { root.AddComponent<Game>(); });
    Templates::Register("MainCamera", [](SceneObject& root) {
        root.SetTag("MainCamera");
        root.AddComponent<Camera>();
        root.AddComponent<AudioListener>();
    });
    Templates::Register("StartupLoader", [](SceneObject& root) { root.AddComponent<LoadNextSceneWithDelay>(); });
}

} // namespace Orvane
