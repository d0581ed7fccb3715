/*
 * Checks where an offered file lands and what reading a path returns, on real folders under the
 * temporary directory. The fixture builds a home folder for each test and removes it afterwards.
 * Variable points the process's environment at that home for one scope, and DocumentsDir and Offer
 * take their folder from there.
 */
#include "platform/storage/FileExchange.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using Orvane::Platform::FileExchange;

// Sets an environment variable (or clears it) for the test's length.
class Variable {
public:
    // Copies the old value first, as setenv may invalidate the pointer getenv returned. An empty
    // optional removes the variable, which differs from setting it to empty text.
    Variable(const char* name, std::optional<std::string> value) : name(name) {
        if (const char* was = std::getenv(name)) old = was;
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }
    ~Variable() {
        if (old)
            ::setenv(name, old->c_str(), 1);
        else
            ::unsetenv(name);
    }

private:
    // Not copied: the text must outlive this object, as the string literals used here do.
    const char* name;
    std::optional<std::string> old;
};

class FileExchangeTest : public testing::Test {
protected:
    void SetUp() override { fs::create_directories(home / ".config"); }
    void TearDown() override { fs::remove_all(home); }
    // The process id keeps parallel runs apart; tests within one process share the path, so
    // TearDown must clear it.
    fs::path home = fs::temp_directory_path() / ("orvane-exchange-" + std::to_string(::getpid()));
};

TEST_F(FileExchangeTest, TheDocumentsFolderComesFromTheVariableTheUserFolderListOrHome) {
    struct Case {
        const char* what;
        std::optional<std::string> variable;
        std::string listed;
        std::string expected;
    };
    const std::string h = home.string();
    const Case cases[] = {
        {"the variable", "/srv/papers", "XDG_DOCUMENTS_DIR=\"$HOME/Docs\"\n", "/srv/papers"},
        {"the list", std::nullopt, "# written by xdg-user-dirs-update\nXDG_DOCUMENTS_DIR=\"$HOME/Docs\"\n",
         h + "/Docs"},
        {"the list, a full path", std::nullopt, "XDG_DOCUMENTS_DIR=\"/data/papers\"\n", "/data/papers"},
        {"a list naming only home", std::nullopt, "XDG_DOCUMENTS_DIR=\"$HOME/\"\n", h + "/Documents"},
        {"no list", std::nullopt, "", h + "/Documents"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Restored at the end of each round. XDG_CONFIG_HOME is cleared so that the list is looked
        // for in .config under HOME, whatever the machine running the test has set.
        Variable homeVariable("HOME", h), config("XDG_CONFIG_HOME", std::nullopt),
            documents("XDG_DOCUMENTS_DIR", c.variable);
        // Removes the previous round's list, which the "no list" case would otherwise read.
        fs::remove(home / ".config" / "user-dirs.dirs");
        if (!c.listed.empty()) std::ofstream(home / ".config" / "user-dirs.dirs") << c.listed;
        EXPECT_EQ(FileExchange::DocumentsDir(), c.expected);
    }
}

TEST_F(FileExchangeTest, AnOfferedFileGoesIntoTheDocumentsFolderBesideEarlierOnes) {
    Variable documents("XDG_DOCUMENTS_DIR", (home / "Documents").string());
    const std::vector<uint8_t> first{1, 2, 3}, second{4, 5};
    // The fixture makes no Documents folder, so Offer has to. The second file of the same name
    // becomes p-2.dat, and p.dat keeps its bytes.
    EXPECT_EQ(FileExchange::Offer("p.dat", first), (home / "Documents" / "p.dat").string());
    EXPECT_EQ(FileExchange::Offer("p.dat", second), (home / "Documents" / "p-2.dat").string());
    EXPECT_EQ(FileExchange::Read((home / "Documents" / "p.dat").string()).bytes, first);
    EXPECT_EQ(FileExchange::Read((home / "Documents" / "p-2.dat").string()).bytes, second);
}

TEST_F(FileExchangeTest, ReadingAGivenFileSaysWhyItCannot) {
    EXPECT_EQ(FileExchange::Read((home / "none.dat").string()).error, "there is no such file");
    EXPECT_EQ(FileExchange::Read(home.string()).error, "it is not a plain file");
    // A folder again, to show that a refused read gives no bytes along with its error.
    const FileExchange::Given given = FileExchange::Read((home / ".config").string());
    EXPECT_FALSE(given.error.empty());
    EXPECT_TRUE(given.bytes.empty());
}

} // namespace
