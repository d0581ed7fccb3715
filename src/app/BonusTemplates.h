#pragma once

namespace Orvane {

// The bonus objects of the catalogue and the bomb's blast.
void RegisterBonusTemplates();

} // namespace Orvane
