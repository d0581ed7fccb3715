#pragma once

namespace Orvane {

// Makes the named materials the level's blocks, floors, pickups, characters and fog are drawn
// with, and their small procedural textures. Safe to call more than once.
void RegisterLookMaterials();

} // namespace Orvane
