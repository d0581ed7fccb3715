/*
 * Loads typed values from JSON files in a folder made for the test. The fixture points Resources
 * at that folder, and each test writes its files there before loading them by a name without the
 * extension. Together the tests pin down caching, missing files, folder listing and error
 * messages.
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
};
// Found by the JSON library through argument-dependent lookup, so it must stay in the namespace of
// Tuning.
void from_json(const Json& j, Tuning& t) {
    Read(j, "speed", t.speed);
    Read(j, "label", t.label);
}

// Resources from a folder of the world's own; the world puts the packaged root back.
class ResourcesTest : public Orvane::Testing::EngineTest {
protected:
    void SetUp() override {
        std::filesystem::create_directories(dir / "Folder");
        Resources::SetRoot(dir);
    }
    void Write(const std::string& name, const std::string& text) {
        // The temporary stream closes at the end of the statement, so the text is on disk before a
        // test loads it.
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
    // The file now says 4, but the same pointer must come back, so a load doesn't pick up later
    // edits.
    Write("Tuning", R"({"speed": 4})");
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
    // Written in reverse, so that the sorted result can't come from the order of creation.
    Write("Folder/B", "{}");
    Write("Folder/A", "{}");
    EXPECT_THAT(Resources::List("Folder"), testing::ElementsAre("Folder/A", "Folder/B"));
    EXPECT_EQ(Resources::LoadAll<Tuning>("Folder").size(), 2u);
}

TEST_F(ResourcesTest, BadDataNamesTheFileAndTheField) {
    // The first text is cut off and fails to parse; the second parses but holds the wrong type, so
    // only its message can point to a field.
    Write("Broken", R"({"speed": )");
    Write("Wrong", R"({"speed": "fast"})");
    EXPECT_THAT([] { Resources::Load<Tuning>("Broken"); },
                testing::ThrowsMessage<DataError>(testing::HasSubstr("Broken.json: ")));
    EXPECT_THAT([] { Resources::Load<Tuning>("Wrong"); },
                testing::ThrowsMessage<DataError>(
                    testing::AllOf(testing::HasSubstr("Wrong.json: "), testing::HasSubstr("/speed"))));
}

} // namespace
} // namespace Orvane::Platform
