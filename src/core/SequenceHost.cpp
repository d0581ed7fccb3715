/*
 * Hands out one shared host: the remembered one, else one found among the existing objects, else a
 * new object kept across scene loads.
 */
#include "core/SequenceHost.h"

#include "platform/engine/World.h"

namespace Orvane {

using namespace Platform;

Ref<SequenceHost> SequenceHost::instance;

SequenceHost& SequenceHost::Instance() {
    if (!instance) instance = FindObjectOfType<SequenceHost>();
    if (!instance) {
        SceneObject& object = CreateObject("SequenceHost");
        instance = &object.AddComponent<SequenceHost>();
        KeepAcrossScenes(object);
    }
    return *instance;
}

} // namespace Orvane
