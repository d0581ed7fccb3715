#include "HookRecorder.h"
#include "TestWorld.h"
#include "battle/Mob.h"
#include "battle/WaveManager.h"
#include "core/Game.h"
#include "core/Strings.h"
#include "persistence/Preferences.h"
#include "persistence/Settings.h"
#include "platform/engine/NewVersion.h"
#include "platform/engine/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/BattleHud.h"
#include "ui/GameUI.h"
#include "ui/HudLayoutChecks.h"
#include "ui/HudWorld.h"
#include "ui/UpdateNotice.h"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <string>
#include <vector>

namespace Orvane {
namespace {

using namespace Platform;
using ::testing::ElementsAre;
using Testing::HudLayoutChecks;

SceneObject& Line(GameUI& ui) {
    return *ui.GetComponent<UpdateNotice>()->line;
}

std::vector<std::string> Shown(SceneObject& line) {
    std::vector<std::string> texts;
    for (Text* text : line.GetComponentsInChildren<Text>())
        texts.push_back(text->text);
    return texts;
}

struct UpdateLine : Testing::HudWorld, HudLayoutChecks {
    UpdateLine() : HudWorld(true) {}
};

// Nothing waits: no line. A new version waits: the line in the player's language, apart from the HUD's
// other pieces, in the safe area and a tap's size on every screen and text size, in the languages with the
// longest words.
TEST_F(UpdateLine, ShowsOnlyWhileANewVersionWaitsAndFitsEveryScreen) {
    Frames(2);
    EXPECT_FALSE(Line(*ui).ActiveSelf());
    NewVersion::Offer([] {});
    Frames(1);
    ASSERT_TRUE(Line(*ui).ActiveSelf());
    EXPECT_THAT(Shown(Line(*ui)), ElementsAre("A new version is ready", "Update"));
    for (const char* language : {"en", "de", "fr", "ru"})
        for (int size : Preferences::TextSizes)
            for (const ScreenCase& s : Screens) {
                SCOPED_TRACE(fmt::format("{} {}% {}x{}", language, size, s.width, s.height));
                Settings::SetLangCode(language);
                Preferences::SetTextSize(size);
                engine.GetInput().SetScreenSize(s.width, s.height);
                engine.GetInput().SetSafeInsets(s.insets);
                Frames(1);
                EXPECT_THAT(Shown(Line(*ui)),
                            ElementsAre(Strings::Get("update.ready"), Strings::Get("update.button")));
                ExpectPiecesApart(*ui, {"Joystick", "InventoryPanel", "BagCounter", "PickaxeBadge",
                                        "BagBadge", "SettingsButton", "UpdateLine"});
                ExpectControlsTappable(SafeRoot(*ui));
            }
    Settings::SetLangCode("en");
    Preferences::SetTextSize(100);
}

// The button saves as a quit does and only then lets the new version take over, once; the line goes.
TEST_F(UpdateLine, TheButtonSavesAsAQuitDoesThenTakesTheNewVersionOnce) {
    engine.CreateObject("Saves").AddComponent<Testing::HookRecorder>(journal, "saves");
    NewVersion::Offer([this] { journal.push_back("taken"); });
    Frames(1);
    journal.clear();
    SceneObject* button = Find("UpdateButton");
    ASSERT_TRUE(button && button->ActiveInHierarchy());
    button->GetComponent<Button>()->onClick.Invoke();
    button->GetComponent<Button>()->onClick.Invoke();
    EXPECT_THAT(journal, ElementsAre("saves.OnQuit", "taken"));
    EXPECT_FALSE(NewVersion::Waiting());
    Frames(1);
    EXPECT_FALSE(Line(*ui).ActiveSelf());
}

// In level 1: the line waits while the battle is on and while its result is shown, so that its drops
// are not cut off, and shows once the miner is back in the mine.
class UpdateInBattle : public Testing::WorldTest {};

TEST_F(UpdateInBattle, TheLineWaitsUntilTheBattleHasEnded) {
    LoadLevel(1);
    Frames(2);
    GameUI* ui = GameUI::Instance();
    auto* manager = FindObjectOfType<Cannon::WaveManager>();
    ASSERT_TRUE(ui && manager);
    auto* battle = ui->GetComponent<BattleHud>();
    Game::ChangeGameState(1);
    Frames(2);
    NewVersion::Offer([] {});
    Frames(1);
    EXPECT_FALSE(Line(*ui).ActiveSelf()) << "in the battle";
    ui->GetComponent<UpdateNotice>()->Update();
    EXPECT_TRUE(NewVersion::Waiting()) << "nothing is taken in the middle of a battle";
    for (int frame = 0; frame < 30 * 60 && manager->LastOutcome() == Cannon::WaveManager::Outcome::None;
         ++frame) {
        for (const Cannon::MobData& d : manager->MobDatas())
            if (Cannon::Mob* m = d.GetMob(); m && m->Owner().ActiveSelf()) m->Damage(1000.f);
        Frames(1);
    }
    ASSERT_EQ(manager->LastOutcome(), Cannon::WaveManager::Outcome::Won);
    Frames(5);
    ASSERT_TRUE(battle->ResultShown());
    EXPECT_FALSE(Line(*ui).ActiveSelf()) << "while the result is shown";
    battle->Back();
    Frames(1);
    EXPECT_TRUE(Line(*ui).ActiveSelf()) << "back in the mine";
}

} // namespace
} // namespace Orvane
