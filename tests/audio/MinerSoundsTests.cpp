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
    // The miner also carries footstep emitters: the blow's is the one with the hit variants.
    SoundEmitter* hits = nullptr;
    for (SoundEmitter* e : miner.Owner().GetComponentsInChildren<SoundEmitter>())
        if (!e->clips.empty() && e->clips[0]->Name().rfind("Sounds/MiningHit", 0) == 0) hits = e;
    ASSERT_NE(hits, nullptr);
    Platform::AudioSource& source = *hits->source;
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(hits->clips.size(), 3u) << "the three hit variants";

    miner.Owner().GetComponent<PlayerAnimatorAnchor>()->Hit();
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_EQ(source.clip->Name().rfind("Sounds/MiningHit", 0), 0u);
}

} // namespace
} // namespace Orvane
