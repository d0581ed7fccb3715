#pragma once

#include "core/BonusData.h"
#include "core/BonusType.h"
#include "core/ResourceProperty.h"
#include "platform/base/Math.h"
#include "platform/resources/Json.h"

#include <memory>
#include <string>
#include <vector>

namespace Orvane {

// The bonus catalogue: per bonus type, in type order, its names, its look on the HUD, the
// template placed in the world and its duration and value.
class BonusConfig {
public:
    class BonusDefinition {
    public:
        std::string name;
        std::string shortName;
        // Sprite name of the HUD icon.
        std::string icon;
        Platform::Color uiColor = Platform::Color::White();
        // The template copied into the world for this bonus.
        std::string prefab;
        BonusData bonusData;

        const std::string& Name() const { return name; }
        const std::string& ShortName() const { return shortName; }
        const std::string& Icon() const { return icon; }
        const Platform::Color& UIColor() const { return uiColor; }
        const std::string& Prefab() const { return prefab; }
        const BonusData& GetBonusData() const { return bonusData; }
    };

    static constexpr const char* ResourceName = "BonusConfig";

    std::vector<BonusDefinition> bonusDefinitions;

    // The definition of one of the six types; none for any other value or a shorter table.
    const BonusDefinition* GetBonus(BonusType type) const { return GetBonus(static_cast<int>(type)); }
    const BonusDefinition* GetBonus(int index) const;
    int BonusCount() const { return static_cast<int>(bonusDefinitions.size()); }

    static ResourceProperty<BonusConfig> instance;
    static std::shared_ptr<BonusConfig> Instance() { return instance.Value(); }
};

// Bonus types in data files: a name ("Magnet") or its number (1).
void from_json(const Platform::Json& j, BonusType& type);
// Templates must be registered; an empty name stands for none.
void from_json(const Platform::Json& j, BonusConfig::BonusDefinition& definition);
void from_json(const Platform::Json& j, BonusConfig& config);

} // namespace Orvane
