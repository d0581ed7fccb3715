#pragma once

#include "core/Currency.h"
#include "core/IHud.h"
#include "platform/audio/Audio.h"
#include "platform/resources/Json.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/Popup.h"

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Orvane {

class BagShopWindow;
class BonusCounter;
class GunShopWindow;
class InventoryDisplay;
class Joy;
class MessageWindow;
class Player;
class PlayerShopWindow;
class Popup;
class PopupRequest;
class SettingsWindow;
class ShopWindow;
class SkinShopWindow;
class SoundContainer;
class WorldGain;
class HudBurst;
class SoundEmitter;

// The on-screen layer of a level: joystick, inventory panel, bag counter, level badges, bonus
// timers, the pop-up pool, the message box, the settings window and the full-screen fade. Other
// parts of the game reach it through IHud for windows, pop-ups, messages, interface feedback
// and the fade.
class GameUI : public Platform::Component, public IHud {
public:
    // Level changes announced this soon after the level loaded are the restored levels: shown at
    // once, without the level-up show.
    static constexpr float LevelLoadGrace = 0.2f;
    // Collected resources fly to this many units in front of the camera.
    static constexpr float ReceivePointDistance = 11.f;
    static constexpr float PickaxeNoticeHeight = 1.75f;
    static constexpr int BonusSlots = 5;
    static constexpr float ShineTravel = 240.f;
    static constexpr std::string_view StorePage = "https://orvane.example.com/store";

    Platform::Ref<Platform::Canvas> canvas;
    Platform::Ref<Platform::Image> fade;
    Platform::Ref<Orvane::Joy> joy;
    Platform::Ref<InventoryDisplay> inventoryDisplay;
    // Element 0 is the pickaxe notice; offers use the others.
    std::vector<Platform::Ref<Popup>> popups;
    Platform::Ref<SettingsWindow> settingsWindow;
    Platform::Ref<Platform::SceneObject> pickaxeHolder, bagHolder;
    Platform::Ref<Platform::Text> pickaxeLevel, bagLevel;
    Platform::Ref<Platform::RectTransform> levelUpShine, bagLevelUpShine;
    Platform::Ref<Platform::Text> bagCapacity;
    // "+3" floating up to the bag counter as units go into the bag; may be absent.
    Platform::Ref<Platform::Text> bagGain;
    Platform::Ref<PlayerShopWindow> playerShopWindow;
    Platform::Ref<BagShopWindow> bagShopWindow;
    Platform::Ref<GunShopWindow> gunShopWindow;
    Platform::Ref<SkinShopWindow> skinShopWindow;
    // "click", "pop" and "upgrade".
    Platform::Ref<SoundContainer> soundContainer;
    // The tick of collected resources being counted.
    Platform::Ref<SoundEmitter> countSound;
    std::string bonusTemplate;
    Platform::Ref<Platform::SceneObject> bonusHolder;
    Platform::Ref<MessageWindow> messageWindow;
    std::vector<Platform::Ref<BonusCounter>> bonusCounters;
    bool debug = false;
    Currency debugCurrency = Currency::None;

    static GameUI* Instance() { return dynamic_cast<GameUI*>(IHud::Instance()); }

    Orvane::Joy* Joy() const { return joy.Get(); }
    Orvane::Joy* Stick() const override { return joy.Get(); }
    SoundEmitter* CountSound() const { return countSound.Get(); }
    Platform::Transform* InventoryReceivePoint() const override;

    void Click() override;
    void Pop();
    void UpgradeSound() override;
    void PlayCountSound() override;

    void LevelUpPickaxe() override;
    void LevelUpBag() override;
    void LevelUpSkin() override;
    void LevelUpGun() override;
    void Settings();
    void Rate();
    void Fade() override;
    void FadeTo(float alpha, float seconds) override;
    void ShowWorldGain(const glm::vec3& at, Currency currency, int32_t amount) override;
    void PurchaseOn(const Platform::Transform& uiElement) override;
    void PurchaseAt(const glm::vec3& world) override;
    // The burst purchases throw, over the shop windows; may be absent.
    Platform::Ref<HudBurst> purchaseBurst;
    // Where the rising "+n" of the world live, under the windows.
    Platform::Ref<Platform::SceneObject> worldGainHolder;
    static void EnableDevMode() { ShowDebug = !ShowDebug; }
    void Hide() override;
    void Show() override;
    float TopCover() const override;
    void ShowMessage(const MessageRequest& request) override;

    Popup* PopupShow(std::shared_ptr<PopupRequest> request, const glm::vec3& pos) override;
    Popup* PopupPickaxe(Platform::SceneObject* owner, int32_t requiredLevel, const glm::vec3& pos) override;
    void PopupClose(const Platform::SceneObject* owner) override;
    void PopupCloseAll() override;

    void OnPickaxeLevelChanged(Player& sender, int32_t newLevel);
    void OnBagLevelChanged(Player& sender, int32_t newLevel);
    // The bag counter: "held / capacity", blinking red while the bag is full.
    void ShowBagFill(int32_t held, int32_t capacity);
    static Platform::Color BagCounterColor(int32_t held, int32_t capacity, float time);
    // How long the "+n" floats, and how far it rises on its way to the counter.
    static constexpr float GainTime = 0.9f, GainRise = 50.f;

    // The developer window's controls, on one overlay pass.
    void DrawDebug();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnOverlay() override;

private:
    // Every rising "+n" taken so far, each once: the pool keeps the objects, this the faces.
    std::vector<Platform::Ref<WorldGain>> worldGains;
    struct Badge {
        Platform::Ref<Platform::SceneObject> holder;
        Platform::Ref<Platform::Text> text;
        Platform::Ref<Platform::RectTransform> shine;
    };
    Platform::Sequence FirstFrame();
    Platform::Sequence LevelUp(Badge badge, int level);
    void ShowLevel(Badge badge, int level);
    void OnLanguageChanged();
    void PlaySound(std::string_view id);
    void ResetJoy();
    void OpenShop(ShopWindow* window);
    void PlaceReceivePoint();
    void CreateBonusCounters();
    void DrawDebugWindow(Player* miner);

    Platform::Ref<Platform::SceneObject> inventoryReceivePoint;
    // Kept between the camera's questions, so that asking allocates nothing.
    mutable std::vector<Platform::Rect> topPieces;
    void ShowGain(int32_t held);
    void TickGain();
    int32_t lastHeld = -1;
    // What the bag counter's text was composed from.
    struct {
        int32_t held = -1, capacity = -1;
        std::string language;
    } shownBag;
    int32_t gained = 0;
    float gainLeft = 0.f;
    float gainBaseY = 0.f;
    // The screen and safe area the receive point was placed for.
    glm::ivec2 laidOutFor{0};
    Platform::Rect laidOutSafe;
};

void from_json(const Platform::Json& j, GameUI& ui);

} // namespace Orvane
