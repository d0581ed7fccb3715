/*
 * Runs blocks that trade: workshops that turn batches of inputs into an output over time, stores
 * that hold such output, and deals that run bound actions for a price. In the paying tests Hold
 * sets the inventory, DoAction puts up offers, Tap takes one, and about 0.3 s later the block
 * takes the price. DeliveringSpawner records what flies and what falls, so output can be read as
 * drops; the test of a price in the air installs the real CurrencyFactory instead. The last two
 * tests load blocks from records and check what they show and how they run on.
 */
#include "core/ConvertionRequest.h"
#include "core/DealRequest.h"
#include "economy/CurrencyFactory.h"
#include "economy/CurrencyPickup.h"
#include "economy/CurrencyPickupMover.h"
#include "economy/ICurrencySpawner.h"
#include "persistence/BlockData.h"
#include "persistence/ExchangeData.h"
#include "persistence/PlayerData.h"
#include "persistence/ProgressFile.h"
#include "persistence/SaveLoad.h"
#include "platform/ui/Text.h"
#include "ui/ConvertionDisplay.h"
#include "ui/HudWorld.h"
#include "ui/Popup.h"
#include "ui/StoreDisplay.h"
#include "world/Block.h"

#include <algorithm>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Orvane {
namespace {

using namespace Platform;

// Pickups as the factory would make them, each unit handed to its receiver on arrival at once.
class DeliveringSpawner : public ICurrencySpawner {
public:
    // A null end means the drop flies to nothing, which Loose counts as lying on the floor. A null
    // receiver means that nobody is credited on arrival.
    struct Drop {
        CurrencyValue value;
        Transform* end;
        ICurrencyReceiver* receiver;
    };
    std::vector<Drop> drops;
    void SpawnCurrencyCount(CurrencyValue value, const glm::vec3&, Transform* end,
                            ICurrencyReceiver* receiver) override {
        drops.push_back({value, end, receiver});
        // A null receiver ends the loop before its first pass. Otherwise a value of 9 makes nine
        // Add calls of one unit each, all before the spawn call returns.
        for (int i = 0; receiver && i < value.Count(); ++i)
            receiver->Add({value.Currency(), 1});
    }
    // What fell out to lie on the floor.
    std::vector<CurrencyValue> Loose() const {
        std::vector<CurrencyValue> loose;
        for (const Drop& d : drops)
            if (!d.end) loose.push_back(d.value);
        return loose;
    }
};

// A level with the HUD and the miner, whose stored inventory pays the workshops.
class WorkshopWorld : public Testing::HudWorld {
protected:
    WorkshopWorld() : HudWorld(true) {
        ICurrencySpawner::SetProvider([this] { return &spawner; });
    }
    // This body runs before the spawner field is destroyed and before the base class takes the
    // world down, so nothing that goes later can reach a dead spawner through the provider.
    ~WorkshopWorld() override { ICurrencySpawner::SetProvider(nullptr); }

    // A block the pickaxe never mines, its first frame run after `configure`.
    Block& Post(std::function<void(Block&)> configure) {
        Block& block = engine.CreateObject("Post").AddComponent<Block>();
        // The block is set up before its first frame, so that frame already sees its inputs,
        // limits and display templates. The tests look for the displays only after it.
        configure(block);
        Frames(1);
        return block;
    }
    Block& Workshop(std::vector<CurrencyValue> inputs, Currency out, int32_t result, float time) {
        return Post([&](Block& b) {
            b.exchange.inCurrency = inputs;
            b.exchange.outCurrency = out;
            b.exchange.exchangeResult = result;
            b.time = time;
        });
    }
    // Coins, emeralds, core, stone.
    void Hold(std::vector<int32_t> amounts) { miner->Inventory().Set(amounts); }
    std::vector<std::shared_ptr<PopupRequest>> Shown() const {
        // Offers are listed in slot order from slot 1, so an index into this list is the number
        // that Tap expects.
        std::vector<std::shared_ptr<PopupRequest>> shown;
        for (size_t i = 1; i < ui->popups.size(); ++i)
            if (Popup* p = ui->popups[i].Get(); p && p->Visible()) shown.push_back(p->CurrentRequest());
        return shown;
    }
    void Tap(size_t offer) {
        // The count n rises only at a visible pop-up, because the condition stops earlier for the
        // others. Tap(0) therefore clicks the first offer shown, whichever slot it is in.
        for (size_t i = 1, n = 0; i < ui->popups.size(); ++i)
            if (Popup* p = ui->popups[i].Get(); p && p->Visible() && n++ == offer) return p->Click();
        FAIL() << "no offer " << offer;
    }

    DeliveringSpawner spawner;
};

TEST_F(WorkshopWorld, OffersFollowTheBatchRuleAndMarkWhatIsLacking) {
    struct Case {
        std::vector<int32_t> held;
        std::vector<int32_t> batches;
        std::vector<float> offsets;
        // One flag per input in the order of the recipe, stone first, whereas held starts with
        // coins. With 5 coins and no stone, one batch of 10 stone and 2 coins gives false, true.
        std::vector<bool> payable;
    };
    // Inputs (Stone 10, Coins 2) give 3 coins a batch; the scarcer input decides.
    const std::vector<Case> cases = {
        {{60, 0, 0, 250}, {2, 25}, {-1.9f, 0.5f}, {true, true}},
        {{100, 0, 0, 90}, {9}, {0.f}, {true, true}},
        {{5, 0, 0, 0}, {1}, {0.f}, {false, true}},
    };
    // In the first case 250 stone make 25 batches and 60 coins would make 30, so stone sets the
    // larger offer at 25. In the second, 90 stone make 9 against 50 from the coins. In the third
    // nothing is affordable, yet a single batch is still offered, marked as lacking stone.
    for (const Case& c : cases) {
        Block& workshop = Workshop({{Currency::Stone, 10}, {Currency::Coins, 2}}, Currency::Coins, 3, 2.f);
        Hold(c.held);
        EXPECT_FALSE(workshop.DoAction(*miner)) << "a workshop is never mined";
        auto shown = Shown();
        ASSERT_EQ(shown.size(), c.batches.size());
        for (size_t i = 0; i < shown.size(); ++i) {
            auto* offer = dynamic_cast<ConvertionRequest*>(shown[i].get());
            ASSERT_TRUE(offer);
            int32_t b = c.batches[i];
            EXPECT_EQ(offer->InAmount, (std::vector<int32_t>{10 * b, 2 * b}));
            EXPECT_EQ(offer->InCurrency, (std::vector<Currency>{Currency::Stone, Currency::Coins}));
            EXPECT_EQ(offer->Interactable, c.payable);
            EXPECT_EQ(offer->OutCurrency, Currency::Coins);
            EXPECT_EQ(offer->OutAmount, 3 * b);
            EXPECT_FLOAT_EQ(offer->XOffset, c.offsets[i]);
        }
        workshop.DoAction(*miner);
        EXPECT_EQ(Shown().size(), c.batches.size()) << "acting again while shown adds nothing";
        // Taking an offer the miner cannot pay changes nothing.
        Tap(0);
        // Long enough for the 0.3 s payment to finish. The three waits add up to about 1.5 s, so
        // the 2 s conversion paid for in the first case has not dropped its coins when the third
        // expects no drops at all.
        Seconds(0.5f);
        if (!c.payable[0]) {
            EXPECT_EQ(miner->Inventory().ToArray(), c.held);
            EXPECT_TRUE(spawner.drops.empty());
        }
        // Shown looks through the slots without asking whose offer it is, so an offer left up
        // would be counted in the next case.
        ui->PopupCloseAll();
        spawner.drops.clear();
    }

    Block& idle = Post([](Block&) {});
    idle.DoAction(*miner);
    EXPECT_TRUE(Shown().empty()) << "a block with no inputs and no deal offers nothing";
}

TEST_F(WorkshopWorld, PaidResourcesFlyIntoTheBlockAndEveryWholeBatchConvertsAtOnce) {
    Block& workshop = Post([](Block& b) {
        b.exchange.inCurrency = {{Currency::Stone, 3}};
        b.exchange.outCurrency = Currency::Coins;
        b.exchange.exchangeResult = 2;
        b.time = 2.f;
        b.convertionDisplayTemplate = "ConvertionDisplay";
    });
    SceneObject& paid = engine.CreateObject("Paid");
    // The object serves as a witness: it starts active, and is switched off when onExchange runs.
    workshop.exchange.onExchange.AddBinding(paid, "SceneObject", "SetActive", false);
    auto* display = workshop.Owner().GetComponentInChildren<ConvertionDisplay>(true);
    ASSERT_TRUE(display);
    // At 3 stone a batch, 10 stone give three batches: 9 are offered and 1 stays with the miner.
    Hold({0, 0, 0, 10});

    workshop.DoAction(*miner);
    ASSERT_EQ(Shown().size(), 1u);
    Tap(0);
    ASSERT_EQ(spawner.drops.size(), 1u);
    EXPECT_EQ(spawner.drops[0].value, CurrencyValue(Currency::Stone, 9));
    EXPECT_EQ(spawner.drops[0].end, &workshop.GetTransform());
    EXPECT_EQ(spawner.drops[0].receiver, nullptr) << "the units fly for show";
    // One unit beyond the three batches stays for a later conversion.
    workshop.exchange.Add({Currency::Stone, 1});
    Frames(2);
    EXPECT_TRUE(paid.ActiveSelf()) << "the payment finishes 0.3 s after the resources set off";
    EXPECT_EQ(miner->Inventory().GetCurrency(Currency::Stone), 10);

    Seconds(0.3f);
    EXPECT_FALSE(paid.ActiveSelf());
    EXPECT_EQ(miner->Inventory().GetCurrency(Currency::Stone), 1) << "taken and counted at the finish";
    // The unit added by hand plus the 9 paid. The hand-added one never passed through the
    // inventory, which went from 10 to 1.
    EXPECT_EQ(workshop.exchange.CurrentValue, std::vector<int32_t>{10});
    EXPECT_LT(workshop.exchange.ConvertionTime, 0.05f) << "the finish restarted the timer";
    Frames(2); // the display comes on in one frame and fills in from the next
    EXPECT_TRUE(display->Owner().ActiveSelf());
    EXPECT_EQ(display->quantity->text, "x6") << "three batches give six";
    EXPECT_EQ(display->eta->text, "2");
    // Together with the two frames above this stops just short of the 2 s conversion, and the next
    // 0.2 s crosses it. A slightly longer wait here would let the coins out too early.
    Seconds(1.9f);
    EXPECT_TRUE(spawner.Loose().empty());
    Seconds(0.2f);
    // The three batches come out as a single drop of 6, not as three drops of 2, and 9 of the 10
    // stone are used up.
    EXPECT_THAT(spawner.Loose(), testing::ElementsAre(CurrencyValue(Currency::Coins, 6)));
    EXPECT_EQ(workshop.exchange.CurrentValue, std::vector<int32_t>{1});
    Frames(1);
    EXPECT_FALSE(display->Owner().ActiveSelf()) << "one unit is no batch: the display goes";
    EXPECT_FLOAT_EQ(workshop.exchange.ConvertionTime, 0.f);
}

TEST_F(WorkshopWorld, OutputFillsTheStoreToItsLimitTheRestFallsOutAndActingEmptiesIt) {
    Block& chest = Post([](Block& b) {
        b.exchange.outCurrency = Currency::Coins;
        b.storeLimit = 10;
        b.storeDisplayTemplate = "StoreDisplay";
    });
    auto* display = chest.Owner().GetComponentInChildren<StoreDisplay>(true);
    ASSERT_TRUE(display);
    EXPECT_FALSE(display->Owner().ActiveSelf()) << "an empty store shows nothing";
    chest.exchange.Store = 8;
    Block& workshop = Workshop({{Currency::Stone, 1}}, Currency::Coins, 5, 0.5f);
    // Linked before any stone goes in, so the output of the first batch already has a store to go
    // to.
    workshop.store = &chest;
    workshop.exchange.Add({Currency::Stone, 1});
    Seconds(1.f);

    // The store held 8 and the batch makes 5: 2 fill it to its limit of 10 and the other 3 fall
    // out.
    EXPECT_EQ(chest.exchange.Store, 10);
    EXPECT_THAT(spawner.Loose(), testing::ElementsAre(CurrencyValue(Currency::Coins, 3)));
    EXPECT_TRUE(display->Owner().ActiveSelf());
    EXPECT_EQ(display->amount->text, "10/10");
    EXPECT_TRUE(display->limit) << "a full store blinks";

    // Forgets the 3 coins that overflowed, so that the check below sees just what the chest gives
    // out.
    spawner.drops.clear();
    EXPECT_FALSE(chest.DoAction(*miner));
    EXPECT_THAT(spawner.Loose(), testing::ElementsAre(CurrencyValue(Currency::Coins, 10)));
    EXPECT_EQ(chest.exchange.Store, 0);
    EXPECT_FALSE(display->Owner().ActiveSelf());
    EXPECT_TRUE(Shown().empty()) << "a store has nothing to offer";
}

TEST_F(WorkshopWorld, StepDealsDoOneThingPerDealRaiseTheirPriceAndEndOffered) {
    Block& outer = Post([](Block&) {});
    Block& inner = Post([](Block&) {});
    SceneObject& lamp = engine.CreateObject("Lamp");
    lamp.SetActive(false);
    Block& post = Post([&](Block& b) {
        b.exchange.type = Exchange::ExchangeType::Deal;
        b.exchange.inCurrency = {{Currency::Coins, 20}};
        b.exchange.dealDescription = "OPEN";
        b.exchange.dealIcon = "Icons/Door";
        b.exchange.useSteps = true;
        b.exchange.steps.resize(2);
        b.exchange.steps[0].AddBinding(outer.Owner(), "Block", "KillBlock");
        b.exchange.steps[0].AddBinding(lamp, "SceneObject", "SetActive", true);
        b.exchange.steps[1].AddBinding(inner.Owner(), "Block", "KillBlock");
    });
    // onExchange runs beside the step of the deal. Here it adds 15 to the post's own price, so
    // that 20 becomes 35 once the first deal is done.
    post.exchange.onExchange.AddBinding(post.Owner(), "Block", "AddInCurrency", 15);
    Hold({100, 0, 0, 0});

    post.DoAction(*miner);
    auto shown = Shown();
    ASSERT_EQ(shown.size(), 1u);
    auto* deal = dynamic_cast<DealRequest*>(shown[0].get());
    ASSERT_TRUE(deal);
    EXPECT_EQ(deal->InAmount, std::vector<int32_t>{20});
    EXPECT_EQ(deal->DealDescription, "OPEN");
    EXPECT_EQ(deal->Icon, "Icons/Door");
    Tap(0);
    post.DoAction(*miner);
    EXPECT_TRUE(Shown().empty()) << "no offer at the old price while the payment is under way";
    // Still one drop: acting again during the payment neither offered nor charged anything.
    ASSERT_EQ(spawner.drops.size(), 1u);
    EXPECT_EQ(spawner.drops[0].end, &post.GetTransform()) << "the price flies into the post";
    EXPECT_EQ(spawner.drops[0].receiver, nullptr) << "and is spent there";
    Seconds(0.4f);
    EXPECT_EQ(miner->Inventory().GetCurrency(Currency::Coins), 80);
    EXPECT_TRUE(outer.Dead());
    EXPECT_FALSE(outer.Owner().ActiveSelf());
    EXPECT_TRUE(lamp.ActiveSelf());
    EXPECT_FALSE(inner.Dead()) << "one step per deal";
    EXPECT_EQ(post.exchange.InCurrency()[0].Count(), 35);

    post.DoAction(*miner);
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_EQ(Shown()[0]->InAmount, std::vector<int32_t>{35}) << "the raised price is asked";
    Tap(0);
    Seconds(0.4f);
    EXPECT_EQ(miner->Inventory().GetCurrency(Currency::Coins), 45);
    EXPECT_TRUE(inner.Dead());
    // With steps in use, the deal counts as null once both are done, even though onExchange still
    // has a binding. Without steps, as further down, a binding on onExchange is what makes a deal
    // worth offering.
    EXPECT_TRUE(post.exchange.IsDealNull());
    post.DoAction(*miner);
    EXPECT_TRUE(Shown().empty()) << "every step done: nothing more is offered";

    // A deal without steps that does nothing is never offered; one that does something is.
    Block& empty = Post([](Block& b) {
        b.exchange.type = Exchange::ExchangeType::Deal;
        b.exchange.inCurrency = {{Currency::Coins, 1}};
    });
    EXPECT_TRUE(empty.exchange.IsDealNull());
    empty.DoAction(*miner);
    EXPECT_TRUE(Shown().empty());
    empty.exchange.onExchange.AddBinding(lamp, "SceneObject", "SetActive", false);
    EXPECT_FALSE(empty.exchange.IsDealNull());
    empty.DoAction(*miner);
    EXPECT_EQ(Shown().size(), 1u);
}

TEST_F(WorkshopWorld, APaymentTheInventoryNoLongerHoldsTakesNothing) {
    Block& workshop = Workshop({{Currency::Stone, 2}, {Currency::Coins, 1}}, Currency::Emeralds, 1, 1.f);
    Hold({5, 0, 0, 6});
    workshop.DoAction(*miner);
    Hold({5, 0, 0, 3}); // spent elsewhere while the offer of 3 batches stood
    Tap(0);
    Seconds(0.5f);
    // The offer asks for 6 stone and 3 coins. The 5 coins would cover their part but 3 stone do
    // not, and the payment is all or nothing, so the coins stay too.
    EXPECT_EQ(miner->Inventory().ToArray(), (std::vector<int32_t>{5, 0, 0, 3}));
    EXPECT_TRUE(spawner.drops.empty());
    EXPECT_EQ(workshop.exchange.CurrentValue, (std::vector<int32_t>{0, 0}));
}

TEST_F(WorkshopWorld, TheExchangeSequenceStopsWithTheBlock) {
    Block& post = Post([&](Block& b) {
        b.exchange.type = Exchange::ExchangeType::Deal;
        b.exchange.inCurrency = {{Currency::Coins, 5}};
    });
    SceneObject& paid = engine.CreateObject("Paid");
    // The binding does two jobs: without one the deal would be null and never offered, and the
    // object it switches off tells whether the deal ran.
    post.exchange.onExchange.AddBinding(paid, "SceneObject", "SetActive", false);
    Hold({5, 0, 0, 0});
    post.DoAction(*miner);
    Tap(0);
    // Switched off straight after the tap, before the 0.3 s are up; the wait that follows is long
    // enough for a sequence still running to finish.
    post.Owner().SetActive(false);
    Seconds(0.5f);
    EXPECT_TRUE(paid.ActiveSelf()) << "switched off before the finish: the deal does not run";
    EXPECT_EQ(miner->Inventory().GetCurrency(Currency::Coins), 5) << "and the price stays with the miner";
}

TEST_F(WorkshopWorld, APriceInTheAirIsSavedOnceInTheInventoryUntilTheBlockTakesItThenNeverAsLoot) {
    PoolObject::InitPool();
    // Replaces the recording spawner set by the fixture, which makes no pickups and so could not
    // show units in flight. The fixture's destructor clears this provider as well.
    ICurrencySpawner::SetProvider([] { return CurrencyFactory::Instance(); });
    Block& door = Post([](Block&) {});
    Block& post = Post([&](Block& b) {
        b.exchange.type = Exchange::ExchangeType::Deal;
        b.exchange.inCurrency = {{Currency::Coins, 15}};
        b.exchange.useSteps = true;
        b.exchange.steps.resize(1);
        b.exchange.steps[0].AddBinding(door.Owner(), "Block", "KillBlock");
    });
    post.exchange.onExchange.AddBinding(post.Owner(), "Block", "AddInCurrency", 25);
    // The 6 s conversion outlasts the waits below, so no finished coins can turn up among the loot
    // being checked.
    Block& workshop = Workshop({{Currency::Stone, 5}}, Currency::Coins, 3, 6.f);
    struct Case {
        Block* block;
        std::vector<int32_t> held;
        std::function<bool()> taken;
    };
    // Each case holds exactly its price, 15 coins or two batches of 5 stone, so the inventory is
    // all zeros once the block has taken it.
    const Case cases[] = {
        {&post, {15, 0, 0, 0}, [&] { return door.Dead(); }},
        {&workshop, {0, 0, 0, 10}, [&] { return workshop.exchange.CurrentValue[0] == 10; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.block == &post ? "deal" : "conversion");
        Hold(c.held);
        c.block->DoAction(*miner);
        Tap(0);
        // Before the block takes the price and after, with the paid units on their way.
        for (auto [wait, taken] : {std::pair{0.1f, false}, std::pair{0.4f, true}}) {
            Seconds(wait);
            const auto& inUse = CurrencyPickupMover::Instance()->Pickups();
            ASSERT_TRUE(std::any_of(inUse.begin(), inUse.end(), [](CurrencyPickup* p) {
                return p->Flying();
            })) << "the price is in the air";
            auto saved = std::dynamic_pointer_cast<PlayerData>(miner->GetData());
            // The saved inventory and the block are read at the same moment, so the price is found
            // in exactly one of them: with the miner before the finish, in the block's hands after
            // it.
            EXPECT_EQ(saved->Inventory, taken ? std::vector<int32_t>(4, 0) : c.held);
            EXPECT_EQ(c.taken(), taken);
            EXPECT_TRUE(CurrencyPickup::GetCurrencyData().Poses.empty()) << "a paid unit is no loot";
        }
        // Gives the paid units time to land, so that the next case looks for its own price in the
        // air and not for this one.
        Seconds(1.f);
        c.block->StopAction();
    }
}

TEST_F(WorkshopWorld, ARestoredStoreAndConversionShowWhatTheyHoldFromTheFirstFrame) {
    // Restores without a file: the block's own record is changed and loaded back into it. The paid
    // list has one entry per input, so it is empty for the chest, which has none.
    auto restore = [](Block& block, std::vector<int32_t> paid, int32_t store) {
        auto record = std::dynamic_pointer_cast<BlockData>(block.GetData());
        record->ExchangeData->CurrentValue = std::move(paid);
        record->ExchangeData->Store = store;
        block.Load(record);
    };
    Block& chest = Post([](Block& b) {
        b.exchange.outCurrency = Currency::Coins;
        b.storeLimit = 30;
        b.storeDisplayTemplate = "StoreDisplay";
    });
    Block& workshop = Post([](Block& b) {
        b.exchange.inCurrency = {{Currency::Stone, 5}};
        b.exchange.outCurrency = Currency::Coins;
        b.exchange.exchangeResult = 3;
        b.time = 6.f;
        b.convertionDisplayTemplate = "ConvertionDisplay";
    });
    restore(chest, {}, 12);
    restore(workshop, {10}, 0);
    Frames(1);
    auto* store = chest.Owner().GetComponentInChildren<StoreDisplay>(true);
    auto* convertion = workshop.Owner().GetComponentInChildren<ConvertionDisplay>(true);
    ASSERT_TRUE(store && convertion);
    EXPECT_TRUE(store->Owner().ActiveSelf());
    EXPECT_EQ(store->amount->text, "12/30");
    EXPECT_TRUE(convertion->Owner().ActiveSelf());
    // The 10 restored stone make two batches of 5, and each gives 3 coins.
    EXPECT_EQ(convertion->quantity->text, "x6");
}

TEST_F(WorkshopWorld, AWorkshopsExchangeRecordComesBackThroughTheSaveFile) {
    Block& workshop = Workshop({{Currency::Stone, 3}, {Currency::Coins, 1}}, Currency::Emeralds, 1, 9.f);
    workshop.uid = "forge";
    // Enough for two batches, since 7 / 3 and 2 / 1 both give 2. The restored workshop therefore
    // has something to convert, which the last check needs for the timer to move.
    workshop.exchange.CurrentValue = {7, 2};
    workshop.exchange.ConvertionTime = 1.25f;
    workshop.exchange.Store = 4;
    workshop.exchange.DealStep = 1;

    ProgressFile progress;
    progress.LevelBlocks.push_back(std::dynamic_pointer_cast<BlockData>(workshop.GetData()));
    const std::string path = (DataDir() / "workshop.dat").string();
    ASSERT_TRUE(SaveLoad::Save(progress, path));
    // Reading into a fresh record means that the values compared below can only have come from the
    // file.
    ProgressFile read;
    ASSERT_TRUE(SaveLoad::Load(read, path));
    ASSERT_EQ(read.LevelBlocks.size(), 1u);

    Block& restored = Workshop({{Currency::Stone, 3}, {Currency::Coins, 1}}, Currency::Emeralds, 1, 9.f);
    restored.Load(read.LevelBlocks[0]);
    EXPECT_EQ(restored.exchange.CurrentValue, (std::vector<int32_t>{7, 2}));
    // Checked before another frame runs, while the timer still has exactly the saved value; the
    // single frame after that is enough to carry it past 1.25.
    EXPECT_FLOAT_EQ(restored.exchange.ConvertionTime, 1.25f);
    EXPECT_EQ(restored.exchange.Store, 4);
    EXPECT_EQ(restored.exchange.DealStep, 1);
    Frames(1);
    EXPECT_GT(restored.exchange.ConvertionTime, 1.25f) << "the timer runs on from where it was";
}

} // namespace
} // namespace Orvane
