#pragma once

namespace Orvane {

// The tutorial: its component type, its scene calls, its template (the world arrow, the arrow
// over the miner and the line of the current step) and its entries in the save hooks.
void RegisterTutorialTemplates();

} // namespace Orvane
