#pragma once

#include "analytics/AnalyticsSender.h"
#include "analytics/EventDefinition.h"

#include <array>
#include <cstdint>
#include <initializer_list>

namespace Orvane::Analytics {

// Every event the game sends, with its keys in order. The common keys ("BC", "LVL", "Plvl",
// "Clvl", "Blvl", "GC", "blocks") are read from AnalyticsFacts at the time of sending; the
// senders below take the others.
class AnalyticsEvents {
public:
    // The player confirmed leaving the level and the next level's progress was saved; "LVL" is
    // still the level being left.
    static constexpr EventDefinition JumptoLVL{"JumptoLVL", {Keys::BC, Keys::LVL, Keys::Plvl, Keys::Clvl}};
    static constexpr EventDefinition TutEnd{"TutEnd", {Keys::BC}};
    static constexpr EventDefinition DoorDestroyed{"door_destroyed", {Keys::RequiredPickaxe, Keys::Blocks}};
    static constexpr EventDefinition CorePurchase{"CorePurchase",
                                                  {Keys::BC, Keys::LVL, Keys::Plvl, Keys::Clvl}};
    static constexpr EventDefinition EnoughGems{"EnoughGems",
                                                {Keys::BC, Keys::LVL, Keys::Plvl, Keys::Clvl, Keys::GC}};
    static constexpr EventDefinition CannonUpgrade{"CannonUpgrade",
                                                   {Keys::BC, Keys::LVL, Keys::Plvl, Keys::Clvl, Keys::GC}};
    static constexpr EventDefinition CannonPurchase{"CannonPurchase",
                                                    {Keys::CT, Keys::BC, Keys::LVL, Keys::Plvl, Keys::Clvl}};
    static constexpr EventDefinition PickaxeUpgrade{"PickaxeUpgrade",
                                                    {Keys::BC, Keys::LVL, Keys::Plvl, Keys::Clvl}};
    static constexpr EventDefinition BackpackPurchase{
        "BackpackPurchase", {Keys::Blvl, Keys::BC, Keys::LVL, Keys::Plvl, Keys::Clvl}};
    static constexpr EventDefinition SkinPurchase{"SkinPurchase",
                                                  {Keys::Skin, Keys::BC, Keys::LVL, Keys::Plvl, Keys::Clvl}};
    static constexpr EventDefinition BattleStart{"BattleStart",
                                                 {Keys::CT, Keys::BC, Keys::LVL, Keys::Plvl, Keys::Clvl}};
    static constexpr EventDefinition BattleEnd{
        "BattleEnd", {Keys::BR, Keys::LC, Keys::BC, Keys::LVL, Keys::Plvl, Keys::Clvl}};

    static constexpr std::array<const EventDefinition*, 12> All = {
        &JumptoLVL,      &TutEnd,         &DoorDestroyed,    &CorePurchase, &EnoughGems,  &CannonUpgrade,
        &CannonPurchase, &PickaxeUpgrade, &BackpackPurchase, &SkinPurchase, &BattleStart, &BattleEnd};

    // The event's parameters in catalogue order: `own` gives the keys that are not common ones.
    // A key missing from `own`, or one the event does not have, is a fault of the caller.
    static Parameters Build(const EventDefinition& event,
                            std::initializer_list<Platform::AnalyticsParameter> own = {});
    static void Send(const EventDefinition& event,
                     std::initializer_list<Platform::AnalyticsParameter> own = {});

    static void SendJumptoLVL() { Send(JumptoLVL); }
    static void SendTutEnd() { Send(TutEnd); }
    static void SendDoorDestroyed(int32_t requiredPickaxe) {
        Send(DoorDestroyed, {{std::string(Keys::RequiredPickaxe), requiredPickaxe}});
    }
    static void SendCorePurchase() { Send(CorePurchase); }
    static void SendEnoughGems() { Send(EnoughGems); }
    static void SendCannonUpgrade() { Send(CannonUpgrade); }
    static void SendCannonPurchase(int32_t cannon) {
        Send(CannonPurchase, {{std::string(Keys::CT), cannon}});
    }
    static void SendPickaxeUpgrade() { Send(PickaxeUpgrade); }
    static void SendBackpackPurchase() { Send(BackpackPurchase); }
    static void SendSkinPurchase(int32_t skin) { Send(SkinPurchase, {{std::string(Keys::Skin), skin}}); }
    static void SendBattleStart(int32_t cannon) { Send(BattleStart, {{std::string(Keys::CT), cannon}}); }
    // `lostInRow` after the count was updated for this battle: 0 after a win.
    static void SendBattleEnd(bool won, int32_t lostInRow) {
        Send(BattleEnd, {{std::string(Keys::BR), won}, {std::string(Keys::LC), lostInRow}});
    }
};

} // namespace Orvane::Analytics
