/*
 * Ties each save record to its .NET type name and its members, as compile-time tables that generic
 * code can walk without knowing the record. The primary RecordLayout template has no definition,
 * so a type satisfies the Record concept only through a specialisation such as these. Each entry
 * pairs a stored name with a member pointer or an accessor pair, and its Get and Set move one
 * value out of or into an object. Nothing here runs or holds state.
 */
#pragma once

#include "persistence/ProgressFile.h"
#include "persistence/SettingsFile.h"
#include "persistence/nrbf/RecordLayout.h"

#include <tuple>

// The stored form of every save record: type name and members in the order the files hold them.
namespace Orvane::Nrbf {

template <> struct RecordLayout<ProgressFile> {
    static constexpr std::string_view TypeName = "Orvane.ProgressFile";
    static constexpr bool IsValue = false;
    // The tuple's order is the stored order, so moving an entry changes the format even though the
    // C++ still compiles. Version goes through its accessor pair because it is not reachable as a
    // public field.
    static constexpr auto Members = std::tuple{
        Property{"Version", &ProgressFile::Version, &ProgressFile::SetVersion},
        Field{"MapName", &ProgressFile::MapName},
        Field{"IsPortalActive", &ProgressFile::IsPortalActive},
        Field{"TutorialStep", &ProgressFile::TutorialStep},
        Field{"PlayerData", &ProgressFile::PlayerData},
        Field{"GunData", &ProgressFile::GunData},
        Field{"LevelBlocks", &ProgressFile::LevelBlocks},
        Field{"CurrencyData", &ProgressFile::CurrencyData},
        Field{"FreeCells", &ProgressFile::FreeCells},
    };
};

template <> struct RecordLayout<SettingsFile> {
    static constexpr std::string_view TypeName = "Orvane.SettingsFile";
    static constexpr bool IsValue = false;
    // Field and Property deduce Owner and Type from the pointers. Changing a member's C++ type
    // therefore changes the entry's Type with no edit here.
    static constexpr auto Members = std::tuple{
        Property{"Version", &SettingsFile::Version, &SettingsFile::SetVersion},
        Field{"Sounds", &SettingsFile::Sounds},
        Field{"Vibration", &SettingsFile::Vibration},
        Field{"LangCode", &SettingsFile::LangCode},
    };
};

template <> struct RecordLayout<PlayerData> {
    static constexpr std::string_view TypeName = "Orvane.PlayerData";
    static constexpr bool IsValue = false;
    static constexpr auto Members = std::tuple{
        Field{"Inventory", &PlayerData::Inventory},
        Field{"Bag", &PlayerData::Bag},
        Field{"PickaxeLevel", &PlayerData::PickaxeLevel},
        Field{"BagLevel", &PlayerData::BagLevel},
        Field{"BlocksDestroyed", &PlayerData::BlocksDestroyed},
        Field{"SelectedSkin", &PlayerData::SelectedSkin},
        Field{"BoughtSkins", &PlayerData::BoughtSkins},
    };
};

template <> struct RecordLayout<GunSaveData> {
    static constexpr std::string_view TypeName = "Orvane.GunSaveData";
    static constexpr bool IsValue = false;
    static constexpr auto Members = std::tuple{
        Field{"BoughtGuns", &GunSaveData::BoughtGuns},
        Field{"UpgradeLevel", &GunSaveData::UpgradeLevel},
        Field{"SelectedGun", &GunSaveData::SelectedGun},
        Field{"EnhancementBought", &GunSaveData::EnhancementBought},
    };
};

// ExchangeData gets its layout further down. That order works because an entry needs only the
// member's type, not its layout.
template <> struct RecordLayout<BlockData> {
    static constexpr std::string_view TypeName = "Orvane.BlockData";
    static constexpr bool IsValue = false;
    static constexpr auto Members = std::tuple{
        Field{"ID", &BlockData::ID},     Field{"Enabled", &BlockData::Enabled},
        Field{"Dead", &BlockData::Dead}, Field{"RecoverTime", &BlockData::RecoverTime},
        Field{"HP", &BlockData::HP},     Field{"ExchangeData", &BlockData::ExchangeData},
    };
};

template <> struct RecordLayout<ExchangeData> {
    static constexpr std::string_view TypeName = "Orvane.ExchangeData";
    static constexpr bool IsValue = false;
    static constexpr auto Members = std::tuple{
        Field{"DealStep", &ExchangeData::DealStep},
        Field{"CurrentValue", &ExchangeData::CurrentValue},
        Field{"ConvertionTime", &ExchangeData::ConvertionTime},
        Field{"Store", &ExchangeData::Store},
    };
};

template <> struct RecordLayout<CurrencyData> {
    static constexpr std::string_view TypeName = "Orvane.CurrencyData";
    static constexpr bool IsValue = false;
    static constexpr auto Members = std::tuple{
        Field{"Poses", &CurrencyData::Poses},
        Field{"Currencies", &CurrencyData::Currencies},
    };
};

// As a value type it sits inline in its arrays, X then Y for each element, where the class records
// above are objects of their own.
template <> struct RecordLayout<Vector2IntSrl> {
    static constexpr std::string_view TypeName = "Orvane.Vector2IntSrl";
    static constexpr bool IsValue = true;
    static constexpr auto Members = std::tuple{
        Field{"X", &Vector2IntSrl::X},
        Field{"Y", &Vector2IntSrl::Y},
    };
};

template <> struct RecordLayout<Vector3Srl> {
    static constexpr std::string_view TypeName = "Orvane.Vector3Srl";
    static constexpr bool IsValue = true;
    static constexpr auto Members = std::tuple{
        Field{"X", &Vector3Srl::X},
        Field{"Y", &Vector3Srl::Y},
        Field{"Z", &Vector3Srl::Z},
    };
};

// An enumeration is stored as a struct with its one underlying value.
struct CurrencyBox {
    // The name is the one .NET gives the underlying field of an enum.
    int32_t value__ = 0;
};

// The stored name is that of the enumeration, not of this C++ struct. The box lets an enum value
// pass through the same member walk as any other record: a value of 2 becomes a struct whose
// single member holds 2.
template <> struct RecordLayout<CurrencyBox> {
    static constexpr std::string_view TypeName = "Orvane.Currency";
    static constexpr bool IsValue = true;
    static constexpr auto Members = std::tuple{Field{"value__", &CurrencyBox::value__}};
};

} // namespace Orvane::Nrbf
