#pragma once

#include "platform/scene/Component.h"

namespace Orvane {

// Marks an interface element as new content; other code finds it by type.
class NewContentUI : public Platform::Component {};

} // namespace Orvane
