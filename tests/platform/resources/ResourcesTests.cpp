/*
 * Writes small JSON files, loads them through the resource cache and checks what comes back: a
 * shared value, an empty pointer, a folder's listing or an error. The fixture makes a folder of
 * its own the resource root, Write fills it, and Load has from_json fill a Tuning from the text. A
 * loaded value outlives a rewrite of its file, so a test that needs other data takes a new name.
 */
#include "TestWorld.h"
#include "platform/resources/Resources.h"

#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Orvane::Platform {
namespace {

struct Tuning {
    int speed = 1;
    std::string label = "none";
    float scale = 1.f;
    uint8_t slots = 0;
    Color tint;
};
void from_json(const Json& j, Tuning& t) {
    Read(j, "speed", t.speed);
    Read(j, "label", t.label);
    Read(j, "scale", t.scale);
    Read(j, "slots", t.slots);
    Read(j, "tint", t.tint);
    // Checked after the reads, so a file silent on the label keeps "none" and passes.
    if (t.label.empty()) throw DataError("label: a tuning needs a name");
}

// Resources from a folder of the world's own; the world puts the packaged root back.
class ResourcesTest : public Orvane::Testing::EngineTest {
protected:
    void SetUp() override {
        // An ofstream creates no folders: without this one, writing "Folder/B" would fail
        // unnoticed.
        std::filesystem::create_directories(dir / "Folder");
        Resources::SetRoot(dir);
    }
    void Write(const std::string& name, const std::string& text) {
        std::ofstream(dir / (name + ".json")) << text;
    }
    std::filesystem::path dir = DataDir() / "resources";
};

TEST_F(ResourcesTest, LoadsOnceAndSharesTheValue) {
    Write("Tuning", R"({"speed": 3})");
    auto a = Resources::Load<Tuning>("Tuning");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->speed, 3);
    EXPECT_EQ(a->label, "none") << "class defaults stay where the file is silent";
    Write("Tuning", R"({"speed": 4})");
    // Holding a keeps its address from being reused, so equal addresses mean the same object.
    EXPECT_EQ(Resources::Load<Tuning>("Tuning").get(), a.get()) << "cached";
}

TEST_F(ResourcesTest, AMissingResourceIsEmptyAndLookedForAgain) {
    EXPECT_EQ(Resources::Load<Tuning>("Later"), nullptr);
    Write("Later", R"({"label": "here"})");
    auto value = Resources::Load<Tuning>("Later");
    ASSERT_TRUE(value);
    EXPECT_EQ(value->label, "here");
}

TEST_F(ResourcesTest, FoldersListTheirResourcesInOrder) {
    // Written in reverse, so the sorted result cannot just be the order of creation.
    Write("Folder/B", "{}");
    Write("Folder/A", "{}");
    EXPECT_THAT(Resources::List("Folder"), testing::ElementsAre("Folder/A", "Folder/B"));
    EXPECT_EQ(Resources::LoadAll<Tuning>("Folder").size(), 2u);
}

// Whatever the reader refuses (the syntax, a type, a number its field cannot hold, the reader's own
// rule), the error names the file and, where there is one, the field.
TEST_F(ResourcesTest, BadDataNamesTheFileAndTheField) {
    struct Case {
        const char* text;
        const char* says;
    };
    // 1e100 fits a double but not a float, so the error can name /scale; 1e400 overflows even a
    // double and fails in parsing, before there is a field to name.
    const Case cases[] = {
        {R"({"speed": )", ""},
        {R"({"speed": "fast"})", "/speed"},
        {R"({"speed": 3000000000})",
         "(/speed) 3000000000 is out of range for this field (-2147483648..2147483647)"},
        {R"({"speed": -3000000000})", "/speed"},
        {R"({"speed": 1e100})", "/speed"},
        {R"({"scale": 1e100})", "/scale"},
        {R"({"scale": 1e400})", "number overflow"},
        {R"({"slots": 256})", "(/slots) 256 is out of range for this field (0..255)"},
        {R"({"slots": -1})", "/slots"},
        {R"({"tint": "#GGGGGG"})", "/tint"},
        {R"({"label": ""})", "label: a tuning needs a name"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A new name for each case, Broken0 onwards, keeps cached values out and ties the message
        // to this file.
        const std::string name = "Broken" + std::to_string(n++);
        Write(name, c.text);
        EXPECT_THAT([&] { Resources::Load<Tuning>(name); },
                    testing::ThrowsMessage<DataError>(
                        testing::AllOf(testing::HasSubstr(name + ".json: "), testing::HasSubstr(c.says))));
    }
    // The largest values of each type are still taken.
    Write("Edges", R"({"speed": -2147483648, "slots": 255, "scale": 3.4e38})");
    auto edges = Resources::Load<Tuning>("Edges");
    // Written as a subtraction because 2147483648 alone does not fit an int.
    EXPECT_EQ(edges->speed, -2147483647 - 1);
    EXPECT_EQ(edges->slots, 255);
    EXPECT_FLOAT_EQ(edges->scale, 3.4e38f);
}

} // namespace
} // namespace Orvane::Platform
