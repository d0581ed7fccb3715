#pragma once

#include "economy/CurrencyConfig.h"
#include "platform/resources/Json.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace Orvane {

namespace Platform {
class MeshRenderer;
}

// One carried unit on the miner's back, as the carried-resources display shows it.
class BagEntity : public Platform::Component {
public:
    // The mesh and the material are both the renderer's; it defaults to the first one below.
    Platform::Ref<Platform::MeshRenderer> meshRenderer;

    void Set(const CurrencyConfig::CurrencyDefinition& definition);

protected:
    void OnCreate() override;
};

void from_json(const Platform::Json& j, BagEntity& entity);

} // namespace Orvane
