/*
 * Loads the bonus catalogue and looks definitions up by position: a type's number is its row in
 * the table, so the rows must follow the enum's order. Bad types and unknown templates throw while
 * the data is read, whereas a lookup outside the table returns null.
 */
#include "bonuses/BonusConfig.h"

#include "platform/scene/Templates.h"

#include <fmt/format.h>
#include <iterator>
#include <string_view>

namespace Orvane {

using namespace Platform;

ResourceProperty<BonusConfig> BonusConfig::instance{BonusConfig::ResourceName};

const BonusConfig::BonusDefinition* BonusConfig::GetBonus(int index) const {
    if (index < static_cast<int>(BonusType::Bomb) || index > static_cast<int>(BonusType::Shield))
        return nullptr;
    // The table may be shorter than the enum: with four rows, Dexterity (4) passes the first check
    // and still yields null.
    if (index >= BonusCount()) return nullptr;
    // Points into the table, so callers keep the config alive while they use it.
    return &bonusDefinitions[static_cast<size_t>(index)];
}

void from_json(const Json& j, BonusType& type) {
    // The position in this list is the enum value, so "Speed" at position 3 becomes
    // BonusType::Speed; keep both in the same order.
    static constexpr std::string_view names[] = {"Bomb",  "Magnet",    "Strength",
                                                 "Speed", "Dexterity", "Shield"};
    if (j.is_string()) {
        const auto& name = j.get_ref<const std::string&>();
        for (size_t i = 0; i < std::size(names); ++i)
            if (names[i] == name) {
                type = static_cast<BonusType>(i);
                return;
            }
        throw Json::type_error::create(302, "unknown bonus type \"" + name + "\"", &j);
    }
    const int number = j.get<int>();
    if (number < 0 || number >= static_cast<int>(std::size(names)))
        throw Json::type_error::create(302, "not a bonus type: " + j.dump(), &j);
    type = static_cast<BonusType>(number);
}

void from_json(const Json& j, BonusConfig::BonusDefinition& definition) {
    Read(j, "name", definition.name);
    Read(j, "shortName", definition.shortName);
    Read(j, "icon", definition.icon);
    Read(j, "uiColor", definition.uiColor);
    Read(j, "prefab", definition.prefab);
    if (!definition.prefab.empty() && !Templates::Has(definition.prefab))
        throw Json::type_error::create(302, fmt::format("prefab: unknown template \"{}\"", definition.prefab),
                                       &j);
    Read(j, "bonusData", definition.bonusData);
}

void from_json(const Json& j, BonusConfig& config) {
    Read(j, "bonusDefinitions", config.bonusDefinitions);
}

} // namespace Orvane
