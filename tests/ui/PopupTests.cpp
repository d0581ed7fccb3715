/*
 * Checks the HUD's pop-ups and message window by calling `GameUI` directly, then looking at texts,
 * colours, places and the sound playing. `Offer` builds a request, `PopupShow` puts it on a free
 * element of the `ui->popups` pool, and a tap or a closing call takes it off again. Element 0
 * belongs to the pickaxe notice and offers use those after it. Frames are run where a result
 * depends on time, such as following an owner or pulsing; the other results are read straight
 * after the call.
 */
#include "core/ConvertionRequest.h"
#include "core/DealRequest.h"
#include "ui/HudWorld.h"
#include "ui/MessageWindow.h"
#include "ui/Popup.h"

#include <algorithm>
#include <memory>
#include <tuple>
#include <utility>

namespace Orvane {
namespace {

using namespace Platform;

struct PopupWorld : Testing::HudWorld {
    SceneObject& block = engine.CreateObject("Block");

    // Every input is stone and all but the last can be paid: {4, 9} gives the flags {true, false},
    // and {1} gives {false}. The output is 7 coins whatever the inputs, and the owner is `block`
    // unless another is passed.
    std::shared_ptr<PopupRequest> Offer(std::vector<int32_t> amounts, std::function<void()> action = {},
                                        SceneObject* owner = nullptr) {
        std::vector<Currency> currencies(amounts.size(), Currency::Stone);
        std::vector<bool> payable(amounts.size(), true);
        // An empty list of amounts has no last flag to change.
        if (!payable.empty()) payable.back() = false;
        return std::make_shared<ConvertionRequest>(owner ? owner : &block, currencies, amounts, payable,
                                                   Currency::Coins, 7, std::move(action));
    }
};

TEST_F(PopupWorld, AFullPoolShowsNothingAndStaysSilent) {
    // Element 0 is left out of the count: a pool of four would take three offers, at indices 1 to
    // 3.
    size_t offers = ui->popups.size() - 1;
    ASSERT_GE(offers, 1u);
    for (size_t i = 0; i < offers; ++i) {
        // Past the pop's minimum interval, so each offer may sound.
        Seconds(0.15f);
        // Ends the previous offer's sound, so that the "pop" heard below can only come from this
        // one.
        Silence();
        Popup* shown = ui->PopupShow(Offer({1}), {0.f, 0.f, 0.f});
        ASSERT_EQ(shown, ui->popups[i + 1].Get()) << "offers take the first free element after the notice";
        EXPECT_EQ(Playing(), "pop");
    }
    Silence();
    // Every element for offers is now taken, as none was closed in the loop.
    EXPECT_EQ(ui->PopupShow(Offer({1}), {0.f, 0.f, 0.f}), nullptr);
    EXPECT_EQ(Playing(), "");
    EXPECT_FALSE(ui->popups[0]->Visible()) << "the pickaxe notice is never used for offers";
}

TEST_F(PopupWorld, SlotsFollowTheRequest) {
    Popup* popup = ui->PopupShow(Offer({4, 9}), {0.f, 0.f, 0.f});
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->inEntries.size(), 3u);
    EXPECT_TRUE(popup->inEntries[0].holder->ActiveSelf());
    EXPECT_TRUE(popup->inEntries[1].holder->ActiveSelf());
    EXPECT_FALSE(popup->inEntries[2].holder->ActiveSelf()) << "a two-input request hides the third slot";
    EXPECT_EQ(popup->inEntries[0].amount->text, "4");
    // The colours follow the request's flags: `Offer` marks the 4 as payable and the 9, being
    // last, as not.
    EXPECT_EQ(popup->inEntries[0].amount->color, Color::White());
    EXPECT_EQ(popup->inEntries[1].amount->color, Popup::ShortColor) << "not affordable reads red";
    EXPECT_EQ(popup->inEntries[1].icon->sprite, "Icons/Stone");
    EXPECT_EQ(popup->outEntry->amount->text, "7");
    EXPECT_EQ(popup->outEntry->icon->sprite, "Icons/Coins");

    auto deal = std::make_shared<DealRequest>(&block, std::vector<Currency>{Currency::Coins},
                                              std::vector<int32_t>{50}, std::vector<bool>{true}, "Icons/Gun",
                                              "CANNON", std::function<void()>{});
    // Replaces the request on a pop-up that is already showing. A deal names its output and brings
    // its own sprite, where a conversion shows an amount and a currency's icon.
    popup->Set(deal);
    EXPECT_EQ(popup->outEntry->amount->text, "CANNON");
    EXPECT_EQ(popup->outEntry->icon->sprite, "Icons/Gun");
}

TEST_F(PopupWorld, ClosingAllKeepsThePickaxeNoticeButClosingByOwnerDoesNot) {
    Silence();
    Popup* notice = ui->PopupPickaxe(&block, 3, {0.f, 0.f, 0.f});
    ASSERT_EQ(notice, ui->popups[0].Get());
    EXPECT_EQ(Playing(), "") << "the notice comes without a sound";
    EXPECT_EQ(notice->inEntries[0].amount->text, "3");
    EXPECT_EQ(notice->inEntries[0].amount->color, Popup::ShortColor);
    Popup* offer = ui->PopupShow(Offer({1}), {0.f, 0.f, 0.f});

    ui->PopupCloseAll();
    EXPECT_TRUE(notice->Visible());
    EXPECT_FALSE(offer->Visible());
    EXPECT_EQ(offer->CurrentRequest(), nullptr) << "hiding clears the request";

    // The notice was shown with `block` as its owner, so closing by owner reaches it although
    // closing all passed over it.
    ui->PopupClose(&block);
    EXPECT_FALSE(notice->Visible());
}

TEST_F(PopupWorld, ATapRunsTheOfferAndClosesTheOwnersPopups) {
    SceneObject& other = engine.CreateObject("Other");
    int taken = 0;
    Popup* first = ui->PopupShow(Offer({1}, [&] { ++taken; }), {0.f, 0.f, 0.f});
    Popup* sibling = ui->PopupShow(Offer({2}), {0.f, 0.f, 0.f});
    // Has another owner, so it tells closing by owner from closing everything.
    Popup* stranger = ui->PopupShow(Offer({3}, {}, &other), {0.f, 0.f, 0.f});
    Silence();
    first->Click();
    // Read with no frame in between: the action has to run inside Click().
    EXPECT_EQ(taken, 1);
    EXPECT_EQ(Playing(), "click");
    EXPECT_FALSE(first->Visible());
    EXPECT_FALSE(sibling->Visible());
    EXPECT_TRUE(stranger->Visible());
}

TEST_F(PopupWorld, APopupFollowsItsOwnerAndStaysWhenTheOwnerIsGone) {
    auto request = Offer({1});
    request->XOffset = Popup::PopupWorldWidth;
    Popup* popup = ui->PopupShow(request, block.GetTransform().Position());
    block.GetTransform().SetPosition({2.f, 0.f, 3.f});
    Frames();
    // The owner now stands at (2, 0, 3). The offset is added to its x and the pop-up floats 2.5
    // above it, and the camera turns that point into screen pixels.
    glm::vec3 expected =
        Camera::Main()->WorldToScreenPoint(glm::vec3(2.f + Popup::PopupWorldWidth, 2.5f, 3.f));
    glm::vec3 at = popup->GetTransform().Position();
    EXPECT_NEAR(at.x, expected.x, 0.01f);
    EXPECT_NEAR(at.y, expected.y, 0.01f);

    // With its owner destroyed the pop-up has nothing to follow, so it must keep its last place
    // through the frames that come after.
    DestroyNow(block);
    Frames(2);
    EXPECT_TRUE(popup->Visible());
    EXPECT_NEAR(popup->GetTransform().Position().x, expected.x, 0.01f);
}

// An offer reads as a button: its price in a pill that is green while it can be paid and dark red
// while it cannot. The first time an owner makes it, it breathes a few times after its punch, never
// past its own size; shown again it only punches.
TEST_F(PopupWorld, ANewOfferPulsesOnceWithinItsSizeAndItsPillTellsWhetherItCanBePaid) {
    auto offer = [&](bool payable) {
        return std::make_shared<ConvertionRequest>(&block, std::vector<Currency>{Currency::Stone},
                                                   std::vector<int32_t>{3}, std::vector<bool>{payable},
                                                   Currency::Coins, 1, std::function<void()>{});
    };
    // Runs the frames at 60 a second and returns the smallest and largest scale seen once the
    // punch is over. Both start at 1, so a pop-up that stays still gives {1, 1}. It watches
    // element 1, where the first offer goes, and needs a time longer than the punch to measure
    // anything.
    auto scalesOver = [&](float seconds) {
        float least = 1.f, most = 1.f;
        for (int frame = 0; frame < static_cast<int>(seconds * 60.f); ++frame) {
            Frames(1);
            if (static_cast<float>(frame) / 60.f < Popup::PunchTime) continue;
            least = std::min(least, ui->popups[1]->GetTransform().LocalScale().x);
            most = std::max(most, ui->popups[1]->GetTransform().LocalScale().x);
        }
        return std::pair{least, most};
    };
    Popup* popup = ui->PopupShow(offer(true), {0.f, 0.f, 0.f});
    ASSERT_EQ(popup, ui->popups[1].Get());
    EXPECT_EQ(popup->pricePill->color, Popup::PayColor);
    auto [least, most] = scalesOver(Popup::PunchTime + Popup::FirstPulseTime + 0.2f);
    EXPECT_LT(least, 0.95f) << "it breathes";
    // The margin allows for float rounding only.
    EXPECT_LE(most, 1.f + 1e-4f) << "never past its size";
    EXPECT_FLOAT_EQ(popup->GetTransform().LocalScale().x, 1.f) << "and rests at its size";
    // Frees element 1, so the next offer lands on it again and `scalesOver` watches the right
    // pop-up.
    ui->PopupClose(&block);

    // A new request object with another flag, yet from the same owner and for the same goods, so
    // it counts as the offer already seen.
    popup = ui->PopupShow(offer(false), {0.f, 0.f, 0.f});
    EXPECT_EQ(popup->pricePill->color, Popup::ShortPillColor);
    std::tie(least, most) = scalesOver(1.f);
    EXPECT_FLOAT_EQ(least, 1.f) << "the same offer again does not pulse";
}

TEST_F(PopupWorld, MessagesShowTheNoButtonOnlyWhenNamedAndRunTheActionOnYes) {
    MessageWindow& window = *ui->messageWindow;
    int moved = 0;
    // The buttons' row is centred in the box, whether it holds one button or two, from the moment the
    // box shows: a question asked after the frame's updates is drawn before another frame runs.
    auto screen = [](SceneObject& o) { return o.GetComponent<RectTransform>()->ScreenRect(); };
    // The box and the YES button are reached as the parents of their texts.
    SceneObject& box = window.messageText->Owner().GetTransform().Parent()->Owner();
    SceneObject& yes = window.yesButtonText->Owner().GetTransform().Parent()->Owner();
    // Takes the shown buttons from left to right, at least one, since the first one's left edge
    // and the last one's right edge bound the row. Buttons at 500–620 and 660–780 have their
    // middle at 640, which must be the box's centre to half a pixel.
    auto expectRowCentredInBox = [&](std::vector<SceneObject*> shown) {
        Rect b = screen(box);
        float left = screen(*shown.front()).XMin(), right = screen(*shown.back()).XMax();
        EXPECT_NEAR((left + right) / 2.f, b.Center().x, 0.5f);
        for (SceneObject* button : shown) {
            Rect r = screen(*button);
            EXPECT_TRUE(r.XMin() >= b.XMin() && r.XMax() <= b.XMax()) << button->Name() << " leaves the box";
        }
    };
    ui->ShowMessage({"Go through the portal?", "YES", "NO", [&] { ++moved; }});
    EXPECT_TRUE(window.noButton->ActiveSelf());
    expectRowCentredInBox({&yes, &*window.noButton});
    EXPECT_LT(screen(yes).XMax(), screen(*window.noButton).XMin()) << "YES on the left, apart";
    window.OnClick(false);
    EXPECT_FALSE(window.Showing());
    EXPECT_EQ(moved, 0) << "no only closes";
    Frames(1);

    ui->ShowMessage({"Go through the portal?", "YES", "", [&] { ++moved; }});
    EXPECT_TRUE(window.Showing());
    EXPECT_EQ(Playing(), "pop");
    EXPECT_FALSE(window.noButton->ActiveSelf());
    EXPECT_EQ(window.messageText->text, "Go through the portal?");
    expectRowCentredInBox({&yes});
    // A frame's layout pass must not move the row from where it was first drawn.
    Frames(1);
    expectRowCentredInBox({&yes});
    // Asked while the previous question is still open, so this one takes its place. The count of 1
    // below shows that only the question answered with yes ran its action.
    ui->ShowMessage({"Go through the portal?", "YES", "NO", [&] { ++moved; }});
    window.OnClick(true);
    EXPECT_EQ(moved, 1);
}

} // namespace
} // namespace Orvane
