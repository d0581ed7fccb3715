#pragma once

#include "core/NumberFormat.h"
#include "platform/base/Event.h"

#include <concepts>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Orvane {

// Every text the player reads, by key, in the player's language. Each shipped language has one
// table, the resource "Strings/<code>" (data/resources/Strings/de.json):
//
//   {"@name": "Deutsch", "@number": {"decimal": ",", "group": ".", "minimumGrouping": 1},
//    "settings.title": "EINSTELLUNGEN",
//    "hud.level": "LVL.{0}",
//    "shop.capacity": {"one": "+{0} Platz", "other": "+{0} Plätze"}}
//
// "{0}", "{1}", … stand for the arguments of Format and Plural; a plural entry holds one text per
// form its language uses (English and German: one, other; Russian: one, few, many, other). A key
// the language lacks falls back to English and is logged once; a key English lacks too shows as
// itself, so that nothing is blank on screen.
class Strings {
public:
    // The forms plural texts are chosen by.
    enum class Form { One, Few, Many, Other };

    // The language every table is checked against, and the one shown when nothing else fits.
    static constexpr std::string_view Fallback = "en";
    // The shipped languages, in the order the settings offer them.
    static const std::vector<std::string>& Languages();

    static const std::string& Language();
    // Makes `code` the language when it is a shipped one (anything else keeps the current one and
    // returns false), applies its number style and raises onLanguageChanged when it changed.
    static bool SetLanguage(std::string_view code);
    // The shipped language that best answers a system's wishes, most wanted first ("de_AT.UTF-8",
    // "pt-PT", "ru"): the first wish that a shipped language answers, exactly or by its language
    // alone (any Portuguese gets Brazilian Portuguese); English when none does.
    static std::string Match(const std::vector<std::string>& wanted);
    // The language's own name ("Deutsch"), for choosing it.
    static std::string NameOf(std::string_view code);

    // The text of `key`.
    static std::string Get(std::string_view key);
    // The text of `key` with its "{n}" replaced by the arguments: numbers in the language's style,
    // texts as they are.
    template <class... Args> static std::string Format(std::string_view key, const Args&... args) {
        return Substitute(Get(key), {Argument(args)...});
    }
    // The plural entry `key` in the form `count` takes; "{0}" is the count, further arguments are
    // "{1}", ….
    template <class... Args>
    static std::string Plural(std::string_view key, int64_t count, const Args&... args) {
        return Substitute(GetForm(key, FormOf(Language(), count)),
                          {NumberFormat::Integer(count), Argument(args)...});
    }

    // The form a whole number takes in a language (the CLDR cardinal rules).
    static Form FormOf(std::string_view language, int64_t count);
    // The forms a language's plural entries must hold.
    static std::vector<Form> FormsOf(std::string_view language);
    static std::string_view NameOf(Form form);

    // Reads a language's table now (it is cached); false when its file is missing. A malformed
    // one is a DataError.
    static bool Preload(std::string_view language);
    // Whether the language's own table holds the key (no fallback).
    static bool Has(std::string_view language, std::string_view key);
    // The keys of a language's table, sorted; "@" entries left out.
    static std::vector<std::string> Keys(std::string_view language);
    // Every text of an entry of a language's table (one, or one per form); empty when it lacks it.
    static std::vector<std::string> TextsOf(std::string_view language, std::string_view key);

    static std::string Substitute(std::string_view pattern, const std::vector<std::string>& args);

    // Raised after the language changed, for texts that were filled in before.
    static Platform::Event<> onLanguageChanged;

    // Back to English with the tables forgotten (a fresh program; the tables are read again when needed).
    static void Reset();

private:
    struct Table {
        bool found = false;
        std::string name;
        NumberFormat::Style number;
        std::map<std::string, std::map<std::string, std::string, std::less<>>, std::less<>> entries;
    };
    static const Table& TableOf(std::string_view language);
    static std::string GetForm(std::string_view key, Form form);
    static void Missing(std::string_view key);

    template <class T> static std::string Argument(const T& value) {
        if constexpr (std::is_same_v<T, bool>)
            return value ? "1" : "0";
        else if constexpr (std::is_integral_v<T>)
            return NumberFormat::Integer(static_cast<int64_t>(value));
        else if constexpr (std::is_floating_point_v<T>)
            return NumberFormat::General(static_cast<float>(value));
        else
            return std::string(value);
    }

    static std::string language;
    static std::map<std::string, Table, std::less<>> tables;
    static std::map<std::string, bool, std::less<>> missing;
};

} // namespace Orvane
