#include "persistence/SaveFixtures.h"
#include "persistence/nrbf/NrbfCodec.h"

#include <gtest/gtest.h>

namespace Orvane {
namespace {

using Testing::FixturePath;
using Testing::PeerLibrary;
using Testing::ReadBytes;

// Files that .NET's serializer wrote for the peer's records: ours must be the same bytes.
TEST(NrbfWriter, WritesTheBytesOfDotNetsSerializer) {
    EXPECT_EQ(Nrbf::Serialize(ProgressFile{}, PeerLibrary),
              ReadBytes(FixturePath("progress_default_mono.dat")));
    EXPECT_EQ(Nrbf::Serialize(Testing::FullProgress(), PeerLibrary),
              ReadBytes(FixturePath("progress_full_mono.dat")));
}

TEST(NrbfWriter, NamesOurLibrary) {
    std::vector<uint8_t> bytes = Nrbf::Serialize(ProgressFile{});
    EXPECT_EQ(bytes.size(), 971u - PeerLibrary.size() + Nrbf::LibraryName.size());
    std::string text(bytes.begin(), bytes.end());
    EXPECT_NE(text.find(std::string(Nrbf::LibraryName)), std::string::npos);
}

} // namespace
} // namespace Orvane
