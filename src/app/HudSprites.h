#pragma once

namespace Orvane {

// Paints the HUD's icons: the four resources in the colours of their pickups, the badges, the
// buttons, the bonus kinds, the timer ring and the stick.
void RegisterHudSprites();

} // namespace Orvane
