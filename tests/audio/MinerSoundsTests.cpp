#include "audio/SoundEmitter.h"
#include "player/MiningWorld.h"
#include "player/PlayerAnimatorAnchor.h"

#include <gtest/gtest.h>

namespace Orvane {
namespace {

using MinerSounds = Testing::MiningWorld;

TEST_F(MinerSounds, EachPickaxeBlowIsHeard) {
    Player& miner = Miner();
    Frames(2);
    auto emitters = miner.Owner().GetComponentsInChildren<SoundEmitter>();
    ASSERT_EQ(emitters.size(), 1u);
    Platform::AudioSource& source = *emitters[0]->source;
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(emitters[0]->clips.size(), 3u) << "the three hit variants";

    miner.Owner().GetComponent<PlayerAnimatorAnchor>()->Hit();
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_EQ(source.clip->Name().rfind("Sounds/MiningHit", 0), 0u);
}

} // namespace
} // namespace Orvane
