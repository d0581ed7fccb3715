#pragma once

#include <cstdint>
#include <functional>

namespace Orvane {

// The steps of the first level's tutorial that the shop and the battle complete, and the way they
// tell the tutorial so: the program wires `complete` to it (a level or a test without one leaves it
// empty, and nothing is completed).
class TutorialSteps {
public:
    // The first level: the steps other parts of the game complete are numbered for it.
    static constexpr int32_t TutorialLevel = 1;
    // A cannon bought in the gun shop, the cannon upgraded, a battle won, the pickaxe levelled up.
    static constexpr int32_t GunBoughtStep = 3;
    static constexpr int32_t GunUpgradedStep = 4;
    static constexpr int32_t BattleWonStep = 5;
    static constexpr int32_t PickaxeLevelStep = 7;

    // Completes `step` when it is the tutorial's current step in its level; true when it did.
    static std::function<bool(int32_t)> complete;

    static bool Complete(int32_t step) { return complete && complete(step); }

    // What the game holds already meets `step` (a cannon bought before the tutorial asked for one):
    // the program wires `met` to the cannon and the miner; true only for the steps numbered here.
    static std::function<bool(int32_t)> met;

    static bool Met(int32_t step) { return met && met(step); }
};

} // namespace Orvane
