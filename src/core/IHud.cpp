#include "core/IHud.h"

namespace Orvane {

bool IHud::ShowDebug = false;
static ClassState showDebugReset{[] { IHud::ShowDebug = false; }};

} // namespace Orvane
