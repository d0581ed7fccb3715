/*
 * Chooses the goal the player is shown. BagFull and Next both have Gather look up the dumps, shops
 * and core block on the first call, then test those references anew each time. Next returns at the
 * first case that holds, so the order of its tests is their priority.
 */
#include "ui/LevelGoal.h"

#include "core/Strings.h"
#include "platform/engine/World.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "player/Player.h"
#include "shop/Shop.h"
#include "world/Block.h"
#include "world/Portal.h"

#include <fmt/format.h>
#include <glm/geometric.hpp>
#include <limits>

namespace Orvane {

using namespace Platform;

std::string LevelGoal::Goal::Line() const {
    if (!Some()) return {};
    return number == NoNumber ? Strings::Get(key) : Strings::Format(key, number);
}

void LevelGoal::Gather() {
    gathered = true;
    for (SceneObject* o : SceneObjects())
        if (o->CompareTag("ResourceDump")) dumps.emplace_back(*o);
    for (Shop* shop : FindObjectsOfType<Shop>())
        shops.emplace_back(*shop);
    // Only the first live core block is kept; Next does not look for another once it is dead.
    for (Block* block : FindObjectsOfType<Block>())
        if (block->DestructionCurrency().Currency() == Currency::Core && !block->Dead()) {
            core = block;
            break;
        }
}

LevelGoal::Goal LevelGoal::BagFull(const Player& miner, const glm::vec3& fallback) {
    if (!gathered) Gather();
    Goal goal{BagFullKey, Goal::NoNumber, true, fallback};
    float best = std::numeric_limits<float>::max();
    const glm::vec3 from = miner.GetTransform().Position();
    // Dumps 8 and 5 away set best to 8, then to 5; with none left the fallback stands.
    for (const auto& dump : dumps)
        if (const SceneObject* o = dump.Get()) {
            const glm::vec3 at = o->GetTransform().Position();
            if (float d = glm::distance(at, from); d < best) {
                best = d;
                goal.at = at;
            }
        }
    return goal;
}

LevelGoal::Goal LevelGoal::Next(Player& miner) {
    if (!gathered) Gather();
    const Portal* portal = Portal::Instance();
    // Both goals that use this position require a portal, so the zero is never pointed at.
    const glm::vec3 portalAt = portal ? portal->GetTransform().Position() : glm::vec3(0.f);
    if (portal && portal->IsPortalActive()) return {"goal.portalOpen", Goal::NoNumber, true, portalAt};
    const int32_t cores =
        miner.Bag().GetCurrency(Currency::Core) + miner.Inventory().GetCurrency(Currency::Core);
    if (portal && cores >= Portal::CorePrice) return {"goal.carryCore", Goal::NoNumber, true, portalAt};
    // Shops are tried in the order they were found; an affordable one of another type is passed
    // over.
    for (const auto& ref : shops) {
        const Shop* shop = ref.Get();
        if (!shop || !shop->Owner().ActiveInHierarchy() || !shop->Affordable(miner.Inventory())) continue;
        const glm::vec3 at = shop->GetTransform().Position();
        if (shop->shopType == Shop::ShopType::Pickaxe) return {"goal.pickaxeShop", Goal::NoNumber, true, at};
        if (shop->shopType == Shop::ShopType::Bag) return {"goal.bagShop", Goal::NoNumber, true, at};
    }
    const Block* block = core.Get();
    if (!block || block->Dead()) return {};
    // A block needing level 3 against a pickaxe of 2 gives the number 3 and no spot to point at.
    if (block->RequiredPickaxe() > miner.PickaxeLevel())
        return {"goal.coreNeedsPickaxe", block->RequiredPickaxe()};
    return {"goal.findCore", Goal::NoNumber, true, block->GetTransform().Position()};
}

} // namespace Orvane
