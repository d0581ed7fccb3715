#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace Orvane {

// A host for timed sequences of code that has no scene object of its own. It lives for the
// rest of the run once made.
class SequenceHost : public Platform::Component {
public:
    static SequenceHost& Instance();

private:
    static Platform::Ref<SequenceHost> instance;
};

} // namespace Orvane
