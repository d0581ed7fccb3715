#pragma once

namespace Orvane {

namespace Platform {
class SceneObject;
}
class Effect;
class PlayerAnimatorAnchor;

// What the player sees and hears of the miner besides its model: pebbles kicked up and the sound
// of each step, a puff of dust under the landing foot of every skin, and the chips and the
// click of a pickaxe blow. `root` is the miner's object with its skins already made.
void DressMiner(Platform::SceneObject& root, PlayerAnimatorAnchor& anchor, Effect& blow);

} // namespace Orvane
