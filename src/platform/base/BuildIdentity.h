#pragma once

#include <string>

namespace Orvane::Platform {

// What tells this build of the program from any other: the linker's digest of the running
// executable (its GNU build ID), in hexadecimal. Empty where the platform has none (a browser page).
class BuildIdentity {
public:
    static const std::string& Get();
};

} // namespace Orvane::Platform
