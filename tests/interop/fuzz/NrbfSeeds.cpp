// Writes the fuzzer's seed files from our writer into the folder given.
#include "persistence/SaveFixtures.h"
#include "persistence/nrbf/NrbfCodec.h"

#include <string>

int main(int argc, char** argv) {
    // The folder must be the one argument; anything else exits with 2 before a file is written.
    if (argc != 2) return 2;
    using namespace Orvane;
    std::string dir = argv[1];
    SettingsFile settings(false, true, "pt-BR");
    settings.SetVersion(0);
    Testing::WriteBytes(dir + "/ours-progress-default", Nrbf::Serialize(ProgressFile{}));
    Testing::WriteBytes(dir + "/ours-progress-full", Nrbf::Serialize(Testing::FullProgress()));
    // Twelve blocks, nine pickups and seven free cells, so this seed has several elements in each
    // of its lists but stays small to mutate.
    Testing::WriteBytes(dir + "/ours-progress-level", Nrbf::Serialize(Testing::LargeProgress(12, 9, 7)));
    Testing::WriteBytes(dir + "/ours-settings-default", Nrbf::Serialize(SettingsFile{}));
    Testing::WriteBytes(dir + "/ours-settings-old", Nrbf::Serialize(settings));
    return 0;
}
