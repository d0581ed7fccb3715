/*
 * Keeps one HUD at a time registered as the IHud instance and feeds its widgets from the miner's
 * state. The first frame wires the windows, the inventory panel and the bonus timers, then lifts
 * the fade. From then on each update polls the miner, the game state and the screen size, while
 * level and language changes arrive as events. Purchases, world gains, pop-ups and messages are
 * pushed in by callers. The bag counter and its floating "+n" share lastHeld, gained and gainLeft,
 * which ShowBagFill, ShowGain and TickGain hand on from frame to frame.
 */
#include "ui/GameUI.h"

#include "audio/Haptic.h"
#include "audio/SoundContainer.h"
#include "audio/SoundEmitter.h"
#include "battle/Gun.h"
#include "core/ConvertionRequest.h"
#include "core/Developer.h"
#include "core/Game.h"
#include "core/MessageRequest.h"
#include "core/Strings.h"
#include "core/Utils.h"
#include "economy/ShopManager.h"
#include "persistence/SaveLoad.h"
#include "persistence/SaveLoadManager.h"
#include "platform/animation/Tween.h"
#include "platform/base/Math.h"
#include "platform/engine/Application.h"
#include "platform/engine/World.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneReferences.h"
#include "platform/scene/Templates.h"
#include "platform/time/Time.h"
#include "platform/ui/DevGui.h"
#include "player/Joy.h"
#include "player/Player.h"
#include "shop/BagShopWindow.h"
#include "shop/GunShopWindow.h"
#include "shop/PlayerShopWindow.h"
#include "shop/SkinShopWindow.h"
#include "ui/BonusCounter.h"
#include "ui/HudBurst.h"
#include "ui/HudClearance.h"
#include "ui/InventoryDisplay.h"
#include "ui/MessageWindow.h"
#include "ui/Popup.h"
#include "ui/SettingsWindow.h"
#include "ui/Tutorial.h"
#include "ui/WorldGain.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <glm/geometric.hpp>
#include <tuple>

namespace Orvane {

using namespace Platform;

// purchaseBurst and worldGainHolder have no key here, so reading this JSON leaves both as they
// are; the methods that use them test for an empty reference first.
void from_json(const Json& j, GameUI& ui) {
    Read(j, "canvas", ui.canvas);
    Read(j, "fade", ui.fade);
    Read(j, "joy", ui.joy);
    Read(j, "inventoryDisplay", ui.inventoryDisplay);
    Read(j, "popups", ui.popups);
    Read(j, "settingsWindow", ui.settingsWindow);
    Read(j, "pickaxeHolder", ui.pickaxeHolder);
    Read(j, "bagHolder", ui.bagHolder);
    Read(j, "pickaxeLevel", ui.pickaxeLevel);
    Read(j, "bagLevel", ui.bagLevel);
    Read(j, "levelUpShine", ui.levelUpShine);
    Read(j, "bagLevelUpShine", ui.bagLevelUpShine);
    Read(j, "bagCapacity", ui.bagCapacity);
    Read(j, "bagGain", ui.bagGain);
    Read(j, "playerShopWindow", ui.playerShopWindow);
    Read(j, "bagShopWindow", ui.bagShopWindow);
    Read(j, "gunShopWindow", ui.gunShopWindow);
    Read(j, "skinShopWindow", ui.skinShopWindow);
    Read(j, "soundContainer", ui.soundContainer);
    Read(j, "countSound", ui.countSound);
    Read(j, "bonusTemplate", ui.bonusTemplate);
    Read(j, "bonusHolder", ui.bonusHolder);
    Read(j, "messageWindow", ui.messageWindow);
}

// --- registration and frames ---------------------------------------------------------------------

void GameUI::OnEnable() {
    // A second HUD removes its own object before it has registered or subscribed to anything. The
    // return has to follow at once, because this component goes with its object.
    if (IHud* other = IHud::Instance(); other && other != this) {
        DestroyNow(Owner());
        return;
    }
    SetInstance(this);
    // Before the miner's own first frame, which announces the restored levels.
    Player::onPickaxeLevelChanged.Add(this, &GameUI::OnPickaxeLevelChanged);
    Player::onBagLevelChanged.Add(this, &GameUI::OnBagLevelChanged);
    Strings::onLanguageChanged.Add(this, &GameUI::OnLanguageChanged);
}

void GameUI::OnDisable() {
    // A duplicate turned away in OnEnable also ends up here. It was never the instance, so it must
    // not release the slot that the first HUD holds.
    if (IHud::Instance() != this) return;
    Release(this);
    Player::onPickaxeLevelChanged.Remove(this, &GameUI::OnPickaxeLevelChanged);
    Player::onBagLevelChanged.Remove(this, &GameUI::OnBagLevelChanged);
    Strings::onLanguageChanged.Remove(this, &GameUI::OnLanguageChanged);
}

void GameUI::OnStart() {
    StartSequence(FirstFrame());
}

// A sequence because of the pause near its end: all the wiring is done before the first wait, and
// only 0.1 s later does the fade start on its 0.4 s way to clear.
Sequence GameUI::FirstFrame() {
    if (messageWindow) messageWindow->GameUI = this;
    if (Player* miner = Player::Instance(); miner && inventoryDisplay)
        inventoryDisplay->Init(miner->Inventory(), &miner->Owner());
    if (settingsWindow) settingsWindow->Init();
    for (ShopWindow* window : std::initializer_list<ShopWindow*>{playerShopWindow.Get(), bagShopWindow.Get(),
                                                                 gunShopWindow.Get(), skinShopWindow.Get()})
        if (window) window->SetHud(this);
    PlaceReceivePoint();
    CreateBonusCounters();
    co_await Wait::Seconds(0.1f);
    if (fade) Tween::Fade(*fade, 0.f, 0.4f);
}

// Runs in the first frame and again from OnUpdate when the screen changes. The point is created
// once; later calls only move it, so whoever holds its transform can keep it.
void GameUI::PlaceReceivePoint() {
    Camera* camera = Utils::MainCamera();
    if (!inventoryReceivePoint) inventoryReceivePoint = &CreateObject("InventoryReceiverPoint");
    SceneObject& point = *inventoryReceivePoint;
    // Noted before the camera test, so a level without a main camera does not bring OnUpdate back
    // here every frame. The next attempt comes with the next change of size or safe area.
    laidOutFor = {Screen::Width(), Screen::Height()};
    laidOutSafe = Screen::SafeArea();
    if (!camera) return;
    // As a child of the camera the point travels with it and stays behind the same spot of the
    // screen without being placed anew each frame.
    if (point.GetTransform().Parent() != &camera->GetTransform())
        point.GetTransform().SetParent(&camera->GetTransform(), false);
    glm::vec2 corner{0.f};
    if (inventoryDisplay)
        if (auto* rect = inventoryDisplay->GetComponent<RectTransform>()) {
            // The target is the panel's lower left corner. Without a panel or its rect the corner
            // stays at (0, 0), the origin of the screen.
            Rect r = Utils::RectTransformToScreenSpace(*rect);
            corner = {r.XMin(), r.YMin()};
        }
    point.GetTransform().SetPosition(camera->ScreenToWorldPoint({corner.x, corner.y, ReceivePointDistance}));
    // Unloaded resources fly here, into the panel that counts them.
    if (Player* miner = Player::Instance(); miner && !miner->inventoryReceivePoint)
        miner->inventoryReceivePoint = &point;
}

void GameUI::CreateBonusCounters() {
    // Sized before the template is tested, so the list has its five entries even when no counter
    // can be made; OnUpdate passes over the empty ones.
    bonusCounters.assign(BonusSlots, nullptr);
    if (bonusTemplate.empty() || !Templates::Has(bonusTemplate)) return;
    // This table and the handlers below are matched by slot index and must keep the same order:
    // slot 3, for instance, pairs Dexterity with the cannon's DexterityBonus.
    static constexpr BonusType kinds[BonusSlots] = {BonusType::Magnet, BonusType::Strength, BonusType::Speed,
                                                    BonusType::Dexterity, BonusType::Shield};
    Transform* parent = bonusHolder ? &bonusHolder->GetTransform() : &GetTransform();
    // The miner's three bonuses and the cannon's two; a level without one of them leaves its
    // timers unbound.
    Player* miner = Player::Instance();
    Cannon::Gun* cannon = Cannon::Gun::Instance();
    struct Bound {
        BonusHandler* handler;
        const Object* holder;
    };
    const Bound handlers[BonusSlots] = {
        {miner ? &miner->MagnetBonus : nullptr, miner ? &miner->Owner() : nullptr},
        {miner ? &miner->StrengthBonus : nullptr, miner ? &miner->Owner() : nullptr},
        {miner ? &miner->SpeedBonus : nullptr, miner ? &miner->Owner() : nullptr},
        {cannon ? &cannon->DexterityBonus : nullptr, cannon ? &cannon->Owner() : nullptr},
        {cannon ? &cannon->ShieldBonus : nullptr, cannon ? &cannon->Owner() : nullptr},
    };
    for (int slot = 0; slot < BonusSlots; ++slot) {
        SceneObject& made = Instantiate(bonusTemplate, glm::vec3(0.f), glm::quat(1.f, 0.f, 0.f, 0.f), parent);
        // At the holder's anchor, not at the screen's corner; the holder lines the timers up.
        if (auto* rect = made.GetComponent<RectTransform>()) rect->SetAnchoredPosition({0.f, 0.f});
        BonusCounter* counter = made.GetComponent<BonusCounter>();
        if (!counter) continue;
        const Bound& bound = handlers[slot];
        counter->Set(bound.handler, bound.holder, kinds[slot]);
        bonusCounters[static_cast<size_t>(slot)] = counter;
        // Starts hidden; from the next update on, HandlerActive decides each frame whether the
        // timer is seen.
        made.SetActive(false);
    }
}

// Null until the first frame has placed the point, so callers have to allow for that.
Transform* GameUI::InventoryReceivePoint() const {
    SceneObject* point = inventoryReceivePoint.Get();
    return point ? &point->GetTransform() : nullptr;
}

void GameUI::OnUpdate() {
    if (Developer::Enabled && Input::GetKeyDown(Key::F1)) EnableDevMode();
    // A resized or turned screen moved the panel: resources fly to where it is now.
    if (inventoryReceivePoint &&
        (glm::ivec2(Screen::Width(), Screen::Height()) != laidOutFor || Screen::SafeArea() != laidOutSafe))
        PlaceReceivePoint();
    for (auto& counter : bonusCounters)
        if (BonusCounter* c = counter.Get()) c->Owner().SetActive(c->HandlerActive());
    // Goes before ShowBagFill further down, so a gain noticed in this frame keeps its full
    // GainTime until the next one.
    TickGain();
    // A level without a state table has nothing that could be steered.
    if (Orvane::Joy* j = joy.Get(); j && Game::Instance()) {
        const auto& states = Game::Instance()->gameStates;
        int index = Game::Instance()->currentGameState;
        // The index is checked against the table before CurrentGameState is asked; with an index
        // outside it the joystick is hidden.
        bool known = index >= 0 && index < static_cast<int>(states.size());
        j->Owner().SetActive(known && Game::CurrentGameState().JoyVisible());
    }
    if (Player* miner = Player::Instance()) {
        // Without a catalogue the bag keeps the limit it has, and no error every frame.
        int32_t capacity = ShopManager::Instance() ? miner->GetBagStat() : miner->Bag().MaxCapacity;
        ShowBagFill(miner->Bag().Capacity(), capacity);
    }
}

void GameUI::OnOverlay() {
    if (ShowDebug) DrawDebug();
}

// --- feedback ------------------------------------------------------------------------------------

void GameUI::PlaySound(std::string_view id) {
    if (SoundContainer* container = soundContainer.Get()) container->PlaySound(id);
}

void GameUI::Click() {
    Haptic::Vibrate(10, 20, std::function<void()>(&Haptic::SelectionFeedback));
    PlaySound("click");
}

void GameUI::Pop() {
    Haptic::Vibrate(10, 20, std::function<void()>(&Haptic::SelectionFeedback));
    PlaySound("pop");
}

void GameUI::UpgradeSound() {
    PlaySound("upgrade");
    Haptic::Vibrate(50, 40, IosImpact::Medium);
}

void GameUI::PlayCountSound() {
    if (SoundEmitter* s = countSound.Get()) s->Play();
}

// --- windows -------------------------------------------------------------------------------------

void GameUI::ResetJoy() {
    if (Orvane::Joy* j = joy.Get()) j->ResetInput();
}

// The click answers the button even if the level has no such window; the pop is added only when a
// window really opens.
void GameUI::OpenShop(ShopWindow* window) {
    ResetJoy();
    Click();
    if (window) {
        window->Show();
        Pop();
    }
}

void GameUI::LevelUpPickaxe() {
    OpenShop(playerShopWindow.Get());
}

void GameUI::LevelUpBag() {
    OpenShop(bagShopWindow.Get());
}

void GameUI::LevelUpSkin() {
    OpenShop(skinShopWindow.Get());
}

void GameUI::LevelUpGun() {
    OpenShop(gunShopWindow.Get());
}

void GameUI::Settings() {
    ResetJoy();
    Click();
    if (settingsWindow) {
        // The same button opens and closes the window, by turning round the window object's own
        // active flag.
        SceneObject& window = settingsWindow->Owner();
        window.SetActive(!window.ActiveSelf());
    }
}

void GameUI::Rate() {
    Click();
    Application::OpenURL(StorePage);
}

void GameUI::Fade() {
    FadeTo(1.f, 0.4f);
}

void GameUI::FadeTo(float alpha, float seconds) {
    if (fade) Tween::Fade(*fade, alpha, seconds);
}

// The upgrade feedback comes first and does not depend on the burst, which may be absent. An
// element with a RectTransform throws from the centre of its screen rect; for one without, x and y
// of its position are taken as the screen point.
void GameUI::PurchaseOn(const Transform& uiElement) {
    UpgradeSound();
    const auto* rect = uiElement.Owner().GetComponent<RectTransform>();
    if (HudBurst* burst = purchaseBurst.Get())
        burst->Play(rect ? rect->ScreenRect().Center() : glm::vec2(uiElement.Position()));
}

void GameUI::PurchaseAt(const glm::vec3& world) {
    UpgradeSound();
    Camera* camera = Utils::MainCamera();
    HudBurst* burst = purchaseBurst.Get();
    if (!camera || !burst) return;
    const glm::vec3 screen = camera->WorldToScreenPoint(world);
    // A point behind the camera has a depth of zero or less, and its projected x and y would put
    // the burst in a misleading place. Such a purchase is only heard and felt.
    if (screen.z > 0.f) burst->Play({screen.x, screen.y});
}

void GameUI::ShowWorldGain(const glm::vec3& at, Currency currency, int32_t amount) {
    if (amount <= 0 || !worldGainHolder) return;
    // Quick gains at one spot read as one figure that grows.
    for (const Ref<WorldGain>& shown : worldGains)
        if (WorldGain* gain = shown.Get(); gain && gain->Owner().ActiveSelf() &&
                                           gain->GainCurrency() == currency &&
                                           gain->Age() < WorldGain::Time * 0.5f &&
                                           glm::distance(gain->From(), at) < WorldGain::JoinDistance) {
            // The first label that fits takes the amount: same currency, still in the first half
            // of its time, and close enough to the new spot. Past that half a new label is used,
            // since the old one is soon gone.
            gain->Add(amount);
            return;
        }
    Transform* holder = &worldGainHolder->GetTransform();
    SceneObject& made = TakePooled(WorldGain::Template, [holder]() -> SceneObject& {
        return Instantiate(WorldGain::Template, glm::vec3(0.f), glm::quat(1.f, 0.f, 0.f, 0.f), holder);
    });
    WorldGain* gain = made.GetComponent<WorldGain>();
    if (!gain) return;
    gain->Show(at, currency, amount);
    // The pool can hand back an object whose face is already listed. Adding it again would let the
    // list, which is searched on every gain, grow without end.
    for (const Ref<WorldGain>& known : worldGains)
        if (known.Get() == gain) return;
    worldGains.emplace_back(*gain);
}

// Only the canvas is switched off. This component stays enabled and subscribed, so levels and the
// bag count are still followed while nothing is drawn.
void GameUI::Hide() {
    if (canvas) canvas->SetEnabled(false);
}

void GameUI::Show() {
    if (canvas) canvas->SetEnabled(true);
}

// Gives the height in pixels, measured down from the top edge, that the top pieces take up, or 0
// without any. Y counts upwards: on a screen 1000 high, a piece from 900 to 980 passes the 750
// mark and covers 100, and the deepest such piece wins.
float GameUI::TopCover() const {
    HudClearance::Bands(topPieces);
    const float height = static_cast<float>(Screen::Height());
    float cover = 0.f;
    // The pieces whose upper edge lies in the screen's top quarter hang from its top.
    for (const Rect& r : topPieces)
        if (r.YMax() > height * 0.75f) cover = std::max(cover, height - r.YMin());
    return cover;
}

void GameUI::ShowMessage(const MessageRequest& request) {
    ResetJoy();
    if (messageWindow) messageWindow->ShowMessage(request);
}

// --- pop-ups -------------------------------------------------------------------------------------

Popup* GameUI::PopupShow(std::shared_ptr<PopupRequest> request, const glm::vec3& pos) {
    // Starts at 1 to keep the pickaxe notice out of the offers. The first pop-up not in view takes
    // the request; if all are showing, the request is dropped and the caller gets null.
    for (size_t i = 1; i < popups.size(); ++i) {
        Popup* popup = popups[i].Get();
        if (!popup || popup->Visible()) continue;
        Pop();
        // Placed before Set, because XOffset is read from the request and the next call moves the
        // request away.
        popup->PlaceAt(pos + Right * request->XOffset + Up * Popup::HeightAboveOwner);
        popup->Set(std::move(request));
        return popup;
    }
    return nullptr;
}

Popup* GameUI::PopupPickaxe(SceneObject* owner, int32_t requiredLevel, const glm::vec3& pos) {
    Popup* popup = popups.empty() ? nullptr : popups[0].Get();
    if (!popup) return nullptr;
    popup->PlaceAt(pos + Up * PickaxeNoticeHeight);
    // The notice travels as an ordinary request whose single amount is the required level, with no
    // currency, no result and an empty callback. Visibility is not asked here, so a notice already
    // showing is replaced by the new one.
    popup->Set(std::make_shared<ConvertionRequest>(
        owner, std::vector<Currency>{Currency::None}, std::vector<int32_t>{requiredLevel},
        std::vector<bool>{false}, Currency::None, 0, std::function<void()>{}));
    return popup;
}

// Unlike PopupCloseAll this includes element 0, so an owner's pickaxe notice closes along with its
// offers. Requests are matched by the identity of the owner object.
void GameUI::PopupClose(const SceneObject* owner) {
    for (auto& ref : popups)
        if (Popup* popup = ref.Get(); popup && popup->Visible() && popup->CurrentRequest() &&
                                      popup->CurrentRequest()->Owner.Get() == owner)
            popup->Hide();
}

// Closes the offers only; a pickaxe notice stays until its owner calls PopupClose or a new notice
// replaces it.
void GameUI::PopupCloseAll() {
    for (size_t i = 1; i < popups.size(); ++i)
        if (Popup* popup = popups[i].Get(); popup && popup->Visible()) popup->Hide();
}

// --- badges and counter --------------------------------------------------------------------------

void GameUI::OnPickaxeLevelChanged(Player&, int32_t newLevel) {
    ShowLevel({pickaxeHolder, pickaxeLevel, levelUpShine}, newLevel);
}

void GameUI::OnBagLevelChanged(Player&, int32_t newLevel) {
    ShowLevel({bagHolder, bagLevel, bagLevelUpShine}, newLevel);
}

// The badges are the texts the HUD filled in itself that stay on screen; the rest are written
// each frame or when next shown.
void GameUI::OnLanguageChanged() {
    const Player* miner = Player::Instance();
    if (!miner) return;
    if (pickaxeLevel) pickaxeLevel->text = Strings::Format("hud.level", miner->PickaxeLevel());
    if (bagLevel) bagLevel->text = Strings::Format("hud.level", miner->BagLevel());
}

void GameUI::ShowLevel(Badge badge, int level) {
    if (Time::TimeSinceLevelLoad() < LevelLoadGrace) {
        if (badge.text) badge.text->text = Strings::Format("hud.level", level);
        return;
    }
    StartSequence(LevelUp(badge, level));
}

// The badge is taken by value on purpose: the sequence outlives the call that started it, and a
// reference to the caller's temporary would dangle after the wait.
Sequence GameUI::LevelUp(Badge badge, int level) {
    // Clears whatever scale an earlier punch has left, in case two level-ups follow each other
    // closely.
    if (badge.holder) badge.holder->GetTransform().SetLocalScale(glm::vec3(1.f));
    if (badge.shine) {
        glm::vec2 p = badge.shine->AnchoredPosition();
        // Back to the start of its run, so that each level-up sweeps the full ShineTravel; only x
        // changes.
        badge.shine->SetAnchoredPosition({0.f, p.y});
        Tween::AnchorPosX(*badge.shine, ShineTravel, 0.5f);
    }
    // The figure changes 0.2 s into the shine's 0.5 s run, while it is still crossing the badge.
    // The references are tested again afterwards, as their objects may have gone during the wait.
    co_await Wait::Seconds(0.2f);
    if (badge.text) badge.text->text = Strings::Format("hud.level", level);
    UpgradeSound();
    if (SceneObject* holder = badge.holder.Get()) {
        Transform* t = &holder->GetTransform();
        // The callback holds a raw transform pointer and can run after the holder was destroyed,
        // so it asks this reference before touching it.
        Ref<SceneObject> alive = holder;
        Tween::PunchScale(*t, glm::vec3(0.2f), 0.5f, 2, 0.f, [t, alive] {
            if (alive) t->SetLocalScale(glm::vec3(1.f));
        });
    }
}

Color GameUI::BagCounterColor(int32_t held, int32_t capacity, float time) {
    if (held < capacity) return Color::White();
    // Ping-pong over a length of 1: up from 0 to 1 and back down every 2 seconds.
    float phase = std::fmod(time, 2.f);
    // With a full bag the counter is red from 0.5 to 1.5 s of each 2 s cycle. At time 2.7 the
    // phase is 0.7, which gives red; at 3.6 it is 1.6, folded back to 0.4, which gives white.
    float pingPong = phase <= 1.f ? phase : 2.f - phase;
    return pingPong > 0.5f ? Color{1.f, 0.f, 0.f, 1.f} : Color::White();
}

// Units going into the bag pulse the counter and float a "+n" up to it; n sums what comes in
// while the last one still floats.
void GameUI::ShowGain(int32_t held) {
    const int32_t before = lastHeld;
    lastHeld = held;
    Platform::Text* label = bagGain.Get();
    // lastHeld starts at -1, so the first call only records the count and a bag restored with
    // units in it shows no gain. A falling count is recorded too, and the next gain is measured
    // from there.
    if (before >= 0 && held > before) {
        // Going from 4 to 7 shows "+3"; reaching 9 before that has faded shows "+5" and starts the
        // time again. Once it has run out, going from 9 to 10 shows "+1".
        gained = gainLeft > 0.f ? gained + (held - before) : held - before;
        gainLeft = GainTime;
        if (Platform::Text* counter = bagCapacity.Get()) {
            Transform& panel = counter->GetTransform().Parent() ? *counter->GetTransform().Parent()
                                                                : counter->GetTransform();
            // A punch already under way is left to finish. Units can arrive in quick succession,
            // and a new punch on a stretched panel would build on the wrong scale.
            if (!Tween::Running(panel.Owner())) {
                Ref<SceneObject> alive(panel.Owner());
                Transform* t = &panel;
                Tween::PunchScale(panel, glm::vec3(0.15f), 0.25f, 1, 0.f, [t, alive] {
                    if (alive) t->SetLocalScale(glm::vec3(1.f));
                });
            }
        }
        if (label) {
            if (!label->Owner().ActiveSelf()) {
                label->Owner().SetActive(true);
                // The resting height is read only while the label is hidden, when it stands at its
                // base. Read in mid-flight it would take in part of the rise, and the label would
                // creep upwards with each gain.
                if (auto* rect = label->GetComponent<RectTransform>()) gainBaseY = rect->AnchoredPosition().y;
            }
            label->text = fmt::format("+{}", gained);
        }
    }
}

void GameUI::TickGain() {
    Platform::Text* label = bagGain.Get();
    if (!label || !label->Owner().ActiveSelf()) return;
    gainLeft -= Time::DeltaTime();
    // t runs from 0 to 1 over GainTime. With 0.45 s of the 0.9 s left it is 0.5: the label stands
    // 25 units above its base with an alpha of 0.75, so most of the fading falls in the second
    // half.
    const float t = Mathf::Clamp01(1.f - gainLeft / GainTime);
    auto* rect = label->GetComponent<RectTransform>();
    if (rect) rect->SetAnchoredPosition({rect->AnchoredPosition().x, gainBaseY + GainRise * t});
    label->color.a = 1.f - t * t;
    if (gainLeft <= 0.f) {
        // Put back before hiding, because ShowGain takes the height it finds at the next showing
        // as the base.
        if (rect) rect->SetAnchoredPosition({rect->AnchoredPosition().x, gainBaseY});
        label->Owner().SetActive(false);
    }
}

void GameUI::ShowBagFill(int32_t held, int32_t capacity) {
    // Comes before the text is tested, since the gain label and its count work without a bag
    // counter.
    ShowGain(held);
    Platform::Text* text = bagCapacity.Get();
    if (!text) return;
    // Called every frame for the colour's pulse; composing the figures costs allocations, so only a
    // change composes them again.
    if (held != shownBag.held || capacity != shownBag.capacity || Strings::Language() != shownBag.language) {
        shownBag.held = held;
        shownBag.capacity = capacity;
        // The language is part of the comparison because OnLanguageChanged does not write this
        // text; the next call here composes it in the new language.
        shownBag.language = Strings::Language();
        text->text = Strings::Format("hud.bag", held, capacity);
    }
    text->color = BagCounterColor(held, capacity, Time::Now());
}

// --- developer window ----------------------------------------------------------------------------

void GameUI::DrawDebug() {
    constexpr float Font = 22.f;
    // Stepping wraps both ways; an unset resource starts at the last one.
    auto wrap = [](int c) { return static_cast<Currency>(c < 0 ? 3 : c > 3 ? 0 : c); };
    debugCurrency = wrap(static_cast<int>(debugCurrency));
    if (!debug) {
        if (DevGui::Button("+", {30.f, 184.f, 56.f, 56.f}, Font)) debug = true;
        return;
    }
    if (DevGui::BeginWindow("Debug", {20.f, 184.f, 240.f, 746.f}, Font)) DrawDebugWindow(Player::Instance());
    // Called whether or not BeginWindow returned true; only the contents depend on its answer.
    DevGui::EndWindow();
}

void GameUI::DrawDebugWindow(Player* miner) {
    // Keeps the choice within 0 to 3: "+" on 3 gives 4, which becomes 0, and "-" on 0 gives -1,
    // which becomes 3.
    auto wrap = [](int c) { return static_cast<Currency>(c < 0 ? 3 : c > 3 ? 0 : c); };
    // One call both draws the button and tells whether it was pressed, so it stands first in the
    // conditions below. With the miner tested first, the buttons would vanish from a level without
    // one.
    auto button = [](const char* label, float y) {
        return DevGui::WindowButton(label, {15.f, y, 210.f, 38.f});
    };
    // The level and resource buttons need a miner, which a test level may not have.
    if (button("Level up Pickaxe", 30.f) && miner) miner->SetPickaxeLevel(miner->PickaxeLevel() + 1);
    if (button("Level down Pickaxe", 88.f) && miner) miner->SetPickaxeLevel(miner->PickaxeLevel() - 1);
    if (button("Level up Bag", 146.f) && miner) miner->SetBagLevel(miner->BagLevel() + 1);
    if (button("Level down Bag", 204.f) && miner) miner->SetBagLevel(miner->BagLevel() - 1);
    int c = static_cast<int>(debugCurrency);
    if (DevGui::WindowButton("-", {15.f, 262.f, 38.f, 38.f})) debugCurrency = wrap(c - 1);
    DevGui::WindowLabel(CurrencyName(debugCurrency), {53.f, 262.f, 134.f, 38.f}, true);
    if (DevGui::WindowButton("+", {187.f, 262.f, 38.f, 38.f})) debugCurrency = wrap(c + 1);
    for (auto [label, amount, y] : {std::tuple{"Add 10", 10, 322.f}, std::tuple{"Add 100", 100, 380.f},
                                    std::tuple{"Add 1000", 1000, 438.f}})
        if (button(label, y) && miner) miner->Inventory().Add({debugCurrency, amount});
    if (button("Skip tutorial", 506.f)) Tutorial::SetTutorialStep(Tutorial::SkippedStep);
    if (button("Reset saves", 564.f)) {
        // Nothing may write the progress again on the way out.
        if (SaveLoadManager* saves = SaveLoadManager::Current()) saves->SetStop(true);
        SaveLoad::DeleteSaves();
        Application::Quit();
    }
    if (button("Close", 662.f)) debug = false;
}

} // namespace Orvane
