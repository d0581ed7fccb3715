#include "economy/CurrencyPickup.h"
#include "platform/base/Log.h"
#include "platform/input/ScriptPlayer.h"
#include "platform/resources/Json.h"
#include "platform/scene/SceneManager.h"
#include "player/MiningWorld.h"
#include "world/Grid.h"

#include <gtest/gtest.h>

namespace Orvane {
namespace {

using namespace Platform;

class MiningLoop : public Testing::MiningWorld {};

// The whole loop on the test level: walk into the blocks ahead and mine them, the pickups scatter
// and fly into the bag, cells free and the mine opens up; back in the dump the bag empties into
// the inventory, all but one core.
TEST_F(MiningLoop, MineTheTunnelThenUnloadAtTheDump) {
    LogCapture log;
    engine.Scenes().LoadSceneFromJson(ParseJsonFile(ORVANE_TEST_DATA_DIR "/levels/MiningTest.json"), 1,
                                      "MiningTest.json");
    ScriptPlayer script(engine, ScriptPlayer::Parse(Json::parse(R"([
        {"at": 2, "stick": [0, 1]}, {"at": 420, "stick": [0, -1]}, {"at": 560, "stick": [0, 0]}
    ])")));
    Frames(2);
    Player& miner = *Player::Instance();
    Grid& grid = *Grid::Instance();
    ASSERT_FALSE(grid.FreeCellContains({0, 4}));

    Frames(418);
    EXPECT_TRUE(grid.FreeCellContains({0, 4})) << "the core block ahead is broken";
    EXPECT_GE(Player::BlocksDestroyed, 1);
    EXPECT_EQ(miner.bag.Capacity(), 3) << miner.bag.ToString();
    EXPECT_EQ(miner.bag.GetCurrency(Currency::Core), 1);
    EXPECT_FALSE(CurrencyPickup::GetActiveCurrency().empty()) << "what the full bag refused lies on";
    EXPECT_EQ(miner.inventory.ToArray(), (std::vector<int32_t>{0, 0, 0, 0}));

    Frames(200);
    EXPECT_EQ(miner.bag.ToArray(), (std::vector<int32_t>{static_cast<int32_t>(Currency::Core)}));
    int32_t carried = 0;
    for (int32_t n : miner.inventory.ToArray())
        carried += n;
    EXPECT_EQ(carried, 2) << miner.inventory.ToString();
    EXPECT_EQ(Player::ReceivingResources(), 0);
    EXPECT_EQ(log.ErrorCount(), 0) << (log.Lines().empty() ? "" : log.Lines().front().text);
}

} // namespace
} // namespace Orvane
