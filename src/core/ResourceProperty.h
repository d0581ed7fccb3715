#pragma once

#include "platform/resources/Resources.h"

#include <memory>
#include <string>

namespace Orvane {

// A packaged asset referred to by its resource name, loaded on first use. A missing asset reads
// as empty and is looked for again on the next read.
template <class T> class ResourceProperty {
public:
    explicit ResourceProperty(std::string searchName) : searchName(std::move(searchName)) {}

    const std::shared_ptr<T>& Value() {
        if (!value) value = Platform::Resources::Load<T>(searchName);
        return value;
    }
    const std::string& SearchName() const { return searchName; }

private:
    std::string searchName;
    std::shared_ptr<T> value;
};

} // namespace Orvane
