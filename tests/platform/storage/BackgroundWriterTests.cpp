/*
 * Runs a background file writer against a temporary directory and compares what ends up on disk
 * with what was queued. Writes go in through Write, WriteNow and Cancel. Flush then hands back an
 * outcome for each finished write, and the files are read only after it or after the writer's end.
 * The fixture creates the directory before each test and removes it afterwards, so no file carries
 * over.
 */
#include "platform/storage/BackgroundWriter.h"

#include "platform/base/Log.h"
#include "platform/storage/AtomicFile.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

namespace Orvane::Platform {
namespace {

namespace fs = std::filesystem;

class BackgroundWriterTest : public ::testing::Test {
protected:
    void SetUp() override { fs::create_directories(dir); }
    void TearDown() override { fs::remove_all(dir); }

    std::string File(const char* name) const { return (dir / name).string(); }
    static std::vector<uint8_t> Bytes(int fill, size_t size = 64 * 1024) {
        return std::vector<uint8_t>(size, uint8_t(fill));
    }

    // True for an empty list as well, so the checks on the files' contents are what show that the
    // bytes arrived.
    static bool AllWritten(const std::vector<BackgroundWriter::Outcome>& outcomes) {
        return std::all_of(outcomes.begin(), outcomes.end(), [](const auto& o) { return o.Written(); });
    }

    // The process id keeps test processes that run at the same time out of each other's directory.
    fs::path dir = fs::temp_directory_path() / ("orvane_writer_" + std::to_string(::getpid()));
};

// Many saves of two files: each ends with its latest bytes; a write at once after them wins.
TEST_F(BackgroundWriterTest, TheLatestBytesOfEachFileWin) {
    BackgroundWriter writer;
    for (int i = 1; i <= 30; ++i) {
        writer.Write(File("a"), Bytes(i));
        writer.Write(File("b"), Bytes(100 + i, 10));
    }
    ASSERT_TRUE(AllWritten(writer.Flush()));
    EXPECT_EQ(AtomicFile::Read(File("a")), Bytes(30));
    EXPECT_EQ(AtomicFile::Read(File("b")), Bytes(130, 10));

    writer.Write(File("a"), Bytes(1));
    // The queued write of 1 must not land after this one. The Flush below would let a late one
    // finish, and the file would then hold 1.
    writer.WriteNow(File("a"), Bytes(2));
    ASSERT_TRUE(AllWritten(writer.Flush()));
    EXPECT_EQ(AtomicFile::Read(File("a")), Bytes(2));
}

// The writer's thread says nothing itself: the outcome goes to whoever flushes, with the reason.
TEST_F(BackgroundWriterTest, AFailedWriteIsReportedAndKeepsTheFile) {
    BackgroundWriter writer;
    writer.Write(File("a"), Bytes(1));
    ASSERT_TRUE(AllWritten(writer.Flush()));
    // A directory where the temporary file belongs makes the write of "a" fail before "a" itself
    // is touched, so its old bytes remain.
    fs::create_directory(File("a") + ".tmp");
    LogCapture log;
    writer.Write(File("a"), Bytes(2));
    writer.Write(File("b"), Bytes(3));
    std::vector<BackgroundWriter::Outcome> outcomes = writer.Flush();
    ASSERT_EQ(outcomes.size(), 2u);
    EXPECT_EQ(outcomes[0].path, File("a"));
    EXPECT_FALSE(outcomes[0].Written());
    EXPECT_EQ(outcomes[0].error, std::errc::is_a_directory);
    EXPECT_NE(outcomes[0].message.find(File("a")), std::string::npos) << outcomes[0].message;
    EXPECT_TRUE(outcomes[1].Written());
    EXPECT_EQ(log.Lines().size(), 0u);
    EXPECT_EQ(AtomicFile::Read(File("a")), Bytes(1));
    EXPECT_EQ(AtomicFile::Read(File("b")), Bytes(3)) << "the other file is written all the same";
    EXPECT_TRUE(writer.Flush().empty()) << "each outcome is reported once";
}

// A cancelled write never brings a removed file back; the writer's end writes what waits.
TEST_F(BackgroundWriterTest, CancelDropsAWriteAndTheEndWritesTheRest) {
    {
        BackgroundWriter writer;
        for (int i = 0; i < 10; ++i) {
            writer.Write(File("a"), Bytes(i));
            writer.Cancel(File("a"));
            fs::remove(File("a"));
            writer.Write(File("b"), Bytes(i));
        }
        ASSERT_TRUE(AllWritten(writer.Flush()));
        EXPECT_FALSE(fs::exists(File("a")));
        // No Flush follows, so only the writer's destructor at the end of this block can get "c"
        // to disk.
        writer.Write(File("c"), Bytes(7));
    }
    EXPECT_EQ(AtomicFile::Read(File("c")), Bytes(7));
    EXPECT_EQ(AtomicFile::Read(File("b")), Bytes(9));
}

} // namespace
} // namespace Orvane::Platform
