/*
 * Holds the runtime switch, which starts at and resets to the build's default.
 */
#include "core/Developer.h"

#include "platform/base/ClassState.h"

namespace Orvane {

bool Developer::Enabled = Developer::BuiltIn;
static Platform::ClassState developerReset{[] { Developer::Enabled = Developer::BuiltIn; }};

} // namespace Orvane
