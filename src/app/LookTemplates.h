#pragma once

namespace Orvane {

// The camera, the character's presentation, the fog and the markers: their component types,
// scene calls and templates.
void RegisterLookTemplates();

} // namespace Orvane
