/*
 * Checks the text tables, plural rules, number styles and choice of language behind Strings,
 * NumberFormat and SystemLocale. Most tests run a table of cases through one loop and put the case
 * into the failure message. Tests whose result depends on the current language set it themselves.
 * The system locale test needs no world: it hands FromEnvironment a look-up in a map instead of
 * the real environment.
 */
#include "TestWorld.h"
#include "core/NumberFormat.h"
#include "core/Strings.h"
#include "platform/base/Log.h"
#include "platform/engine/SystemLocale.h"
#include "platform/resources/Resources.h"

#include <algorithm>
#include <cstdint>
#include <gtest/gtest.h>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace Orvane {
namespace {

using namespace Platform;
using StringsTest = Testing::WorldTest;
using Form = Strings::Form;

// Returns a set, so order and repeats do not count: "{1} {0} {0}" gives {0} and {1}. Only digits
// between braces match; "{x}" is plain text.
std::set<std::string> Placeholders(const std::string& text) {
    std::set<std::string> found;
    static const std::regex placeholder(R"(\{\d+\})");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), placeholder); it != std::sregex_iterator();
         ++it)
        found.insert(it->str());
    return found;
}

// Every shipped table holds every English key, no other, with the forms its language's plural
// rules need and the same placeholders as the English text: a translation can neither lose a
// number nor show a key.
TEST_F(StringsTest, EveryLanguageHoldsEveryKeyWithItsFormsAndPlaceholders) {
    const std::vector<std::string> english = Strings::Keys(Strings::Fallback);
    ASSERT_FALSE(english.empty());
    for (const std::string& language : Strings::Languages()) {
        SCOPED_TRACE(language);
        ASSERT_TRUE(Strings::Preload(language));
        // The lists are compared element by element, so they must agree in order as well as in
        // content.
        EXPECT_EQ(Strings::Keys(language), english);
        for (const std::string& key : english) {
            SCOPED_TRACE(key);
            std::vector<std::string> texts = Strings::TextsOf(language, key);
            std::vector<std::string> englishTexts = Strings::TextsOf(Strings::Fallback, key);
            // More than one English text marks a plural entry. The number of forms is then taken
            // from the tested language, since Russian, for one, has more of them than English.
            if (englishTexts.size() > 1)
                EXPECT_EQ(texts.size(), Strings::FormsOf(language).size()) << "a plural entry in every form";
            else
                EXPECT_EQ(texts.size(), 1u);
            // Joins the placeholders of all the English forms: "one wave" and "{0} waves" together
            // allow {0}.
            std::set<std::string> wanted;
            for (const std::string& text : englishTexts)
                wanted.merge(Placeholders(text));
            for (const std::string& text : texts) {
                EXPECT_FALSE(text.empty());
                // A singular form may say "one" in words instead of "{0}".
                std::set<std::string> have = Placeholders(text);
                // What this text has and English lacks. Nothing would be passed for such a
                // placeholder, so it would show up on screen as written.
                std::set<std::string> extra;
                std::set_difference(have.begin(), have.end(), wanted.begin(), wanted.end(),
                                    std::inserter(extra, extra.begin()));
                EXPECT_TRUE(extra.empty()) << text;
                // A single text has no other form to carry the number, so here a lost placeholder
                // fails too, not just an added one.
                if (texts.size() == 1) {
                    EXPECT_EQ(have, wanted) << text;
                }
            }
        }
    }
}

TEST_F(StringsTest, PluralFormsFollowEachLanguagesRules) {
    struct Case {
        const char* language;
        int64_t count;
        Form form;
    };
    // Russian goes by the last digits: 21 and 101 are One like 1, and 24 is Few like 2, but 11, 12
    // and 111 are Many. French and Brazilian Portuguese count 0 as One, and they and Spanish take
    // Many for whole millions. The sign plays no part: -3 is Few as 3 is.
    for (const Case& c :
         {Case{"en", 0, Form::Other},  Case{"en", 1, Form::One},           Case{"en", 2, Form::Other},
          Case{"de", 1, Form::One},    Case{"de", 11, Form::Other},        Case{"fr", 0, Form::One},
          Case{"fr", 1, Form::One},    Case{"fr", 2, Form::Other},         Case{"fr", 2000000, Form::Many},
          Case{"pt-BR", 0, Form::One}, Case{"pt-BR", 1000000, Form::Many}, Case{"es", 0, Form::Other},
          Case{"es", 1, Form::One},    Case{"es", 1000000, Form::Many},    Case{"ru", 1, Form::One},
          Case{"ru", 21, Form::One},   Case{"ru", 11, Form::Many},         Case{"ru", 2, Form::Few},
          Case{"ru", 24, Form::Few},   Case{"ru", 12, Form::Many},         Case{"ru", 5, Form::Many},
          Case{"ru", 0, Form::Many},   Case{"ru", 111, Form::Many},        Case{"ru", 101, Form::One},
          Case{"ru", -3, Form::Few}})
        EXPECT_EQ(Strings::FormOf(c.language, c.count), c.form) << c.language << " " << c.count;
}

TEST_F(StringsTest, NumbersAreWrittenInTheLanguagesStyle) {
    struct Case {
        const char* language;
        int64_t integer;
        std::string grouped;
        float decimal;
        std::string general;
    };
    // Spanish groups only from five digits on, so 1500 stays whole and 15000 becomes 15.000.
    // French separates with U+202F and Russian with U+00A0, both spaces that do not break a line.
    // The decimals are all exact in binary, so no rounding can show in the text.
    for (const Case& c :
         {Case{"en", 1500, "1,500", 2.5f, "2.5"}, Case{"en", 999, "999", -1234.5f, "-1,234.5"},
          Case{"de", 1500, "1.500", 2.5f, "2,5"}, Case{"es", 1500, "1500", 2.5f, "2,5"},
          Case{"es", 15000, "15.000", 12345.5f, "12.345,5"},
          Case{"fr", 1234567, "1\u202f234\u202f567", 0.25f, "0,25"},
          Case{"pt-BR", -20000, "-20.000", 2.f, "2"}, Case{"ru", 1500, "1\u00a0500", 1.5f, "1,5"}}) {
        ASSERT_TRUE(Strings::SetLanguage(c.language));
        EXPECT_EQ(NumberFormat::Integer(c.integer), c.grouped) << c.language;
        EXPECT_EQ(NumberFormat::General(c.decimal), c.general) << c.language;
    }
}

TEST_F(StringsTest, TextsComeInTheLanguageWithNumbersAndPluralsFilledIn) {
    Strings::SetLanguage("de");
    EXPECT_EQ(Strings::Get("common.yes"), "JA");
    EXPECT_EQ(Strings::Format("hud.level", 3), "ST.3");
    // Two arguments fill {0} and {1}; {2} lies past the last one and {x} is no index, so both
    // stay.
    EXPECT_EQ(Strings::Substitute("{1} of {0}, {2} {x}", {"a", "b"}), "b of a, {2} {x}")
        << "a placeholder without an argument stays as written";
}

TEST_F(StringsTest, AMissingTextIsLoggedOnceAndFallsBackToEnglishThenToItsKey) {
    // This German table lacks common.no, which English has; no.such.key is in neither.
    Resources::ProvideJson("Strings/de", Json{{"@name", "Deutsch"}, {"common.yes", "JA"}});
    Strings::SetLanguage("de");
    LogCapture log;
    EXPECT_EQ(Strings::Get("common.no"), "NO");
    EXPECT_EQ(Strings::Get("common.no"), "NO");
    EXPECT_EQ(Strings::Get("no.such.key"), "no.such.key");
    // Three misses but two errors: the repeated read of common.no adds none.
    EXPECT_EQ(log.ErrorCount(), 2);
    EXPECT_TRUE(log.ContainsError("\"common.no\" is missing in de"));
    EXPECT_EQ(Strings::Get("common.yes"), "JA");
}

TEST_F(StringsTest, ALanguageChangeIsToldOnlyWhenItChanges) {
    int told = 0;
    Strings::onLanguageChanged.Add(this, [&] { ++told; });
    EXPECT_TRUE(Strings::SetLanguage("ru"));
    // Asking for the current language again succeeds without telling anyone; an unknown one
    // returns false and leaves ru in place.
    EXPECT_TRUE(Strings::SetLanguage("ru"));
    EXPECT_FALSE(Strings::SetLanguage("xx"));
    EXPECT_EQ(Strings::Language(), "ru");
    EXPECT_EQ(told, 1);
    // The handler refers to the local variable told, so it must be gone before the test returns.
    Strings::onLanguageChanged.Remove(this);
}

TEST_F(StringsTest, TheSystemsWishesPickAShippedLanguage) {
    struct Case {
        std::vector<std::string> wanted;
        const char* language;
    };
    // Wishes are tried in order and the first one a shipped language can serve wins: nothing
    // serves zh_CN, so fr_CA gives fr, and pt comes before es-MX. Region, encoding and modifier do
    // not prevent a match. An empty list, or one without a match, gives English.
    for (const Case& c :
         {Case{{"de_DE.UTF-8"}, "de"}, Case{{"pt_BR.UTF-8"}, "pt-BR"}, Case{{"pt-PT"}, "pt-BR"},
          Case{{"ru-RU"}, "ru"}, Case{{"zh_CN", "fr_CA.utf8@euro"}, "fr"}, Case{{"pt", "es-MX"}, "pt-BR"},
          Case{{"en-GB", "de"}, "en"}, Case{{}, "en"}, Case{{"ja_JP"}, "en"}})
        EXPECT_EQ(Strings::Match(c.wanted), c.language) << ::testing::PrintToString(c.wanted);
}

TEST(SystemLocaleTest, TheDesktopsVariablesAreReadInTheOrderMessagesFollow) {
    using Env = std::map<std::string, std::string>;
    struct Case {
        Env env;
        std::vector<std::string> languages;
    };
    // LANGUAGE is a list split at colons and comes ahead of LANG. C and POSIX name no language, so
    // the third case passes over LC_ALL and LANG and keeps only LC_MESSAGES.
    for (const Case& c :
         {Case{{{"LANG", "de_DE.UTF-8"}}, {"de_DE.UTF-8"}},
          Case{{{"LANGUAGE", "ru:en"}, {"LANG", "de_DE.UTF-8"}}, {"ru", "en", "de_DE.UTF-8"}},
          Case{{{"LC_ALL", "C.UTF-8"}, {"LC_MESSAGES", "fr_FR"}, {"LANG", "POSIX"}}, {"fr_FR"}},
          Case{{}, {}}}) {
        // Answers as getenv does, with null for an unset variable. The pointers stay valid during
        // the call because c.env owns the texts.
        auto variable = [&](const char* name) -> const char* {
            auto it = c.env.find(name);
            return it == c.env.end() ? nullptr : it->second.c_str();
        };
        EXPECT_EQ(SystemLocale::FromEnvironment(variable), c.languages);
    }
}

} // namespace
} // namespace Orvane
