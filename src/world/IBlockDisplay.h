#pragma once

#include <any>

namespace Orvane {

class Block;

// A panel that a block makes from a template to show what it keeps or converts; the block binds
// itself and passes what the panel shows.
class IBlockDisplay {
public:
    virtual ~IBlockDisplay() = default;
    virtual void Set(Block& owner, const std::any& data) = 0;
};

} // namespace Orvane
