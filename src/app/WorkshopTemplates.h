#pragma once

namespace Orvane {

// The hand-placed blocks of the economy and their looks: the workshop, the store chest, the
// trading post, the door a deal opens, and the lamp a deal lights.
void RegisterWorkshopTemplates();

} // namespace Orvane
