#pragma once

namespace Orvane {

// Reads every configuration asset the game uses before anything is loaded or written. A broken
// one, or a missing one that the game cannot do without, is a DataError naming the file: the
// program stops with that one line, as for a broken level file. Only the mixer may be missing:
// the sound then plays at the fixed listener volume.
void CheckConfigAssets();

} // namespace Orvane
