#include "persistence/SaveLoad.h"
#include "persistence/SaveLoadManager.h"
#include "platform/engine/Application.h"
#include "ui/HudWorld.h"
#include "ui/MessageWindow.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace Orvane {
namespace {

namespace fs = std::filesystem;

// A level's HUD and save manager over a save folder where no new file can be made.
struct SaveMessageWorld : Testing::HudWorld {
    SaveMessageWorld() {
        SaveLoad::Init();
        fs::create_directory(SaveLoad::ProgressPath() + ".tmp");
        engine.CreateObject("SaveLoadManager").AddComponent<SaveLoadManager>();
        Frames();
    }
    MessageWindow& Window() const { return *ui->messageWindow; }
};

// Told once, at the same frame after the save in every run; the saves after it try again quietly.
TEST_F(SaveMessageWorld, AFailedSaveIsToldOnTheHudOnce) {
    SaveLoad::SaveProgress(std::make_shared<ProgressFile>());
    Frames(SaveLoad::OutcomeFrames - 1);
    EXPECT_FALSE(Window().Showing());
    Frames();
    ASSERT_TRUE(Window().Showing());
    EXPECT_EQ(Window().messageText->text,
              "Progress could not be saved: a folder stands where the save file belongs.");
    EXPECT_FALSE(Window().noButton->ActiveSelf());
    Window().OnClick(true);

    SaveLoad::SaveProgress(std::make_shared<ProgressFile>());
    Frames(SaveLoad::OutcomeFrames * 2);
    EXPECT_FALSE(Window().Showing());
    EXPECT_FALSE(SaveLoad::Saved());
}

} // namespace
} // namespace Orvane
