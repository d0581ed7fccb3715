#pragma once

namespace Orvane {

// Makes the game's component types, scene calls and templates known to the engine, so that
// level files can name them. Safe to call more than once.
void RegisterGame();

} // namespace Orvane
