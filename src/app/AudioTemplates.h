#pragma once

namespace Orvane {

// The audio component types, their scene calls and the templates that carry the game's sounds:
// the music player, the interface sounds, the counting tick, footsteps, pickaxe hits, the
// ambient zones and the zone listener.
void RegisterAudioTemplates();

} // namespace Orvane
