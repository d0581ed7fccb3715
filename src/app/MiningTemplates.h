#pragma once

namespace Orvane {

// The miner, its presentation, the resource pickups and their services, and the resource dump:
// component types, animation events and templates. After the mine's, whose plain pickup it
// replaces with the collectable one.
void RegisterMiningTemplates();

} // namespace Orvane
