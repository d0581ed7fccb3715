#include "core/Developer.h"

#include "core/ClassState.h"

namespace Orvane {

bool Developer::Enabled = Developer::BuiltIn;
static ClassState developerReset{[] { Developer::Enabled = Developer::BuiltIn; }};

} // namespace Orvane
