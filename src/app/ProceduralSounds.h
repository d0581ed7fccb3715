#pragma once

namespace Orvane {

// The game's sound effects, made by synthesis and registered with AudioClips under "Sounds/…":
// "Sounds/click", "Sounds/pop", "Sounds/upgrade" (the interface), "Sounds/MiningHit1".."3",
// "Sounds/BlockBreak", "Sounds/Pickup", "Sounds/Footstep1".."2". Each is made on first use.
class ProceduralSounds {
public:
    static void Register();
};

} // namespace Orvane
