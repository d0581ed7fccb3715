#pragma once

#include "core/Currency.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

#include <cstdint>
#include <glm/vec3.hpp>
#include <string_view>

namespace Orvane {

namespace Platform {
class Image;
class Text;
} // namespace Platform

// A "+3" with the currency's icon that rises from where a hit or a kill gave something and fades
// out: a label of the HUD that follows its point in the world. Made by the hundred, so it comes
// from the engine's pool and goes back when it has faded.
class WorldGain : public Platform::Component {
public:
    static constexpr std::string_view Template = "HUD/WorldGain";
    // Seconds it shows; world units it rises meanwhile.
    static constexpr float Time = 1.f, Rise = 1.6f;
    // Another gain of the same currency this close to a rising one adds to its figure.
    static constexpr float JoinDistance = 0.9f;

    Platform::Ref<Platform::Text> label;
    Platform::Ref<Platform::Image> icon;

    Currency GainCurrency() const { return currency; }
    int32_t Amount() const { return amount; }
    const glm::vec3& From() const { return from; }
    float Age() const { return age; }

    void Show(const glm::vec3& at, Currency currency, int32_t amount);
    // Adds to the figure and rises again from the start.
    void Add(int32_t more);

protected:
    void OnAfterUpdate() override;

private:
    void Place();

    glm::vec3 from{0.f};
    Currency currency = Currency::None;
    int32_t amount = 0;
    float age = 0.f;
};

} // namespace Orvane
