#pragma once

namespace Orvane {

// The save manager, the first-launch trigger and the diagnostics object: their component types,
// scene calls and templates.
void RegisterSaveTemplates();

} // namespace Orvane
