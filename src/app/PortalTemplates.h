#pragma once

namespace Orvane {

// The level portal with its open form and the level end inside it.
void RegisterPortalTemplates();

} // namespace Orvane
