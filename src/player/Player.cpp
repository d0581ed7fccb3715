/*
 * Runs the miner: the physics step looks for something to work on, and the frame update ticks
 * bonuses, steers, turns towards the target and empties the bag at a dump. Control hangs on
 * currentState: Idle permits the search, a successful DoAction switches to Action, and moving fast
 * enough or losing the target ends it through StopInteraction. Pickaxe and bag levels are looked
 * up in the shop catalogue for damage and capacity, so a change of level has to pass through
 * UpdatePickaxe and UpdateBag. Skins, the destroyed-block count and the events are class-wide and
 * have their own reset. Saving and loading cover the inventory, bag, levels, skins and block
 * count.
 */
#include "player/Player.h"

#include "analytics/AnalyticsFacts.h"
#include "audio/Haptic.h"
#include "battle/GunPoint.h"
#include "core/IHud.h"
#include "core/SavedValue.h"
#include "core/Utils.h"
#include "economy/CurrencyFactory.h"
#include "economy/CurrencyPickup.h"
#include "economy/ShopManager.h"
#include "persistence/PlayerData.h"
#include "platform/animation/Animator.h"
#include "platform/base/ClassState.h"
#include "platform/base/Log.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/SceneReferences.h"
#include "platform/time/Time.h"
#include "player/AnimatorAnchor.h"
#include "player/Joy.h"
#include "world/Block.h"
#include "world/Grid.h"
#include "world/IInteractable.h"

#include <limits>

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace Orvane {

using namespace Platform;

Player::OnStatLevelChanged Player::onPickaxeLevelChanged;
Player::OnStatLevelChanged Player::onBagLevelChanged;
Player::OnSkinChanged Player::onSkinChanged;
int32_t Player::BlocksDestroyed = 0;
// The braces set the first entry to true and leave the rest false, so skin 0 is owned from the
// start.
std::array<bool, Player::SkinCount> Player::BoughtSkins = {true};
glm::ivec2 Player::HapticTime{20, 5};
int32_t Player::selectedSkin = 0;
// Hands the reset to the platform at static initialization; it needs no Player object, since the
// values it restores belong to the class.
static Platform::ClassState classDataReset{[] { Player::ResetClassData(); }};

namespace {
// Where the unloaded resources fly in a level without a HUD: ahead of the camera, low in the
// view, where the inventory counters would sit.
const glm::vec3 CameraReceiveOffset{0.f, -1.f, 3.f};
// Blocks removed by the restore of a saved level happen in its first moments.
constexpr float RestoreTime = 0.2f;
} // namespace

Player::Player() {
    // A default for when the data brings no speed of its own; from_json can replace it before
    // OnStart takes it as the base speed.
    speed = 5.f;
    SetCanMove(true);
}

// These values repeat the initializers above and must be kept equal to them, or the state after a
// reset would differ from the state at program start. Clearing the events also drops listeners
// that belonged to objects of the previous run.
void Player::ResetClassData() {
    onPickaxeLevelChanged.Clear();
    onBagLevelChanged.Clear();
    onSkinChanged.Clear();
    BlocksDestroyed = 0;
    BoughtSkins = {true};
    HapticTime = {20, 5};
    selectedSkin = 0;
}

IInteractable* Player::ActiveInteractable() const {
    return activeInteractable.Get();
}

// --- levels and stats ----------------------------------------------------------------------------

void Player::SetPickaxeLevel(int32_t level) {
    // Levels count from 1, while the catalogue and the model list count from 0. Zero and negative
    // levels become 1, so the level - 1 used for the lookup cannot go below 0; there is no upper
    // limit here, so the caller must pass a level the catalogue has.
    pickaxeLevel = level < 2 ? 1 : level;
    UpdatePickaxe();
    if (onPickaxeLevelChanged) onPickaxeLevelChanged.Invoke(*this, pickaxeLevel);
}

void Player::SetBagLevel(int32_t level) {
    bagLevel = level < 2 ? 1 : level;
    // The capacity is renewed before the event goes out, so a listener that reads the bag sees the
    // new limit.
    UpdateBag();
    if (onBagLevelChanged) onBagLevelChanged.Invoke(*this, bagLevel);
}

int32_t Player::GetPickaxeStat() const {
    auto shop = ShopManager::Instance();
    if (!shop) {
        Log::Error("No shop catalogue: the pickaxe deals 1");
        return 1;
    }
    return shop->GetPickaxeItem(pickaxeLevel - 1).Data().Damage();
}

int32_t Player::GetBagStat() const {
    auto shop = ShopManager::Instance();
    if (!shop) {
        Log::Error("No shop catalogue: the bag keeps its capacity");
        // Returning the present capacity makes UpdateBag assign the bag its own value, so a level
        // without a shop keeps the bag as it was.
        return bag.MaxCapacity;
    }
    return shop->GetBagItem(bagLevel - 1).Data().Capacity();
}

void Player::UpdatePickaxe() {
    // Model i stands for level i + 1: at level 2 the model at index 1 is shown and the others are
    // hidden. Empty slots are skipped, and a level beyond the list shows no model.
    for (size_t i = 0; i < pickaxeModels.size(); ++i)
        if (SceneObject* model = pickaxeModels[i].Get())
            model->SetActive(static_cast<int32_t>(i) + 1 == pickaxeLevel);
}

void Player::UpdateBag() {
    bag.MaxCapacity = GetBagStat();
}

void Player::SetSelectedSkin(int32_t skin) {
    // Selecting the skin already worn raises no event, so listeners are not made to rebuild the
    // same look.
    if (skin == selectedSkin) return;
    selectedSkin = skin;
    if (onSkinChanged) onSkinChanged.Invoke(skin);
}

void Player::BlockDestroyed() {
    // The blocks a restore removes were counted when they were first mined, and the saved count
    // already includes them; counting them again would raise the total on every load.
    if (Time::TimeSinceLevelLoad() > RestoreTime) ++BlocksDestroyed;
}

// --- lifecycle -----------------------------------------------------------------------------------

void Player::OnCreate() {
    Actor::OnCreate();
    // The bag is told its holder before anything is put into it by play or by a load that follows
    // creation.
    bag.holder = &Owner();
    // The searches' buffers, with room for the most the miner meets at once.
    constexpr size_t Many = 64;
    // The buffers are members and are refilled by each search, so after this the physics steps
    // seldom need to allocate. Being shared, nearby holds a result just until the next overlap
    // query.
    nearby.reserve(Many);
    interactables.reserve(Many);
    requirables.reserve(Many);
    tempRequirables.reserve(Many);
}

void Player::OnEnable() {
    SetInstance(this);
    // The miner is switched off and on around every battle: each handler is registered once.
    MagnetBonus.onChanged.Remove(this, &Player::OnMagnetChanged);
    MagnetBonus.onChanged.Add(this, &Player::OnMagnetChanged);
    Game::onGameStateChanged.Remove(this, &Player::OnGameStateChanged);
    Game::onGameStateChanged.Add(this, &Player::OnGameStateChanged);
    Grid::onBlockDestroyed.Remove(this, &Player::OnBlockDestroyed);
    Grid::onBlockDestroyed.Add(this, &Player::OnBlockDestroyed);
    // These readers capture nothing and ask for Instance() when called, so they stay valid after
    // this miner is destroyed and then report level 1 and no emeralds.
    Analytics::AnalyticsFacts::blocksDestroyed = [] { return BlocksDestroyed; };
    Analytics::AnalyticsFacts::pickaxeLevel = [] { return Instance() ? Instance()->pickaxeLevel : 1; };
    Analytics::AnalyticsFacts::bagLevel = [] { return Instance() ? Instance()->bagLevel : 1; };
    Analytics::AnalyticsFacts::emeralds = [] {
        return Instance() ? Instance()->inventory.GetCurrency(Currency::Emeralds) : 0;
    };
}

void Player::OnDestroy() {
    Release(this);
    MagnetBonus.onChanged.Remove(this, &Player::OnMagnetChanged);
    Game::onGameStateChanged.Remove(this, &Player::OnGameStateChanged);
    Grid::onBlockDestroyed.Remove(this, &Player::OnBlockDestroyed);
}

void Player::OnStart() {
    // Announces the levels as they stand now. Load writes them without raising these events, so
    // listeners learn of levels restored before this point here.
    if (onPickaxeLevelChanged) onPickaxeLevelChanged.Invoke(*this, pickaxeLevel);
    if (onBagLevelChanged) onBagLevelChanged.Invoke(*this, bagLevel);
    // From here on the start values are the base that bonuses multiply. They are taken once, after
    // the data has been read, and must be taken before a bonus has altered the radius or the
    // scale.
    if (pickupColl) startPickupRadius = pickupColl->Radius();
    startSpeed = speed;
    if (pickaxePivot) startPickaxeScale = pickaxePivot->GetTransform().LocalScale();
    if (outline) defaultOutlineSettings = outline->GetSettings();
    characterOutline = pickaxeLook = defaultOutlineSettings;
}

void Player::OnGameStateChanged(Game&, int, Game::GameState&) {
    // Bonuses do not carry over from one game state to the next, whatever time they have left.
    MagnetBonus.Disable();
    StrengthBonus.Disable();
    SpeedBonus.Disable();
}

void Player::OnMagnetChanged(BonusHandler& handler) {
    // Scales the starting radius and not the current one, so repeated changes do not pile up: a
    // radius of 2 with a bonus of 1.5 gives 3, a second such bonus gives 3 again, and its end
    // gives 2.
    if (pickupColl) pickupColl->SetRadius(startPickupRadius * (handler.Active() ? handler.Value() : 1.f));
}

void Player::OnBlockDestroyed(Grid&) {
    BlockDestroyed();
}

void Player::SetActive(bool value) {
    active = value;
    Owner().SetActive(value);
}

void Player::ReceiveBonus(BonusType type, BonusData data) {
    switch (type) {
    case BonusType::Speed:
        SpeedBonus.Set(data);
        break;
    case BonusType::Strength:
        StrengthBonus.Set(data);
        break;
    case BonusType::Magnet:
        MagnetBonus.Set(data);
        break;
    default:
        break; // the cannon's
    }
}

// --- physics step: requirements and the interaction search ---------------------------------------

void Player::OnFixedStep() {
    Actor::OnFixedStep();
    CheckRequirements();
    // A walking miner does not begin work: OnUpdate first has to see him slow down and return him
    // to Idle.
    if (currentState == State::Idle && !activeInteractable && CanMove()) SearchInteraction();
}

void Player::CheckRequirements() {
    int64_t frame = Time::FrameCount();
    // The delay is counted in rendered frames, so several physics steps within one frame cause one
    // check at most. With a delay of 5 and the last check at frame 10, frame 15 is still skipped
    // and frame 16 checks.
    if (frame - requirementsCheckTimestamp <= RequirementsCheckDelay) return;
    requirementsCheckTimestamp = frame;
    // While the miner works, the hints of the surroundings are hidden and forgotten; the first
    // check after the work finds them afresh.
    if (activeInteractable) {
        tempRequirables.clear();
        for (auto& r : requirables)
            if (IRequirable* shown = r.Get()) shown->HideRequirements();
        requirables.clear();
        return;
    }
    Physics::OverlapSphere(GetTransform().Position(), RequiredRadius, nearby, Utils::InteractionMask);
    if (nearby.empty()) return;
    tempRequirables.clear();
    for (Collider* c : nearby)
        if (auto* r = c->Owner().GetComponent<IRequirable>()) tempRequirables.emplace_back(r);
    // Compares the previous set with the new one and hides what is no longer in reach. References
    // whose object has gone yield null and are passed over.
    for (auto& r : requirables) {
        IRequirable* shown = r.Get();
        if (!shown) continue;
        bool stays = std::any_of(tempRequirables.begin(), tempRequirables.end(),
                                 [&](const Ref<IRequirable>& t) { return t.Get() == shown; });
        if (!stays) shown->HideRequirements();
    }
    // The swap keeps both buffers' memory; the old set left in tempRequirables is cleared before
    // its next use. ShowRequirements then runs for the whole new set, including those already
    // shown, so implementations must bear repeated calls.
    requirables.swap(tempRequirables);
    for (auto& r : requirables)
        if (IRequirable* shown = r.Get()) shown->ShowRequirements(*this);
}

void Player::SearchInteraction() {
    const Transform& t = GetTransform();
    glm::vec3 position = t.Position();
    glm::quat rotation = t.Rotation();
    // The offset is turned with the miner, so the box lies in front of him at a height of 1,
    // whichever way he faces.
    glm::vec3 center = position + rotation * glm::vec3(0.f, 1.f, InteractionDistance);
    Physics::OverlapBox(center, {0.5f, 0.3f, InteractionDistance}, nearby, rotation, Utils::InteractionMask);
    if (nearby.empty()) return;

    // One cast straight ahead: when it hits something, only that can be chosen.
    RaycastHit hit;
    bool blocked = Physics::SphereCast(position + Up, 0.2f, t.Forward(), hit, 1.6f, Utils::InteractionMask);
    interactables.clear();
    for (Collider* c : nearby) {
        auto* candidate = c->Owner().GetComponent<IInteractable>();
        // If the cast hits a collider that has no interactable, such as a plain wall, no candidate
        // passes and nothing behind it can be reached. Without a hit, all live and active
        // candidates in the box compete.
        if (!candidate || (blocked && hit.collider != c) || !candidate->Active() || !c->Owner().Alive())
            continue;
        interactables.push_back(candidate);
    }
    if (interactables.empty()) return;
    // The best score wins; of equal ones, the first found.
    IInteractable* best = nullptr;
    float bestScore = 0.f;
    for (IInteractable* i : interactables) {
        // Lower is better, and each point of priority makes up for one unit of distance: an object
        // 2.2 away with priority 1 scores 1.2 and beats one 1.5 away with priority 0. Scores may
        // be negative, which is why the first candidate is taken by the null test and not by
        // comparing with 0.
        float score =
            glm::distance(position, i->GO().GetTransform().Position()) - static_cast<float>(i->Priority());
        if (!best || score < bestScore) best = i, bestScore = score;
    }
    TryToInteract(*best);
}

void Player::TryToInteract(IInteractable& interactable) {
    Animator* animator = GetAnimatorAnchor() ? GetAnimatorAnchor()->GetAnimator() : nullptr;
    // The target decides whether the work starts. On refusal the state stays as it was, so an idle
    // miner asks again on a later physics step.
    if (!interactable.DoAction(*this)) {
        activeInteractable = nullptr;
        if (animator) animator->SetBool("Mining", false);
        return;
    }
    activeInteractable = &interactable;
    if (animator) animator->SetBool("Mining", true);
    currentState = State::Action;
}

void Player::StopInteraction(State newState) {
    // The target is told to stop while it is still the active one; the reference is dropped
    // further down. Without a target the call still sets the state, ends the mining animation and
    // closes the pop-ups.
    if (IInteractable* target = activeInteractable.Get()) target->StopAction();
    currentState = newState;
    if (Animator* animator = GetAnimatorAnchor() ? GetAnimatorAnchor()->GetAnimator() : nullptr)
        animator->SetBool("Mining", false);
    activeInteractable = nullptr;
    if (IHud* hud = IHud::Instance()) hud->PopupCloseAll();
}

float Player::BlowStrength() const {
    return StrengthBonus.Active() ? StrengthBonus.Value() : 1.f;
}

void Player::PickaxeHit() {
    IInteractable* target = activeInteractable.Get();
    if (!target) return;
    int32_t damage = GetPickaxeStat();
    // nearbyint rounds halves to the even neighbour in the default rounding mode.
    if (StrengthBonus.Active())
        damage = static_cast<int32_t>(std::nearbyint(StrengthBonus.Value() * static_cast<float>(damage)));
    target->Damage(static_cast<float>(damage));
}

// --- frame ---------------------------------------------------------------------------------------

void Player::OnUpdate() {
    Actor::OnUpdate();
    float dt = Time::DeltaTime();
    MagnetBonus.Tick();
    StrengthBonus.Tick();
    SpeedBonus.Tick();

    // Strength and speed take precedence over the magnet when several bonuses run at once.
    characterOutline = StrengthBonus.Active() || SpeedBonus.Active() ? powerUpOutlineSetting
                       : MagnetBonus.Active()                        ? magnetOutlineSetting
                                                                     : defaultOutlineSettings;
    // Speed is rebuilt from the base each frame; multiplying the old value would let it grow
    // without end. A base of 5 with a track multiplier of 1.5 and a bonus of 2 gives 15. A value
    // written to speed elsewhere after OnStart is therefore lost here.
    speed = startSpeed;
    if (SpeedTracks > 0) speed *= speedupMultiplier;
    if (SpeedBonus.Active()) speed *= SpeedBonus.Value();

    IInteractable* target = activeInteractable.Get();
    // The target may have been destroyed or used up since the last frame. Going back to Idle lets
    // the next physics step look for another, and the local pointer is cleared because the code
    // below still reads it.
    if (currentState == State::Action && (!target || !target->Active())) {
        StopInteraction(State::Idle);
        target = nullptr;
    }
    Transform& t = GetTransform();
    if (currentState == State::Action && target) {
        glm::vec3 towards = target->GO().GetTransform().Position() - t.Position();
        // Normalizing a vector of zero length would give an invalid direction, so a target at the
        // miner's own position leaves his facing alone.
        if (glm::length(towards) > 1e-5f) {
            glm::vec3 forward = t.Forward();
            t.SetForward(forward + (glm::normalize(towards) - forward) * Mathf::Clamp01(dt * 10.f));
        }
    }
    auto* block = dynamic_cast<Block*>(target);
    // The pickaxe is outlined as insufficient when the block being worked needs a higher level
    // than the miner has. Without a target the cast yields null and the default look applies.
    pickaxeLook =
        block && block->RequiredPickaxe() > pickaxeLevel ? pickaxeOutlineSetting : defaultOutlineSettings;
    if (MeshOutline* o = outline.Get()) o->Apply(characterOutline);
    if (MeshOutline* o = pickaxeOutline.Get()) o->Apply(pickaxeLook);
    // No pop-up stays open while pickups fly to the miner.
    if (ReceivingResources() > 0)
        if (IHud* hud = IHud::Instance()) hud->PopupCloseAll();

    if (SceneObject* pivot = pickaxePivot.Get()) {
        Transform& p = pivot->GetTransform();
        bool mining = currentState == State::Action;
        glm::vec3 goal = mining ? startPickaxeScale : glm::vec3(0.f);
        // Each frame covers a share of the remaining way: at 0.02 seconds the pickaxe grows by a
        // fifth of the gap and shrinks by 0.12 of it. The clamp keeps a long frame from
        // overshooting the goal.
        float k = Mathf::Clamp01(dt * (mining ? 10.f : 6.f));
        p.SetLocalScale(p.LocalScale() + (goal - p.LocalScale()) * k);
    }

    Steer(dt);
    // Movement outranks work: crossing the threshold cancels the current action. This repeats in
    // each frame of walking, so pop-ups are kept closed as long as the miner moves.
    if (glm::length(Velocity()) > WalkingVelocity)
        StopInteraction(State::Walking);
    else if (currentState == State::Walking)
        currentState = State::Idle;
    Vibrate(dt);
    Unload(dt);
}

Joy* Player::Stick() {
    if (joystick) return joystick.Get();
    // The HUD's stick is asked for anew on each call and is not stored, unlike the one found by
    // the search below.
    if (IHud* hud = IHud::Instance()) return hud->Stick();
    // A level without a HUD (the test levels) steers by the first stick it has.
    joystick = FindObjectOfType<Joy>();
    return joystick.Get();
}

void Player::Steer(float dt) {
    Joy* joy = Stick();
    glm::vec2 value = joy ? joy->Value() : glm::vec2(0.f);
    float length = glm::length(value);
    // The direction has length 1 or 0, so how far the stick is pushed does not affect the pace:
    // (0.3, 0.4) becomes (0.6, 0.8). The stick's vertical axis becomes the world's z axis.
    glm::vec2 direction = length > 1e-5f ? value / length : glm::vec2(0.f);
    if (CanMove() && glm::length(direction) > 0.2f) {
        SetMoveDir({direction.x, 0.f, direction.y});
        return;
    }
    SetMoveDir(glm::vec3(0.f));
    // Standing on the battle spot, the miner settles onto it, facing the field.
    if (Cannon::GunPoint* seat = Cannon::GunPoint::CurrentPoint()) {
        Transform& t = GetTransform();
        float k = Mathf::Clamp01(dt * 10.f);
        t.SetPosition(t.Position() + (seat->GetTransform().Position() - t.Position()) * k);
        t.SetForward(t.Forward() + (glm::vec3(0.f, 0.f, 1.f) - t.Forward()) * k);
    }
}

void Player::Vibrate(float dt) {
    if (ReceivingResources() <= 0) return;
    // The delay runs down while units are on their way and stands still otherwise, so what is left
    // of it carries over to the next batch.
    if (hapticDelay > 0.f) hapticDelay -= dt;
    if (hapticDelay > 0.f) return;
    hapticDelay = HapticCooldown;
    float share = std::min(1.f, static_cast<float>(ReceivingResources()) / static_cast<float>(HapticReceive));
    // The more units are arriving, the shorter the pulse. With times of 20 and 5, half of
    // HapticReceive gives 12.5, cut to 12 milliseconds, and HapticReceive or more gives 5.
    auto ms = static_cast<int64_t>(static_cast<float>(HapticTime.x) +
                                   static_cast<float>(HapticTime.y - HapticTime.x) * share);
    Haptic::Vibrate(ms, 30, [] {});
}

void Player::Unload(float dt) {
    if (dumps <= 0) return;
    // A visit unloads once, but a bag that fills while the miner stands inside would otherwise
    // leave him unable to pick anything up until he walked out and in: it unloads as on walking in.
    if (dumpTime <= 0.f && bag.Full()) dumpTime = ResourceDumpCooldown;
    if (dumpTime <= 0.f) return;
    // The timer acts as a single shot: once it has run out, the test above stops further unloading
    // until a new entry or a full bag sets it again.
    dumpTime -= dt;
    if (dumpTime > 0.f) return;
    if (CurrencyFactory* factory = CurrencyFactory::Instance()) {
        Transform& point = ReceivePoint();
        glm::vec3 here = GetTransform().Position();
        for (int i = 0; i < bag.Capacity(); ++i)
            if (bag.Currencies(i) != Currency::Core)
                factory->SpawnCurrency(bag.Currencies(i), here, &point, &inventory);
    }
    bag.Empty();
}

// Tries in turn the assigned point, the HUD's point, a point created under the main camera, and at
// last the miner himself. The created point is stored and reused, and as a child of the camera it
// moves along with the view.
Transform& Player::ReceivePoint() {
    if (!inventoryReceivePoint)
        if (IHud* hud = IHud::Instance())
            if (Transform* point = hud->InventoryReceivePoint()) return *point;
    if (!inventoryReceivePoint) {
        if (Camera* camera = Camera::Main()) {
            SceneObject& point = CreateObject("InventoryReceivePoint", &camera->GetTransform());
            point.GetTransform().SetLocalPosition(CameraReceiveOffset);
            inventoryReceivePoint = &point;
        }
    }
    return inventoryReceivePoint ? inventoryReceivePoint->GetTransform() : GetTransform();
}

// --- resource dumps ------------------------------------------------------------------------------

void Player::OnTriggerEnter(Collider& other) {
    if (!other.Owner().CompareTag("ResourceDump")) return;
    // Dump zones may overlap, so they are counted: entering a second one does not restart the
    // timer, and leaving one of two keeps the miner inside. The timer is set afresh when he comes
    // in from outside.
    if (dumps++ == 0) dumpTime = ResourceDumpCooldown;
}

void Player::OnTriggerLeave(Collider& other) {
    if (other.Owner().CompareTag("ResourceDump") && dumps > 0) --dumps;
}

// --- saving --------------------------------------------------------------------------------------

std::shared_ptr<ISaveData> Player::GetData() {
    // Units on their way to the inventory (an unloaded bag, a battle's reward) are saved in it:
    // the ground they fly over is no place to find them again.
    std::vector<int32_t> held = inventory.ToArray();
    std::vector<int32_t> coming = CurrencyPickup::InFlightTo(inventory);
    // The sum is formed in 64 bits and then limited: 2147483000 held plus 1000 coming is saved as
    // 2147483647, where a 32-bit sum would overflow.
    for (size_t i = 0; i < held.size() && i < coming.size(); ++i)
        held[i] = static_cast<int32_t>(std::min<int64_t>(int64_t{held[i]} + coming[i], INT32_MAX));
    return std::make_shared<PlayerData>(held, bag.ToArray(), pickaxeLevel, bagLevel, BlocksDestroyed,
                                        selectedSkin,
                                        std::vector<bool>(BoughtSkins.begin(), BoughtSkins.end()));
}

void Player::Load(const std::shared_ptr<ISaveData>& data) {
    auto saved = std::dynamic_pointer_cast<PlayerData>(data);
    if (!saved) return;
    if (saved->Inventory.size() >= Inventory::InventorySize)
        inventory.Set(saved->Inventory);
    else
        Log::Error("The saved miner has {} inventory entries instead of {}; the inventory is kept",
                   saved->Inventory.size(), Inventory::InventorySize);
    // The levels index the shop's catalogue, and the bag holds no more than its level allows: a bag of 300
    // 000 units would take minutes to empty at the dump.
    auto shop = ShopManager::Instance();
    // With a shop the limit is at least 1, so the range stays valid even for an empty catalogue;
    // without one there is nothing to check against and the limit is left open.
    const auto most = [&](int count) {
        return shop ? std::max(1, count) : std::numeric_limits<int32_t>::max();
    };
    pickaxeLevel = SavedValue::InRange("pickaxe level", saved->PickaxeLevel, 1,
                                       most(shop ? shop->MaxPickaxeLevel() : 0));
    bagLevel = SavedValue::InRange("bag level", saved->BagLevel, 1, most(shop ? shop->MaxBagLevel() : 0));
    BlocksDestroyed = SavedValue::Count("count of destroyed blocks", saved->BlocksDestroyed);
    // Skins count from 0, hence the 1 taken off: with four skins in the catalogue, 0 to 3 are
    // accepted.
    SetSelectedSkin(
        SavedValue::InRange("skin", saved->SelectedSkin, 0, most(shop ? shop->MaxSkinItems() : 0) - 1));
    // Clearing first keeps skins of the running game from surviving the load. A shorter saved list
    // leaves the remaining skins unowned, and surplus entries are ignored.
    BoughtSkins.fill(false);
    for (size_t i = 0; i < BoughtSkins.size() && i < saved->BoughtSkins.size(); ++i)
        BoughtSkins[i] = saved->BoughtSkins[i];
    UpdatePickaxe();
    // Must come after the bag level is set and before the saved bag is checked, since the check
    // below uses the capacity this call works out.
    UpdateBag();
    std::vector<int32_t> carried = saved->Bag;
    if (carried.size() > static_cast<size_t>(std::max(0, bag.MaxCapacity))) {
        Log::Error("The saved bag holds {} units, more than its capacity of {}; the first {} are kept",
                   carried.size(), bag.MaxCapacity, bag.MaxCapacity);
        carried.resize(static_cast<size_t>(std::max(0, bag.MaxCapacity)));
    }
    bag.Set(carried);
}

// --- data ----------------------------------------------------------------------------------------

void from_json(const Json& j, Player& player) {
    // This speed is the base that OnStart records; reading it later than that would have no
    // lasting effect, because OnUpdate recomputes speed from the recorded value.
    Read(j, "speed", player.speed);
    Read(j, "rigid", player.rigid);
    Read(j, "coll", player.coll);
    Read(j, "animatorAnchor", player.animatorAnchor);
    Read(j, "pickupColl", player.pickupColl);
    Read(j, "speedupMultiplier", player.speedupMultiplier);
    Read(j, "pickaxeModels", player.pickaxeModels);
    Read(j, "pickaxePivot", player.pickaxePivot);
    Read(j, "joystick", player.joystick);
    Read(j, "inventoryReceivePoint", player.inventoryReceivePoint);
    Read(j, "outline", player.outline);
    Read(j, "pickaxeOutline", player.pickaxeOutline);
    Read(j, "pickaxeOutlineSetting", player.pickaxeOutlineSetting);
    Read(j, "powerUpOutlineSetting", player.powerUpOutlineSetting);
    Read(j, "magnetOutlineSetting", player.magnetOutlineSetting);
}

} // namespace Orvane
