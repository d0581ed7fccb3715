#pragma once

namespace Orvane {

class IInteractor;

// Something that shows what it requires while the miner is near. Repeated calls are harmless.
class IRequirable {
public:
    virtual ~IRequirable() = default;
    virtual void ShowRequirements(IInteractor& interactor) = 0;
    virtual void HideRequirements() = 0;
};

} // namespace Orvane
