#pragma once

#include <functional>
#include <string>
#include <vector>

namespace Orvane::Platform {

// The languages the player's system asks for, most wanted first, as the system writes them
// ("de_DE.UTF-8", "pt-BR"): the desktop's locale variables, the browser's language list.
class SystemLocale {
public:
    static std::vector<std::string> Languages();
    // The desktop's choice from its variables in the order the C library's messages follow them:
    // LANGUAGE (a colon-separated list), then LC_ALL, LC_MESSAGES and LANG. "C" and "POSIX"
    // name no language and are left out.
    static std::vector<std::string> FromEnvironment(const std::function<const char*(const char*)>& variable);
};

} // namespace Orvane::Platform
