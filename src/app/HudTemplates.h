#pragma once

namespace Orvane {

// The HUD's component types and templates: the HUD itself, its bonus timer and the panels that
// hover over blocks.
void RegisterHudTemplates();

} // namespace Orvane
