/*
 * Finds the player's texts by key in one table per language, loaded from resources on first use
 * and kept until Reset. A lookup tries the current language, then the fallback language, and in
 * the end returns the key itself. Changing the language also installs that language's number style
 * before listeners hear of it. The plural rules pick a form name from a count, and Substitute
 * fills the placeholders of a finished pattern.
 */
#include "core/Strings.h"

#include "platform/base/ClassState.h"
#include "platform/base/Log.h"
#include "platform/resources/Json.h"
#include "platform/resources/Resources.h"

#include <algorithm>
#include <cctype>
#include <fmt/format.h>

namespace Orvane {

using namespace Platform;

std::string Strings::language{Strings::Fallback};
std::map<std::string, Strings::Table, std::less<>> Strings::tables;
std::map<std::string, bool, std::less<>> Strings::missing;
Event<> Strings::onLanguageChanged;
static ClassState stringsReset{[] { Strings::Reset(); }};

namespace {

std::string Lower(std::string_view text) {
    std::string out(text);
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which
    // bytes above 127 can be as plain char.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

// "de_AT.UTF-8@euro" → "de-at"
std::string Normalised(std::string_view tag) {
    tag = tag.substr(0, tag.find_first_of(".@"));
    std::string out = Lower(tag);
    std::replace(out.begin(), out.end(), '_', '-');
    return out;
}

std::string_view LanguageOf(std::string_view tag) {
    // "pt-br" gives "pt"; without a hyphen find returns npos and the whole tag is kept.
    return tag.substr(0, tag.find('-'));
}

} // namespace

const std::vector<std::string>& Strings::Languages() {
    static const std::vector<std::string> shipped{"en", "de", "es", "fr", "pt-BR", "ru"};
    return shipped;
}

const std::string& Strings::Language() {
    return language;
}

// The code must equal a shipped one exactly, case included: "pt-br" is refused, so system tags go
// through Match first. Choosing the current language again raises no event but still applies its
// number style.
bool Strings::SetLanguage(std::string_view code) {
    const auto& shipped = Languages();
    if (std::find(shipped.begin(), shipped.end(), code) == shipped.end()) return false;
    const bool changed = language != code;
    language = std::string(code);
    NumberFormat::style = TableOf(language).number;
    if (changed) onLanguageChanged.Invoke();
    return true;
}

// Each wanted tag is tried in full and then by language alone before the next one gets a turn, so
// the player's order outranks an exact match further down: "de-AT", "fr" gives "de". Likewise
// "pt_PT.UTF-8" becomes "pt-pt", equals no shipped code and settles on "pt-BR".
std::string Strings::Match(const std::vector<std::string>& wanted) {
    for (const auto& tag : wanted) {
        const std::string normal = Normalised(tag);
        for (const auto& code : Languages())
            if (normal == Lower(code)) return code;
        for (const auto& code : Languages())
            if (LanguageOf(normal) == LanguageOf(Lower(code))) return code;
    }
    return std::string(Fallback);
}

std::string Strings::NameOf(std::string_view code) {
    const Table& table = TableOf(code);
    return table.name.empty() ? std::string(code) : table.name;
}

// The returned reference stays valid while other languages load, because std::map does not move
// its elements; only Reset ends it. A language without a resource is cached too, with found left
// false, so its error is logged once. Malformed content throws DataError before anything is
// cached.
const Strings::Table& Strings::TableOf(std::string_view code) {
    if (auto it = tables.find(code); it != tables.end()) return it->second;
    Table table;
    const std::string resource = fmt::format("Strings/{}", code);
    if (auto json = Resources::LoadJson(resource)) {
        table.found = true;
        try {
            for (const auto& [key, value] : json->items()) {
                if (key == "@name") {
                    table.name = value.get<std::string>();
                } else if (key == "@number") {
                    table.number.decimal = value.value("decimal", std::string("."));
                    table.number.group = value.value("group", std::string());
                    table.number.minimumGrouping = value.value("minimumGrouping", 1);
                } else if (value.is_string()) {
                    table.entries[key][""] = value.get<std::string>();
                } else {
                    for (const auto& [form, text] : value.items())
                        table.entries[key][form] = text.get<std::string>();
                }
            }
        } catch (const Json::exception& e) {
            throw DataError(fmt::format("{}: {}", Resources::PathOf(resource).string(), e.what()));
        }
    } else {
        Log::Error("The texts of the language {} are missing ({})", code,
                   Resources::PathOf(resource).string());
    }
    return tables.emplace(std::string(code), std::move(table)).first->second;
}

void Strings::Missing(std::string_view key) {
    // The language is part of the id, so a key is reported once for each language that lacks it.
    std::string id = language + "\n" + std::string(key);
    if (missing.contains(id)) return;
    missing[id] = true;
    Log::Error("The text \"{}\" is missing in {}", key, language);
}

std::string Strings::GetForm(std::string_view key, Form form) {
    auto pick = [&](const Table& table) -> const std::string* {
        auto entry = table.entries.find(key);
        if (entry == table.entries.end()) return nullptr;
        const auto& forms = entry->second;
        // A text stored without forms wins, then the form asked for, then "other". A key holding
        // only "one" and "other" therefore answers a request for Few with "other".
        for (std::string_view name : {std::string_view(""), NameOf(form), NameOf(Form::Other)})
            if (auto it = forms.find(name); it != forms.end()) return &it->second;
        return nullptr;
    };
    if (const std::string* text = pick(TableOf(language))) return *text;
    // The gap is reported even when the fallback language can fill it, so an incomplete table
    // shows in the log.
    Missing(key);
    if (language != Fallback)
        if (const std::string* text = pick(TableOf(Fallback))) return *text;
    return std::string(key);
}

std::string Strings::Get(std::string_view key) {
    return GetForm(key, Form::Other);
}

Strings::Form Strings::FormOf(std::string_view code, int64_t count) {
    const int64_t n = count < 0 ? -count : count;
    const std::string_view lang = LanguageOf(code);
    if (lang == "ru") {
        // The last two digits single out the teens: 21 is One and 22 is Few, but 11, 12 and 112
        // are Many.
        const int64_t last = n % 10, lastTwo = n % 100;
        if (last == 1 && lastTwo != 11) return Form::One;
        if (last >= 2 && last <= 4 && (lastTwo < 12 || lastTwo > 14)) return Form::Few;
        return Form::Many;
    }
    if (lang == "fr" || lang == "pt" || lang == "es") {
        // Zero counts as One in French and Portuguese, while Spanish takes only 1.
        if (lang == "es" ? n == 1 : n <= 1) return Form::One;
        // A million and every whole number of millions ("1 000 000 de pièces").
        if (n != 0 && n % 1000000 == 0) return Form::Many;
        return Form::Other;
    }
    return n == 1 ? Form::One : Form::Other;
}

std::vector<Strings::Form> Strings::FormsOf(std::string_view code) {
    const std::string_view lang = LanguageOf(code);
    // FormOf gives no Russian count the form Other, but Get asks for it on every plain lookup.
    if (lang == "ru") return {Form::One, Form::Few, Form::Many, Form::Other};
    if (lang == "fr" || lang == "pt" || lang == "es") return {Form::One, Form::Many, Form::Other};
    return {Form::One, Form::Other};
}

std::string_view Strings::NameOf(Form form) {
    switch (form) {
    case Form::One:
        return "one";
    case Form::Few:
        return "few";
    case Form::Many:
        return "many";
    case Form::Other:
        break;
    }
    return "other";
}

// Loads the table ahead of its first lookup; false means the language has no resource.
bool Strings::Preload(std::string_view code) {
    return TableOf(code).found;
}

bool Strings::Has(std::string_view code, std::string_view key) {
    // Looks in this one table without the fallback, so a key that only the fallback language has
    // reads as absent.
    return TableOf(code).entries.contains(key);
}

std::vector<std::string> Strings::Keys(std::string_view code) {
    std::vector<std::string> keys;
    for (const auto& [key, forms] : TableOf(code).entries)
        keys.push_back(key);
    return keys;
}

std::vector<std::string> Strings::TextsOf(std::string_view code, std::string_view key) {
    std::vector<std::string> texts;
    const Table& table = TableOf(code);
    // An unknown key gives an empty list and, unlike GetForm, logs nothing.
    if (auto it = table.entries.find(key); it != table.entries.end())
        for (const auto& [form, text] : it->second)
            texts.push_back(text);
    return texts;
}

// Works in one pass over the pattern, so braces inside an argument are not expanded again. "{1} of
// {0}" with "5" and "3" gives "3 of 5", which lets a translation reorder its arguments.
std::string Strings::Substitute(std::string_view pattern, const std::vector<std::string>& args) {
    std::string out;
    out.reserve(pattern.size());
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '{') {
            size_t close = pattern.find('}', i);
            // An empty pair "{}" and a brace that is never closed are copied as ordinary text.
            if (close != std::string_view::npos && close > i + 1) {
                std::string_view digits = pattern.substr(i + 1, close - i - 1);
                if (std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
                    size_t index = std::stoul(std::string(digits));
                    // A placeholder without an argument stays visible: a wrong table shows, not crashes.
                    if (index < args.size()) {
                        out += args[index];
                        // The loop's own increment then steps past the closing brace.
                        i = close;
                        continue;
                    }
                }
            }
        }
        out += pattern[i];
    }
    return out;
}

void Strings::Reset() {
    language = std::string(Fallback);
    // This ends every reference that TableOf has handed out; the next lookup loads its table
    // again.
    tables.clear();
    missing.clear();
    onLanguageChanged.Clear();
    NumberFormat::style = {};
}

} // namespace Orvane
