/*
 * Collects the player's languages as the system spells them, from environment variables or, in a
 * browser build, from the page. Both ways end in AddList, which splits a colon-separated list and
 * keeps its order.
 */
#include "platform/engine/SystemLocale.h"

#include <cstdlib>
#include <string_view>

#ifdef __EMSCRIPTEN__
extern "C" int orvane_page_languages(char* out, int size);
#endif

namespace Orvane::Platform {

namespace {

// "de_DE.UTF-8:C::en" adds "de_DE.UTF-8" and "en"; the empty entry and "C" are skipped. Repeats
// stay, so a language set in two variables is listed twice.
void AddList(std::vector<std::string>& into, std::string_view list) {
    while (!list.empty()) {
        size_t end = list.find(':');
        std::string_view one = list.substr(0, end);
        if (!one.empty() && one != "C" && one != "POSIX" && !one.starts_with("C.")) into.emplace_back(one);
        if (end == std::string_view::npos) break;
        list.remove_prefix(end + 1);
    }
}

} // namespace

std::vector<std::string>
SystemLocale::FromEnvironment(const std::function<const char*(const char*)>& variable) {
    std::vector<std::string> languages;
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = variable(name); value && *value) AddList(languages, value);
    return languages;
}

std::vector<std::string> SystemLocale::Languages() {
#ifdef __EMSCRIPTEN__
    char buffer[512] = {};
    // Zero or a negative result means no languages, and the caller gets an empty list.
    if (orvane_page_languages(buffer, sizeof buffer) <= 0) return {};
    std::vector<std::string> languages;
    AddList(languages, buffer);
    return languages;
#else
    return FromEnvironment([](const char* name) { return std::getenv(name); });
#endif
}

} // namespace Orvane::Platform
