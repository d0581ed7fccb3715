/*
 * Checks the HUD's own behaviour: the bag counter, the level badges, the fade, the inventory panel
 * and the settings window, down to the effects of less motion. The tests call the HUD or a window
 * directly and then read text, colour, scale or sound, running frames where an animation or a
 * delayed effect has to finish. Where no frame is run between the call and the check, that is part
 * of the claim: the effect must be there at once. Settings, language, text scale and motion are
 * shared static state, so the order of setting up and putting back matters.
 */
#include "core/Strings.h"
#include "core/Utils.h"
#include "economy/Inventory.h"
#include "persistence/Preferences.h"
#include "persistence/Settings.h"
#include "platform/animation/Tween.h"
#include "platform/audio/Audio.h"
#include "platform/base/Motion.h"
#include "platform/engine/Application.h"
#include "platform/render/ParticleSystem.h"
#include "platform/resources/Resources.h"
#include "platform/time/Time.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "player/Joy.h"
#include "ui/HudWorld.h"
#include "ui/InventoryDisplay.h"
#include "ui/SettingsWindow.h"

namespace Orvane {
namespace {

using namespace Platform;

constexpr Color Red{1.f, 0.f, 0.f, 1.f};

using Hud = Testing::HudWorld;

TEST(GameUIColours, TheBagCounterBlinksOnlyAtCapacity) {
    // Samples one blink: red at 0.75 and 1.25, white at 0.25 and 1.75. A bag over its capacity (5
    // of 3) counts as full; one below it stays white at a time when a full one is red.
    struct Case {
        int held, capacity;
        float time;
        Color expected;
    } cases[] = {
        {3, 3, 0.75f, Red}, {3, 3, 0.25f, Color::White()}, {3, 3, 1.25f, Red}, {3, 3, 1.75f, Color::White()},
        {5, 3, 0.75f, Red}, {2, 3, 0.75f, Color::White()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GameUI::BagCounterColor(c.held, c.capacity, c.time), c.expected)
            << c.held << "/" << c.capacity << " at " << c.time;
}

TEST_F(Hud, TheCounterShowsTheFill) {
    ui->ShowBagFill(2, 3);
    EXPECT_EQ(ui->bagCapacity->text, "2 / 3");
    EXPECT_EQ(ui->bagCapacity->color, Color::White());
}

TEST_F(Hud, UnitsGoingIntoTheBagFloatTheirCountUpToTheCounter) {
    ASSERT_TRUE(ui->bagGain);
    ui->ShowBagFill(1, 5);
    EXPECT_FALSE(ui->bagGain->Owner().ActiveSelf()) << "the first fill is what the bag held already";
    // From 1 to 2 and from 2 to 4 makes +1 and +2. No frame passes between them, so the first gain
    // is still floating and the second joins it.
    ui->ShowBagFill(2, 5);
    ui->ShowBagFill(4, 5);
    ASSERT_TRUE(ui->bagGain->Owner().ActiveSelf());
    EXPECT_EQ(ui->bagGain->text, "+3") << "what comes in while it floats adds up";
    ui->ShowBagFill(1, 5);
    EXPECT_EQ(ui->bagGain->text, "+3") << "unloading floats nothing";
    Seconds(GameUI::GainTime + 0.1f);
    EXPECT_FALSE(ui->bagGain->Owner().ActiveSelf());
}

TEST_F(Hud, LevelsSetWhileTheLevelLoadsShowAtOnceAndLaterOnesLevelUp) {
    Silence();
    Player& miner = Miner();
    miner.SetPickaxeLevel(4);
    EXPECT_EQ(ui->pickaxeLevel->text, "LVL.4");
    EXPECT_EQ(Playing(), "");
    EXPECT_FALSE(Tween::Running(*ui->pickaxeHolder)) << "no punch while loading";

    // Enough time for the loading phase to be over; from here a new level plays its show instead
    // of appearing at once.
    Seconds(0.3f);
    miner.SetBagLevel(2);
    EXPECT_EQ(ui->bagLevel->text, "LVL.1") << "the text changes once the shine has crossed a part";
    EXPECT_FLOAT_EQ(ui->bagLevelUpShine->AnchoredPosition().x, 0.f);
    Seconds(0.25f);
    EXPECT_EQ(ui->bagLevel->text, "LVL.2");
    EXPECT_EQ(Playing(), "upgrade");
    // About 0.85 s after the level was set, the shine has reached the end of its way and the
    // badge's scale is back at exactly 1.
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(ui->bagLevelUpShine->AnchoredPosition().x, GameUI::ShineTravel);
    EXPECT_EQ(ui->bagHolder->GetTransform().LocalScale(), glm::vec3(1.f));
}

TEST_F(Hud, TheFadeClearsAfterTheFirstFrameAndComesBackOnRequest) {
    EXPECT_FLOAT_EQ(ui->fade->color.a, 1.f);
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(ui->fade->color.a, 0.f);
    ui->Fade();
    Seconds(0.45f);
    EXPECT_FLOAT_EQ(ui->fade->color.a, 1.f);
}

TEST_F(Hud, ASecondHudDestroysItselfAndTheFirstStays) {
    // No frame is run before the checks, so the second HUD has to give way while it is being
    // instantiated.
    SceneObject& second = Instantiate("HUD");
    EXPECT_FALSE(second.Alive());
    EXPECT_EQ(GameUI::Instance(), ui);
}

TEST_F(Hud, TheReceivePointLiesInFrontOfTheCameraUnderThePanel) {
    Transform* point = ui->InventoryReceivePoint();
    ASSERT_NE(point, nullptr);
    Camera& camera = *Camera::Main();
    EXPECT_EQ(point->Parent(), &camera.GetTransform());
    // Screen points count from the bottom left, so on this 1920 by 1080 screen the panel's quarter
    // is x below 960 and y above 540; z is the distance from the camera.
    glm::vec3 screen = camera.WorldToScreenPoint(point->Position());
    EXPECT_NEAR(screen.z, GameUI::ReceivePointDistance, 1e-3f);
    EXPECT_LT(screen.x, 1920.f / 2.f) << "the panel is on the left";
    EXPECT_GT(screen.y, 1080.f / 2.f) << "and at the top";
}

TEST_F(Hud, TheFirstDrawOfTheDeveloperWindowPicksStone) {
    EXPECT_EQ(ui->debugCurrency, Currency::None);
    ui->DrawDebug();
    EXPECT_EQ(ui->debugCurrency, Currency::Stone);
}

// Made before the world, so that it outlives the panel bound to it.
struct HeldInventory {
    Inventory inventory;
};

struct InventoryPanel : HeldInventory, Testing::HudWorld {
    // Bases are built before members, so the HUD exists by the time this reference is taken.
    InventoryDisplay& panel = *ui->inventoryDisplay;
    InventoryPanel() {
        panel.Init(inventory);
        Silence();
    }
    // Rows lie in the order of the currency values: Coins is 0 and Stone is 3, the indices the
    // tests use directly.
    SceneObject& Row(Currency c) { return *panel.resourceDisplays[static_cast<size_t>(c)].holder; }
    bool CountPlayed() { return ui->countSound->source->IsPlaying(); }
};

TEST_F(InventoryPanel, EmptyHidesEverythingAndTheBackground) {
    EXPECT_FALSE(CountPlayed()) << "binding draws without a sound";
    for (Currency c : {Currency::Coins, Currency::Emeralds, Currency::Core, Currency::Stone})
        EXPECT_FALSE(Row(c).ActiveSelf());
    EXPECT_FALSE(panel.mainWindow->Enabled());
    EXPECT_EQ(panel.resourceDisplays[3].icon->sprite, "Icons/Stone");

    inventory.Add({Currency::Stone, 5});
    EXPECT_TRUE(Row(Currency::Stone).ActiveSelf());
    EXPECT_TRUE(panel.mainWindow->Enabled());
    EXPECT_EQ(panel.resourceDisplays[3].text->text, "5");
    EXPECT_TRUE(CountPlayed());
    EXPECT_TRUE(Tween::Running(Row(Currency::Stone)));
}

TEST_F(InventoryPanel, OnlyChangedAmountsPunchAndOnlyGainsTick) {
    inventory.Add({Currency::Coins, 3});
    // The coins' punch and tick have to be over, or they would be taken for effects of the next
    // change.
    Seconds(0.5f);
    ui->countSound->source->Stop();
    // Takes emeralds while the coins stay at 3: a punch on the coins' row would mean that the
    // panel animates rows whose amount did not change.
    inventory.Subtract({Currency::Emeralds, 2});
    EXPECT_FALSE(Tween::Running(Row(Currency::Coins))) << "an unchanged amount is not punched";
    // A change of zero, handed straight to the panel, is neither gain nor loss.
    panel.OnChange(inventory, {Currency::Coins, 0});
    EXPECT_FALSE(CountPlayed());
    inventory.Subtract({Currency::Coins, 1});
    EXPECT_EQ(panel.resourceDisplays[0].text->text, "2");
    EXPECT_FALSE(CountPlayed()) << "a loss makes no tick";
}

TEST(HudSettings, ASwitchWritesItsSettingAndLeavesTheOthers) {
    // A fixture made by hand: it needs a TestBody to be a complete class, and gtest runs neither
    // SetUp nor TearDown for it.
    struct World : Testing::HudWorld {
        void TestBody() override {}
    } world;
    Resources::ProvideJson("Mixer", Json::parse(R"({"parameters": {"volume": 0}})"));
    Settings::SetSounds(true);
    SettingsWindow& window = *world.ui->settingsWindow;
    world.ui->Settings();
    world.Frames();
    ASSERT_TRUE(window.Owner().ActiveSelf());
    EXPECT_FALSE(window.audioToggle->IsOn()) << "sound is on, so its off switch is off";
    EXPECT_EQ(window.versionText->text, "v" + std::string(Application::Version()));

    bool vibration = Settings::Vibration();
    std::string language = Settings::LangCode();
    window.audioToggle->Click();
    // Drops the settings held in memory, so that the reads below have to come from what the click
    // saved.
    Settings::Unload();
    EXPECT_FALSE(Settings::Sounds()) << "read back from the settings record";
    EXPECT_EQ(Settings::Vibration(), vibration);
    EXPECT_EQ(Settings::LangCode(), language);

    AudioMixer* mixer = Utils::Mixer();
    ASSERT_NE(mixer, nullptr);
    world.Frames(2);
    float db = 0.f;
    mixer->GetFloat("volume", db);
    EXPECT_FLOAT_EQ(db, Settings::MutedMixerVolume);
}

// The player who switches to Russian sees the window, the badges and what the window shows in
// Russian at the tap, before another frame; the other choices take effect at their taps too.
TEST(HudSettings, TheChoicesTakeEffectAtTheTap) {
    struct World : Testing::HudWorld {
        World() : HudWorld(true) {}
        void TestBody() override {}
    } world;
    SettingsWindow& window = *world.ui->settingsWindow;
    world.ui->Settings();
    world.Frames();
    auto title = [&] {
        for (Text* text : window.Owner().GetComponentsInChildren<Text>())
            if (text->Owner().Name() == "Title") return text->text;
        return std::string();
    };
    EXPECT_EQ(title(), "SETTINGS");
    int taps = 0;
    // The cap of ten taps ends the loop if Russian is not reached; the count below then fails.
    while (Strings::Language() != "ru" && taps < 10) {
        window.NextLanguage();
        ++taps;
        EXPECT_EQ(title(), Strings::Get("settings.title")) << Strings::Language();
    }
    EXPECT_EQ(taps, 5) << "English, German, Spanish, French, Portuguese, Russian";
    EXPECT_EQ(title(), "НАСТРОЙКИ");
    EXPECT_EQ(window.languageText->text, "Русский");
    EXPECT_EQ(world.ui->pickaxeLevel->text, "УР.1");
    Settings::Unload();
    EXPECT_EQ(Settings::LangCode(), "ru") << "kept in the settings";

    window.NextTextSize();
    EXPECT_FLOAT_EQ(Text::Scale(), 1.25f);
    EXPECT_EQ(window.textSizeText->text, "125%");

    auto* stick = world.ui->Joy()->GetComponent<RectTransform>();
    EXPECT_EQ(stick->anchorMin, glm::vec2(0.5f, 0.f));
    window.NextStickSide();
    EXPECT_EQ(stick->anchorMin, glm::vec2(0.f, 0.f)) << "the stick moves to the left thumb";
    EXPECT_EQ(window.stickText->text, "СЛЕВА");

    window.floatingStickToggle->Click();
    EXPECT_FALSE(world.ui->Joy()->constrained) << "a floating stick centres where the thumb lands";
    EXPECT_TRUE(world.ui->Joy()->autoHide);
    window.lessMotionToggle->Click();
    EXPECT_TRUE(Motion::Reduced());
    EXPECT_TRUE(Preferences::FloatingStick() && Preferences::LessMotion());
}

// Less motion: a punch keeps its time, and what waits for its end, but the scale stands still;
// bursts of particles are halved.
TEST(LessMotion, PunchesStandStillAndBurstsAreHalved) {
    struct World : Testing::HudWorld {
        void TestBody() override {}
    } world;
    Motion::SetReduced(true);
    SceneObject& o = world.engine.CreateObject("Punched");
    bool ended = false;
    Tween::PunchScale(o.GetTransform(), glm::vec3(0.4f), 0.2f, 3, 0.2f, [&] { ended = true; });
    world.Frames(3);
    EXPECT_TRUE(Tween::Running(o));
    EXPECT_EQ(o.GetTransform().LocalScale(), glm::vec3(1.f));
    world.Seconds(0.3f);
    EXPECT_TRUE(ended);
    auto& sparks = world.engine.CreateObject("Sparks").AddComponent<ParticleSystem>();
    sparks.Emit(5);
    // Half of 5 is 2.5, and the count is rounded up to 3.
    EXPECT_EQ(sparks.ParticleCount(), 3);
    // The switch is shared by the whole program, so it is put back for the tests that follow.
    Motion::SetReduced(false);
}

} // namespace
} // namespace Orvane
