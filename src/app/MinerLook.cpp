/*
 * Adds step and blow feedback to a miner that is already built. DressMiner hangs new objects under
 * the miner or its blow effect, so they move with it, and hands the step pebbles and step sound to
 * the anchor. The dust systems are not created here: they are reached through the anchor's skin
 * system and restyled, so that system must be filled before the call.
 */
#include "app/MinerLook.h"

#include "audio/SoundEmitter.h"
#include "platform/engine/Engine.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Templates.h"
#include "player/AnimFX.h"
#include "player/CharacterSkinSystem.h"
#include "player/PlayerAnimatorAnchor.h"
#include "player/SkinEntity.h"
#include "world/Effect.h"

namespace Orvane {

using namespace Platform;

namespace {

const Color Dust{0.78f, 0.68f, 0.55f, 1.f};
const Color Pebble{0.5f, 0.42f, 0.34f, 1.f};
const Color Chip{0.62f, 0.52f, 0.42f, 1.f};

// Two or three small stones that hop off the floor and drop back.
ParticleSystem& Pebbles(SceneObject& root, const char* name, float x) {
    SceneObject& o = CreateObject(name, &root.GetTransform());
    o.GetTransform().SetLocalPosition({x, 0.05f, -0.05f});
    auto& ps = o.AddComponent<ParticleSystem>();
    ps.startColor = Pebble;
    ps.startSize = 0.05f;
    ps.startSpeed = 1.2f;
    ps.startLifetime = 0.35f;
    ps.gravityModifier = 1.5f;
    ps.shapeRadius = 0.05f;
    ps.spread = 0.9f;
    ps.maxParticles = 16;
    return ps;
}

// A soft round puff that rises a little and fades as it grows thin.
void DustPuff(ParticleSystem& ps) {
    ps.mesh = "Sphere";
    ps.startColor = Dust;
    ps.startSize = 0.11f;
    ps.startSpeed = 0.5f;
    ps.startLifetime = 0.4f;
    ps.gravityModifier = -0.2f;
    ps.shapeRadius = 0.05f;
    ps.spread = 1.f;
    ps.maxParticles = 8;
}

} // namespace

void DressMiner(SceneObject& root, PlayerAnimatorAnchor& anchor, Effect& blow) {
    // Right foot first, then left, the same order MakeSkin uses for the foot bones.
    anchor.footstepEffects = {&Pebbles(root, "StepPebblesRight", 0.1f),
                              &Pebbles(root, "StepPebblesLeft", -0.1f)};
    SceneObject& steps = Instantiate("FootstepSound", root.GetTransform().Position(),
                                     root.GetTransform().Rotation(), &root.GetTransform());
    anchor.footstepSound = steps.GetComponent<SoundEmitter>();

    // Any link in this chain may be empty, and that skin is then passed over. With no skin system
    // on the anchor the whole walk is skipped.
    if (CharacterSkinSystem* skins = anchor.skinSystem.Get())
        for (const auto& skin : skins->_skins)
            if (SkinEntity* entity = skin.Get())
                if (auto* fx = entity->Owner().GetComponent<AnimFX>())
                    if (ParticleSystem* puff = fx->StepParticle.Get()) DustPuff(*puff);

    // Chips fly off the rock where the pickaxe strikes, with its click.
    auto& chips = blow.Owner().AddComponent<ParticleSystem>();
    chips.startColor = Chip;
    chips.startSize = 0.08f;
    chips.startSpeed = 2.2f;
    chips.startLifetime = 0.45f;
    chips.spread = 0.8f;
    chips.maxParticles = 32;
    // The strings must match the registered scene call, and the particle system must sit on this
    // same object. Five chips a blow leave room under the cap of 32 for six overlapping blows, 30
    // chips.
    blow.onEffect.AddBinding(blow.Owner(), "ParticleSystem", "Emit", 5);
    SceneObject& click = Instantiate("PickaxeHitSound", blow.GetTransform().Position(),
                                     blow.GetTransform().Rotation(), &blow.GetTransform());
    blow.onEffect.AddBinding(click, "SoundEmitter", "Play");
}

} // namespace Orvane
