#pragma once

namespace Orvane {

// The battle's sounds, made on first use: the cannons' shots, hits, the blast, the cart's
// rails and the battlefield's drums.
void RegisterBattleSounds();

} // namespace Orvane
