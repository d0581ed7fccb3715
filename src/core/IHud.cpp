/*
 * Holds the debug display switch, which a class-state reset turns off.
 */
#include "core/IHud.h"

#include "platform/base/ClassState.h"

namespace Orvane {

bool IHud::ShowDebug = false;
static Platform::ClassState showDebugReset{[] { IHud::ShowDebug = false; }};

} // namespace Orvane
