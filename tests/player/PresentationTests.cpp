/*
 * Checks what a player sees and hears of the miner: the worn skin, the pickaxe model, footstep
 * dust and sound, the speed track's belt, and the outline flash of a hit object. Most tests spawn
 * a miner, push the stick or call a component directly, advance the engine by frames, and read the
 * components' state. The stick works through a Joystick object, so tests that walk instantiate one
 * first. The flash tests need no miner and run on a single bare object.
 */
#include "MiningWorld.h"
#include "TestWorld.h"

#include "app/CharacterModels.h"

#include "audio/SoundEmitter.h"
#include "economy/ShopManager.h"
#include "platform/animation/Animator.h"
#include "platform/audio/Audio.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshOutline.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "player/BlinkEffect.h"
#include "player/CharacterSkinSystem.h"
#include "player/Joy.h"
#include "player/PlayerAnimatorAnchor.h"
#include "player/SkinEntity.h"
#include "player/SpeedTrack.h"

#include <glm/geometric.hpp>
#include <set>
#include <string>

namespace Orvane::Testing {
namespace {

using namespace Platform;

class Presentation : public MiningWorld {
protected:
    // The result is dereferenced unchecked, so the miner passed in must carry the component.
    PlayerAnimatorAnchor& Anchor(Player& miner) {
        return *miner.Owner().GetComponent<PlayerAnimatorAnchor>();
    }
    CharacterSkinSystem& Skins(Player& miner) { return *miner.Owner().GetComponent<CharacterSkinSystem>(); }
    // The bone is looked up through the given skin's own animator, so the position belongs to that
    // character's hand and not to the hand of a skin worn earlier.
    Transform& Hand(SkinEntity& skin) {
        return *skin.GetAnimator()->GetBoneTransform(HumanBodyBones::RightHand);
    }
    // The stick stays where it is put across later frames; a test that wants the miner to stop has
    // to inject a zero vector.
    void Walk(glm::vec2 stick) { engine.GetInput().InjectStick(stick); }
    // Counts the particles present now over both feet, not the number of steps taken.
    int Emitted(PlayerAnimatorAnchor& anchor) {
        int n = 0;
        for (auto& dust : anchor.footstepEffects)
            n += dust->ParticleCount();
        return n;
    }
};

TEST_F(Presentation, TheSelectedSkinIsTheOnlyOneShownAndHoldsThePickaxe) {
    Player& miner = Miner();
    Instantiate("Joystick");
    Walk({0.f, 1.f});
    CharacterSkinSystem& skins = Skins(miner);
    ASSERT_EQ(skins._skins.size(), static_cast<size_t>(Player::SkinCount));
    // Eight different characters: no two skins are drawn with the same materials.
    std::set<std::set<std::string>> looks;
    // Each skin is reduced to the set of its material names. Two skins with equal sets collapse
    // into one element of looks, so its size falls below SkinCount when any pair matches.
    for (auto& skin : skins._skins) {
        std::set<std::string> materials;
        for (MeshRenderer* r : skin->Owner().GetComponentsInChildren<MeshRenderer>(true))
            materials.insert(r->material);
        looks.insert(materials);
    }
    EXPECT_EQ(looks.size(), static_cast<size_t>(Player::SkinCount));

    SceneObject& pivot = *Anchor(miner).pickaxePivot;
    // The order jumps up and down and takes in both ends, 0 and 7. A skin left on from the
    // previous step would raise shown to 2. These checks run before any frame, so the switch has
    // to take effect inside SetSelectedSkin.
    for (int index : {2, 0, 7, 3, 1}) {
        Player::SetSelectedSkin(index);
        SkinEntity& worn = *skins._skins[static_cast<size_t>(index)];
        EXPECT_EQ(skins.GetSkinEntity(), &worn);
        int shown = 0;
        for (auto& skin : skins._skins)
            shown += skin->Owner().ActiveInHierarchy() ? 1 : 0;
        EXPECT_EQ(shown, 1) << index;
        // Walking swings the arm: the pickaxe is where the hand is in the frame that is drawn.
        for (int f = 0; f < 20; ++f) {
            // The distance is checked after every frame and not just at the end, because a pickaxe
            // lagging one frame behind would be off in mid-swing yet could still match at rest.
            Frames(1);
            EXPECT_LT(glm::distance(pivot.GetTransform().Position(), Hand(worn).Position()), 1e-4f)
                << "skin " << index << " frame " << f;
        }
    }
}

TEST_F(Presentation, EachPickaxeLevelShowsItsOwnModel) {
    Player& miner = Miner();
    // One model for each level the catalogue sells.
    const int levels = ShopManager::Instance()->MaxPickaxeLevel();
    ASSERT_EQ(miner.pickaxeModels.size(), static_cast<size_t>(levels));
    std::set<std::string> heads;
    for (int level = 1; level <= levels; ++level) {
        miner.SetPickaxeLevel(level);
        // Levels count from 1 and models from 0: at level 3 just the model at index 2 may be
        // active.
        for (size_t i = 0; i < miner.pickaxeModels.size(); ++i)
            EXPECT_EQ(miner.pickaxeModels[i]->ActiveSelf(), static_cast<int>(i) + 1 == level) << level;
        // The handle material is left out, so heads collects what tells the models apart. Levels
        // that reuse an earlier metal add nothing to the set, which is why its size is compared
        // with PickaxeModelLevels and not with levels.
        for (MeshRenderer* r :
             miner.pickaxeModels[static_cast<size_t>(level - 1)]->GetComponentsInChildren<MeshRenderer>())
            if (r->material != "Pickaxe.Handle") heads.insert(r->material);
    }
    // Past the fifth level the pickaxe keeps the finest metal.
    EXPECT_EQ(heads.size(), static_cast<size_t>(PickaxeModelLevels)) << "every level its own metal";
}

// Calls Footstep directly, without frames or animation, to pin the speed at which a step starts to
// count: 0.19 of the miner's speed gives nothing, 0.2 already gives dust and sound.
TEST_F(Presentation, FootstepsNeedTheMinerToMove) {
    Player& miner = Miner();
    PlayerAnimatorAnchor& anchor = Anchor(miner);
    ASSERT_EQ(anchor.footstepEffects.size(), 2u);
    AudioSource& sound = *anchor.footstepSound->source;
    struct Case {
        float speedKoeff;
        int foot;
        bool steps;
    };
    for (Case c : {Case{0.f, 0, false}, Case{0.19f, 1, false}, Case{0.2f, 0, true}, Case{1.f, 1, true}}) {
        // Dust and sound from the previous case would otherwise still be there and be counted for
        // this one.
        for (auto& dust : anchor.footstepEffects)
            dust->Clear();
        sound.Stop();
        miner.SetVelocity({0.f, 0.f, c.speedKoeff * miner.speed});
        anchor.Footstep(c.foot);
        int landed = anchor.footstepEffects[static_cast<size_t>(c.foot)]->ParticleCount();
        // With two feet, 1 - foot is the other one: foot 1 gives index 0. Dust must rise under the
        // foot that landed and nowhere else.
        int other = anchor.footstepEffects[static_cast<size_t>(1 - c.foot)]->ParticleCount();
        if (c.steps) {
            EXPECT_GE(landed, 1) << c.speedKoeff;
            EXPECT_LE(landed, 2) << c.speedKoeff;
        } else {
            EXPECT_EQ(landed, 0) << c.speedKoeff;
        }
        EXPECT_EQ(other, 0) << c.speedKoeff;
        EXPECT_EQ(sound.IsPlaying(), c.steps) << c.speedKoeff;
    }
}

// Here nothing calls Footstep by hand; the steps have to come from the animation as frames pass,
// first standing for 30 frames and then walking for 60.
TEST_F(Presentation, TheWalkClipStepsWithBothFeetAndStandingStepsWithNone) {
    Player& miner = Miner();
    Instantiate("Joystick");
    PlayerAnimatorAnchor& anchor = Anchor(miner);
    Frames(30);
    EXPECT_EQ(Emitted(anchor), 0) << "standing";
    Walk({1.f, 0.f});
    bool right = false, left = false, played = false;
    for (int f = 0; f < 60; ++f) {
        Frames(1);
        // The flags latch, since the dust of one foot or the sound may have ended again before the
        // last frame.
        right = right || anchor.footstepEffects[0]->ParticleCount() > 0;
        left = left || anchor.footstepEffects[1]->ParticleCount() > 0;
        played = played || anchor.footstepSound->source->IsPlaying();
    }
    EXPECT_TRUE(right);
    EXPECT_TRUE(left);
    EXPECT_TRUE(played);
}

TEST_F(Presentation, SpeedTracksCountTheMinerAndTellWhichWayItWalks) {
    // The miner starts two units short of the track, so the first checks see a count of zero and a
    // still belt.
    Player& miner = Miner({0.f, 0.f, -2.f});
    Instantiate("Joystick");
    // Six and a half units long along +z, from z = 0.
    SceneObject& track = Instantiate("SpeedTrack", {0.f, 0.f, 3.3f});
    SpeedTrack& speedTrack = *track.GetComponent<SpeedTrack>();
    Animator& belt = *track.GetComponent<Animator>();
    const float base = miner.speed;
    Frames(5);
    EXPECT_EQ(miner.SpeedTracks, 0);
    EXPECT_EQ(belt.GetFloat("Direction"), 0.f);

    Walk({0.f, 1.f});
    Frames(40);
    // Guards the checks below: unless the miner has really reached the track, they would say
    // nothing about it.
    ASSERT_GT(miner.GetTransform().Position().z, 0.5f);
    EXPECT_EQ(miner.SpeedTracks, 1);
    EXPECT_EQ(speedTrack.player.Get(), &miner);
    EXPECT_FLOAT_EQ(miner.speed, base * miner.speedupMultiplier);
    EXPECT_EQ(belt.GetFloat("Direction"), 1.f) << "along";

    Walk({0.f, 0.f});
    Frames(10);
    EXPECT_EQ(belt.GetFloat("Direction"), 0.f) << "standing on it";
    // Standing still stops the belt but keeps the count, because the count follows being on the
    // track and not moving along it.
    EXPECT_EQ(miner.SpeedTracks, 1);

    Walk({0.f, -1.f});
    Frames(5);
    EXPECT_EQ(belt.GetFloat("Direction"), -1.f) << "against";
    EXPECT_FLOAT_EQ(miner.speed, base * miner.speedupMultiplier) << "faster both ways";

    Frames(60);
    ASSERT_LT(miner.GetTransform().Position().z, -1.f);
    EXPECT_EQ(miner.SpeedTracks, 0);
    EXPECT_EQ(speedTrack.player.Get(), nullptr);
    // Speed must return to exactly the base value, so entering and leaving have to cancel out
    // without leaving a remainder.
    EXPECT_FLOAT_EQ(miner.speed, base);

    // Switched off under the miner, the track stops counting.
    Walk({0.f, 1.f});
    Frames(50);
    ASSERT_EQ(miner.SpeedTracks, 1);
    // The miner is still on the track here, so no walking off can undo the count; the track has to
    // release the miner when it is deactivated.
    track.SetActive(false);
    Frames(2);
    EXPECT_EQ(miner.SpeedTracks, 0);
    EXPECT_FLOAT_EQ(miner.speed, base);
}

// Fixture with one object that carries the outline and the effect driving it. One frame passes
// before each test body. Run also checks, on every frame it advances, that the outline is white
// with exactly the effect's alpha.
class Blink : public Testing::WorldTest {
protected:
    Blink() {
        SceneObject& o = engine.CreateObject("Mob");
        outline = &o.AddComponent<MeshOutline>();
        blink = &o.AddComponent<BlinkEffect>();
        Frames(1);
    }
    // Opacity after each of `frames` frames.
    std::vector<float> Run(int frames) {
        std::vector<float> alphas;
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            alphas.push_back(blink->Alpha());
            EXPECT_EQ(outline->color, (Color{1.f, 1.f, 1.f, blink->Alpha()}));
        }
        return alphas;
    }
    static constexpr float Dt = 1.f / 60.f;
    MeshOutline* outline = nullptr;
    BlinkEffect* blink = nullptr;
};

TEST_F(Blink, FlashesUpAndDownInAnEighthOfASecondEach) {
    EXPECT_EQ(outline->color, Color::Clear()) << "invisible until hit";
    blink->Blink();
    // 24 frames are 0.4 s, longer than the quarter second of a whole flash, so the tail shows that
    // the outline stays dark afterwards.
    std::vector<float> alphas = Run(24);
    // Index 0 holds the value after the first frame, so a rise of 7.5 frames is complete at index
    // 7. max_element returns the first of equal maxima.
    size_t peak = static_cast<size_t>(std::max_element(alphas.begin(), alphas.end()) - alphas.begin());
    EXPECT_FLOAT_EQ(alphas[peak], 1.f);
    // 1/8 s up at 1/60 s a frame is 7.5 frames.
    EXPECT_NEAR(static_cast<float>(peak), 7.f, 1.f);
    // Equal neighbours are allowed on both sides, as the values after the flash are a run of
    // zeros.
    for (size_t i = 1; i < alphas.size(); ++i)
        if (i <= peak)
            EXPECT_GE(alphas[i], alphas[i - 1]) << i;
        else
            EXPECT_LE(alphas[i], alphas[i - 1]) << i;
    EXPECT_EQ(alphas.back(), 0.f);
    EXPECT_EQ(std::count(alphas.begin(), alphas.end(), 0.f) > 0, true);
    // The search starts at the peak so that it finds the end of the fall. Without any zero the
    // result would be 24, far outside the tolerance around 15.
    size_t zero = static_cast<size_t>(std::find(alphas.begin() + static_cast<long>(peak), alphas.end(), 0.f) -
                                      alphas.begin());
    EXPECT_NEAR(static_cast<float>(zero), 15.f, 1.5f) << "as long down as up";
}

TEST_F(Blink, ASecondBlinkRestartsFromTransparentAndAnInactiveOneDoesNothing) {
    blink->Blink();
    Run(5);
    // Five frames of a 7.5 frame rise give about 0.67. After the restart one frame gives about
    // 0.13, where carrying on would have given about 0.8; the limit of 0.3 separates the two.
    ASSERT_GT(blink->Alpha(), 0.5f);
    blink->Blink();
    std::vector<float> again = Run(1);
    EXPECT_LT(again[0], 0.3f);

    // Lets the running flash finish first, so that any opacity seen later could come just from the
    // call made while inactive. That call must not be kept and played once the object is active
    // again.
    Run(30);
    blink->Owner().SetActive(false);
    blink->Blink();
    blink->Owner().SetActive(true);
    for (float a : Run(10))
        EXPECT_EQ(a, 0.f);
}

} // namespace
} // namespace Orvane::Testing
