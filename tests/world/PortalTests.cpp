/*
 * Follows a portal from the offer it makes the miner to the question asked at its exit, and on
 * into the saved progress. DoAction puts up an offer, a click on it pays one core from the bag,
 * and SetIsPortalActive switches the form that holds the EndTrigger. The fixture tests share one
 * kind of HUD world and move time on by frames. The save test builds its own world, so that it can
 * set the progress record before the level loads.
 */
#include "world/Portal.h"

#include "TestWorld.h"
#include "core/DealRequest.h"
#include "persistence/SaveLoad.h"
#include "persistence/SaveLoadManager.h"
#include "platform/scene/SceneObject.h"
#include "ui/HudWorld.h"
#include "ui/MessageWindow.h"
#include "ui/Popup.h"
#include "world/EndTrigger.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Orvane {
namespace {

using namespace Platform;

// A portal a few cells north of the miner, with the HUD that shows its offer and question.
struct PortalWorld : Testing::HudWorld {
    Portal& portal = *Instantiate("Portal", {0.f, 0.f, 6.f}).GetComponent<Portal>();
    int completed = 0;

    PortalWorld() : HudWorld(true) {
        portal.onComplete.Listeners().Add(&completed, [this] { ++completed; });
        Frames();
    }
    // The offer pop-up the portal is showing, if any.
    Popup* Offer() const {
        // The reference may be empty and a pop-up may have no request, so both are checked before
        // the owner is compared; an offer made by another object is passed over.
        for (auto& ref : ui->popups)
            if (Popup* p = ref.Get(); p && p->Visible() && p->CurrentRequest() &&
                                      p->CurrentRequest()->Owner.Get() == &portal.Owner())
                return p;
        return nullptr;
    }
    SceneObject& OpenForm() const { return *portal.activePortal; }
    // The search takes in inactive children, because the form is switched off while the portal is
    // closed.
    EndTrigger& LevelEnd() const { return *OpenForm().GetComponentInChildren<EndTrigger>(true); }
    // Puts the miner's body on a spot and lets the physics see it (two frames hold a step).
    void StandAt(const glm::vec3& position) {
        miner->GetTransform().SetPosition(position);
        Frames(2);
    }
    bool Asked() const { return ui->messageWindow->Showing(); }
};

TEST_F(PortalWorld, TheOfferAsksForOneCoreFromTheBagAndMarksItLackingWithoutOne) {
    EXPECT_FALSE(portal.DoAction(*miner)) << "the miner never swings at the portal";
    Popup* offer = Offer();
    ASSERT_NE(offer, nullptr);
    auto* deal = dynamic_cast<DealRequest*>(offer->CurrentRequest().get());
    ASSERT_NE(deal, nullptr);
    EXPECT_EQ(deal->InCurrency, std::vector<Currency>{Currency::Core});
    EXPECT_EQ(deal->InAmount, std::vector<int32_t>{1});
    EXPECT_EQ(deal->Interactable, std::vector<bool>{false});
    EXPECT_EQ(deal->Icon, portal.dealIcon);

    // The core arrives after the offer was built, and its flag stays false: the click pays nothing
    // and the core stays in the bag. The DoAction after it has to build a new request before the
    // flag reads true.
    miner->Bag().Add({Currency::Core, 1});
    portal.DoAction(*miner);
    EXPECT_EQ(Offer(), offer) << "a shown offer is not shown again";
    offer->Click();
    EXPECT_FALSE(portal.IsPortalActive()) << "the offer was made without a core";
    EXPECT_FALSE(OpenForm().ActiveSelf());
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(miner->Bag().GetCurrency(Currency::Core), 1);

    portal.DoAction(*miner);
    ASSERT_NE(Offer(), nullptr);
    EXPECT_EQ(Offer()->CurrentRequest()->Interactable, std::vector<bool>{true});
    portal.StopAction();
    EXPECT_EQ(Offer(), nullptr) << "walking away closes the offer";
}

TEST_F(PortalWorld, PayingOpensThePortalOnceForExactlyOneCore) {
    miner->Bag().Add({Currency::Core, 2});
    miner->Bag().Add({Currency::Stone, 1});
    // The count belongs to the class, not to this miner. It has to return to 0 before the next
    // DoAction, which would otherwise show no offer either.
    Player::SetReceivingResources(1);
    portal.DoAction(*miner);
    EXPECT_EQ(Offer(), nullptr) << "no offer while resources fly to the miner";
    Player::SetReceivingResources(0);

    portal.DoAction(*miner);
    ASSERT_NE(Offer(), nullptr);
    Offer()->Click();
    EXPECT_TRUE(portal.IsPortalActive());
    EXPECT_TRUE(OpenForm().ActiveSelf());
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(miner->Bag().GetCurrency(Currency::Core), 1);
    EXPECT_EQ(miner->Bag().GetCurrency(Currency::Stone), 1);

    EXPECT_FALSE(portal.DoAction(*miner));
    EXPECT_EQ(Offer(), nullptr) << "acting on the open portal shows nothing";
    EXPECT_EQ(completed, 1);
    EXPECT_FLOAT_EQ(portal.HP(), 100.f);
    portal.DamageStraight(1000.f);
    EXPECT_FALSE(portal.Dead()) << "blasts and shots leave it alone";
}

TEST_F(PortalWorld, SettingTheOpenFlagToItsValueLeavesTheOpenFormAsItIs) {
    // The form is switched on behind the portal's back while the flag is still false. Setting
    // false again is no change, so the form is not touched; going to true and back is a real
    // change and switches it off.
    OpenForm().SetActive(true);
    portal.SetIsPortalActive(false);
    EXPECT_TRUE(OpenForm().ActiveSelf());
    portal.SetIsPortalActive(true);
    portal.SetIsPortalActive(false);
    EXPECT_FALSE(OpenForm().ActiveSelf());
}

TEST_F(PortalWorld, TheLevelEndAsksOnceAfterASecondInsideAndAtOnceWhenTheMinerCannotMove) {
    portal.SetIsPortalActive(true);
    const glm::vec3 inside = LevelEnd().GetTransform().Position();
    const glm::vec3 outside{0.f, 0.f, 0.f};
    Frames();

    SCOPED_TRACE("in and out again within the second");
    StandAt(inside);
    ASSERT_TRUE(LevelEnd().Pending());
    // Half a second inside and one outside come to more than the second needed, so a countdown
    // that kept running after the miner left would show up here.
    Seconds(0.5f);
    StandAt(outside);
    EXPECT_FALSE(LevelEnd().Pending());
    Seconds(1.f);
    EXPECT_FALSE(Asked());

    SCOPED_TRACE("staying a second");
    StandAt(inside);
    // The two waits fall on either side of the second: 0.9 s is too short, 1.1 s is enough.
    Seconds(0.9f);
    EXPECT_FALSE(Asked());
    Seconds(0.2f);
    ASSERT_TRUE(Asked());
    EXPECT_THAT(ui->messageWindow->messageText->text, testing::HasSubstr("stored resources stay behind"));
    EXPECT_EQ(ui->messageWindow->yesButtonText->text, "YES");
    EXPECT_EQ(ui->messageWindow->noButtonText->text, "NO");
    ui->messageWindow->OnClick(false);
    Seconds(2.f);
    EXPECT_FALSE(Asked()) << "asked once per entry";

    SCOPED_TRACE("a miner who cannot move, as when a window opens, is asked at once");
    // The question comes once per entry, so the miner has to leave and come in again before it can
    // be asked a second time.
    StandAt(outside);
    StandAt(inside);
    ASSERT_TRUE(LevelEnd().Pending());
    miner->SetCanMove(false);
    Frames();
    EXPECT_TRUE(Asked());
}

// The open flag is part of the level's progress: restored on the level's first frame, saved with it.
TEST(PortalSaveTest, TheOpenPortalIsRestoredAndSaved) {
    Testing::TestWorld world;
    auto record = std::make_shared<ProgressFile>();
    record->IsPortalActive = true;
    SaveLoad::SetProgressData(record);
    world.LoadLevel(Json::parse(R"({"objects": [
        {"template": "Portal", "name": "Portal"},
        {"template": "SaveLoadManager", "name": "SaveLoadManager"}]})"));
    world.Frames(1);
    ASSERT_NE(Portal::Instance(), nullptr);
    EXPECT_TRUE(Portal::Instance()->IsPortalActive());
    EXPECT_TRUE(Portal::Instance()->activePortal->ActiveSelf());
    EXPECT_TRUE(SaveLoadManager::Current()->Collect()->IsPortalActive);
    // The second Collect has to follow the live flag: the record that was loaded still said true.
    Portal::Instance()->SetIsPortalActive(false);
    EXPECT_FALSE(SaveLoadManager::Current()->Collect()->IsPortalActive);
}

} // namespace
} // namespace Orvane
