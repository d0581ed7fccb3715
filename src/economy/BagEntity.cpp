/*
 * Puts a currency's mesh and material on a renderer found below the owner. Set repeats the lookup
 * of OnCreate, so it does not depend on OnCreate having run, and changes nothing when no renderer
 * is found.
 */
#include "economy/BagEntity.h"

#include "platform/render/MeshRenderer.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/SceneReferences.h"

namespace Orvane {

using namespace Platform;

void BagEntity::OnCreate() {
    if (!meshRenderer) meshRenderer = Owner().GetComponentInChildren<MeshRenderer>(true);
}

void BagEntity::Set(const CurrencyConfig::CurrencyDefinition& definition) {
    if (!meshRenderer) meshRenderer = Owner().GetComponentInChildren<MeshRenderer>(true);
    if (!meshRenderer) return;
    meshRenderer->mesh = definition.mesh;
    meshRenderer->material = definition.material;
}

void from_json(const Json& j, BagEntity& entity) {
    Read(j, "meshRenderer", entity.meshRenderer);
}

} // namespace Orvane
