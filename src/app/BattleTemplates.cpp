/*
 * Builds the battle's objects in code. RegisterBattleTemplates makes the sounds, materials and
 * component types known, then hands Templates a builder for each object. A builder gets a root
 * object, adds child parts and components to it and links them by raw pointers, so a linked part
 * has to live as long as the component that holds it. Meshes, materials, clips and spawned
 * templates are referred to by string, so a name has to be spelt alike where it is registered and
 * where it is used. Positions are local to the parent, with +z as forward.
 */
#include "app/BattleTemplates.h"
#include "app/WorldMarks.h"

#include "app/BattleSounds.h"
#include "audio/AudioSpace.h"
#include "battle/CannonPose.h"
#include "battle/CannonRotShift.h"
#include "battle/Gun.h"
#include "battle/GunPoint.h"
#include "battle/Healthbar.h"
#include "battle/Mob.h"
#include "battle/MobMover.h"
#include "battle/Projectile.h"
#include "battle/WaveManager.h"
#include "bonuses/BonusFactory.h"
#include "platform/animation/Animator.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioClips.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Layers.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshOutline.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/resources/Resources.h"
#include "platform/scene/ComponentTypes.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Templates.h"
#include "player/BlinkEffect.h"
#include "shop/GunUpgrader.h"
#include "world/SpaceChecker.h"

#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

namespace Orvane {

using namespace Platform;
using namespace Cannon;

namespace {

// Position and scale are relative to the parent, so a child of a scaled object is stretched along
// with it. The rotation is left as created; callers that need a turn set it on the returned
// object.
SceneObject& Child(SceneObject& parent, const char* name, glm::vec3 position = glm::vec3(0.f),
                   glm::vec3 scale = glm::vec3(1.f)) {
    SceneObject& o = CreateObject(name, &parent.GetTransform());
    o.GetTransform().SetLocalPosition(position);
    o.GetTransform().SetLocalScale(scale);
    return o;
}

// Takes the mesh and the material by name; the material has to be one that RegisterMaterials
// creates.
MeshRenderer& Model(SceneObject& o, const char* mesh, std::string material) {
    auto& renderer = o.AddComponent<MeshRenderer>();
    renderer.mesh = mesh;
    renderer.material = std::move(material);
    return renderer;
}

// Child and Model in one step. It returns the object, not the renderer, so callers that switch off
// shadows fetch the MeshRenderer again, which is there because Model has just added it.
SceneObject& Part(SceneObject& parent, const char* name, const char* mesh, const char* material,
                  glm::vec3 position, glm::vec3 scale) {
    SceneObject& o = Child(parent, name, position, scale);
    Model(o, mesh, material);
    return o;
}

// A barrel lying along +z.
SceneObject& Barrel(SceneObject& parent, const char* name, glm::vec3 position, float radius, float length,
                    const char* material = "Cannon.Barrel") {
    // The cylinder mesh counts as 1 across and 2 tall, hence twice the radius but half the length:
    // radius 0.22 and length 1.5 give a scale of 0.44, 0.75, 0.44.
    SceneObject& o =
        Part(parent, name, "Cylinder", material, position, {radius * 2.f, length * 0.5f, radius * 2.f});
    // The mesh stands along y, and a quarter turn about x lays it along z. Scale applies before
    // the turn, so the y component stays the barrel's length for a caller that rescales it.
    o.GetTransform().SetLocalRotation(glm::angleAxis(glm::radians(90.f), glm::vec3(1.f, 0.f, 0.f)));
    return o;
}

// Unlit materials keep their colour whatever the light, which suits what has to stand out or glow:
// shots, eyes, healthbars, the defence line.
void RegisterMaterials() {
    Material::Create("Cannon.Cart", {0.42f, 0.3f, 0.2f, 1.f});
    Material::Create("Cannon.Barrel", {0.24f, 0.25f, 0.3f, 1.f});
    Material::Create("Cannon.Brass", {0.85f, 0.62f, 0.2f, 1.f});
    Material::Create("Cannon.Wheel", {0.16f, 0.14f, 0.13f, 1.f});
    // An alpha of 0.35 lets the cannon show through the sphere around it.
    Material::Create("Cannon.Shield", {0.35f, 0.8f, 1.f, 0.35f})->unlit = true;
    Material::Create("Shot.Ball", {1.f, 0.92f, 0.5f, 1.f})->unlit = true;
    Material::Create("Shot.Pellet", {0.5f, 1.f, 0.95f, 1.f})->unlit = true;
    Material::Create("Shot.Shell", {1.f, 0.45f, 0.15f, 1.f})->unlit = true;
    Material::Create("Mob.Walker", {0.35f, 0.7f, 0.3f, 1.f});
    Material::Create("Mob.Runner", {0.95f, 0.82f, 0.25f, 1.f});
    Material::Create("Mob.Brute", {0.6f, 0.25f, 0.2f, 1.f});
    Material::Create("Mob.Bomber", {0.95f, 0.45f, 0.1f, 1.f});
    Material::Create("Mob.Splitter", {0.55f, 0.3f, 0.75f, 1.f});
    Material::Create("Mob.Eye", {1.f, 1.f, 0.85f, 1.f})->unlit = true;
    Material::Create("Healthbar.Back", {0.1f, 0.1f, 0.1f, 1.f})->unlit = true;
    Material::Create("Healthbar.Fill", {0.9f, 0.15f, 0.15f, 1.f})->unlit = true;
    Material::Create("Healthbar.White", {1.f, 1.f, 1.f, 1.f})->unlit = true;
    Material::Create("Battlefield.Ground", {0.36f, 0.3f, 0.24f, 1.f});
    Material::Create("Battlefield.Wall", {0.3f, 0.27f, 0.26f, 1.f});
    Material::Create("Battlefield.RedWall", {0.55f, 0.16f, 0.14f, 1.f});
    Material::Create("Battlefield.Line", {0.95f, 0.3f, 0.2f, 1.f})->unlit = true;
    // The dark the field stands in: the camera's own background, so it reads as the same void.
    Material::Create("Battlefield.Backdrop", Camera::DefaultBackground)->unlit = true;
    Material::Create("GunPoint", {0.3f, 0.85f, 1.f, 1.f})->unlit = true;
    Material::Create("GunPoint.Lock", {0.5f, 0.5f, 0.55f, 1.f});
    Material::Create("Upgrader", {0.3f, 0.32f, 0.4f, 1.f});
    Material::Create("Explosion", {1.f, 0.6f, 0.15f, 1.f})->unlit = true;
}

// --- the cannon ---------------------------------------------------------------------------------

// The type's model is built into a body of its own, which kicks at each shot while the muzzles
// stay put.
void AddGunType(Gun& gun, CannonPose& pose, SceneObject& types, const char* name,
                std::vector<glm::vec3> muzzles, Gun::GunData data,
                const std::function<void(SceneObject&)>& build) {
    // The node handed to Gun for this type; the body and the muzzles hang side by side beneath it.
    SceneObject& visuals = Child(types, name);
    SceneObject& body = Child(visuals, "Body");
    build(body);
    // bodies and gun.guns each grow by one per call, so the same index means the same type in
    // both. Adding to one alone would break that pairing.
    pose.bodies.emplace_back(body);
    data.visuals = &visuals;
    for (const glm::vec3& m : muzzles)
        data.muzzles.emplace_back(Child(visuals, "Muzzle", m));
    // Moved in last, once the visuals and muzzles are filled in; data must not be read after this.
    gun.guns.push_back(std::move(data));
}

// The tree is root, Skin, Pivot, Types, then one node per gun type. Cart and wheels hang on Skin,
// outside the Pivot, so they stay level while the guns lean. Gun sits on the root and is given
// pointers to the parts as they are made.
void MakeCannon(SceneObject& root) {
    auto& gun = root.AddComponent<Gun>();
    gun.muzzleFlash = "Effects/MuzzleFlash";
    auto& animator = root.AddComponent<Animator>();
    // Without its controller the cannon fires as ever, only its barrels keep still.
    if (auto controller = Resources::Load<AnimatorController>("CannonAnimator"))
        animator.SetController(controller);
    // Set whether or not a controller was loaded, so Gun and CannonPose share one animator and
    // neither is left with a null pointer.
    gun.animator = &animator;
    auto& pose = root.AddComponent<CannonPose>();
    pose.animator = &animator;
    pose.gun = &gun;
    // Where the miner stands while he works the cannon.
    Child(root, "Seat", {0.f, 0.f, -1.2f});
    SceneObject& skin = Child(root, "Skin");
    gun.skin = &skin;
    gun.outline = &skin.AddComponent<MeshOutline>();
    gun.outline->width = 2.f;
    gun.outline->color = {0.1f, 0.08f, 0.06f, 1.f};
    // The cart's top is at 0.45 + 0.5 / 2 = 0.7, the height of the Pivot below. Change one without
    // the other and the guns float or sink.
    Part(skin, "Cart", "BevelledCube", "Cannon.Cart", {0.f, 0.45f, 0.f}, {1.7f, 0.5f, 1.5f});
    for (float x : {-0.9f, 0.9f})
        for (float z : {-0.5f, 0.5f}) {
            SceneObject& wheel =
                Part(skin, "Wheel", "Cylinder", "Cannon.Wheel", {x, 0.3f, z}, {0.55f, 0.08f, 0.55f});
            // Turned about z, the cylinder's axis points sideways like an axle, and its 0.08
            // becomes a wheel 0.16 thick.
            wheel.GetTransform().SetLocalRotation(
                glm::angleAxis(glm::radians(90.f), glm::vec3(0.f, 0.f, 1.f)));
        }
    // The part that leans while the cart rolls, and its inner part that leans back.
    SceneObject& pivot = Child(skin, "Pivot", {0.f, 0.7f, 0.f});
    auto& lean = pivot.AddComponent<CannonRotShift>();
    lean.gun = &gun;
    SceneObject& types = Child(pivot, "Types");
    lean.child = &types;
    // The order fixes the places in lean.sparks: index 0 is SparksRight at x = -0.95, index 1 is
    // SparksLeft at x = 0.95.
    for (float side : {1.f, -1.f}) {
        SceneObject& s = Child(skin, side > 0.f ? "SparksRight" : "SparksLeft", {0.95f * -side, 0.1f, 0.f});
        auto& sparks = s.AddComponent<ParticleSystem>();
        sparks.startColor = {1.f, 0.75f, 0.3f, 1.f};
        sparks.startSize = 0.06f;
        sparks.startSpeed = 3.f;
        sparks.startLifetime = 0.35f;
        lean.sparks.emplace_back(sparks);
    }

    // The calls to AddGunType decide the index in gun.guns: Cannon 0, TwinCannon 1, HeavyCannon 2.
    // A new type goes at the end if the existing indices are to keep their meaning.
    Gun::GunData single;
    single.bullet = "Shots/Ball";
    single.gunSound = AudioClips::Find("Sounds/CannonShot");
    single.bulletSpeed = 28.f;
    single.bulletLifetime = 1.2f;
    // The muzzle is 0.7 for the Pivot + 0.35 = 1.05 above the root. A ball of radius 0.17 starts
    // out covering 0.88 to 1.22, so it meets a mob 1.1 tall near its crown; raising the muzzle
    // would put the short mobs out of reach.
    AddGunType(gun, pose, types, "Cannon", {{0.f, 0.35f, 1.4f}}, single, [](SceneObject& v) {
        Part(v, "Breech", "Sphere", "Cannon.Barrel", {0.f, 0.35f, -0.1f}, glm::vec3(0.75f));
        Barrel(v, "Barrel", {0.f, 0.35f, 0.55f}, 0.22f, 1.5f);
        Barrel(v, "Ring", {0.f, 0.35f, 1.2f}, 0.27f, 0.15f, "Cannon.Brass");
    });
    Gun::GunData fan;
    fan.bullet = "Shots/Pellet";
    fan.gunSound = AudioClips::Find("Sounds/CannonShot");
    fan.bulletsPerShot = 3;
    fan.spreadAngle = 30.f;
    fan.bulletSpeed = 22.f;
    fan.bulletLifetime = 1.2f;
    // The two barrels are for show: the pellets share one muzzle at x = 0, level with the barrels'
    // mouths at 0.55 + 1.3 / 2 = 1.2.
    AddGunType(gun, pose, types, "TwinCannon", {{0.f, 0.35f, 1.2f}}, fan, [](SceneObject& v) {
        Part(v, "Breech", "BevelledCube", "Cannon.Barrel", {0.f, 0.35f, -0.05f}, {1.f, 0.6f, 0.7f});
        for (float x : {-0.25f, 0.25f})
            Barrel(v, "Barrel", {x, 0.35f, 0.55f}, 0.16f, 1.3f);
        // The scale set here replaces the one worked out from radius and length, while the turn
        // stays. It makes a flat band 0.75 wide, 0.35 high and 0.2 long that spans both barrels.
        Barrel(v, "Band", {0.f, 0.35f, 0.35f}, 0.1f, 0.2f, "Cannon.Brass")
            .GetTransform()
            .SetLocalScale({0.75f, 0.1f, 0.35f});
    });
    Gun::GunData spray;
    spray.bullet = "Shots/Shell";
    spray.gunSound = AudioClips::Find("Sounds/HeavyShot");
    spray.bulletsPerShot = 4;
    spray.spreadAngle = 36.f;
    spray.fixedSpread = false;
    spray.bulletSpeed = 16.f;
    spray.bulletLifetime = 1.8f;
    // Here each barrel has its own muzzle, just ahead of its mouth at 0.6 + 1.3 / 2 = 1.25.
    // Capturing pose by reference holds because AddGunType runs the builder before it returns.
    AddGunType(gun, pose, types, "HeavyCannon", {{-0.3f, 0.4f, 1.3f}, {0.3f, 0.4f, 1.3f}}, spray,
               [&pose](SceneObject& v) {
                   Part(v, "Breech", "Sphere", "Cannon.Brass", {0.f, 0.4f, -0.1f}, glm::vec3(0.95f));
                   // The barrels turn about the breech's axis while it fires.
                   SceneObject& barrels = Child(v, "Barrels", {0.f, 0.4f, 0.f});
                   // y is 0 because the Barrels node already sits at 0.4. With the pair placed
                   // evenly about that node, turning it makes them circle the axis instead of
                   // spinning on the spot.
                   for (float x : {-0.3f, 0.3f})
                       Barrel(barrels, "Barrel", {x, 0.f, 0.6f}, 0.24f, 1.3f);
                   pose.spinner = &barrels;
               });

    // Hangs on the root, not on Skin, so it does not lean with the guns. It starts inactive, so a
    // new cannon shows no shield.
    SceneObject& shield =
        Part(root, "ShieldEffect", "Sphere", "Cannon.Shield", {0.f, 0.8f, 0.3f}, glm::vec3(3.2f));
    shield.GetComponent<MeshRenderer>()->castShadows = false;
    shield.SetActive(false);
    gun.shieldEffect = &shield;

    auto& rails = root.AddComponent<AudioSource>();
    rails.clip = AudioClips::Find("Sounds/Rails");
    rails.loop = true;
    // The loop starts as soon as it is enabled, but silent, so raising the volume is enough to
    // hear it.
    rails.volume = 0.f;
    rails.playOnEnable = true;
    rails.outputGroup = "Effects";
    gun.minecartSound = &rails;
    // Shots get a source of their own so that their clip and volume do not disturb the rolling
    // loop on the root. No clip is set here; each GunData carries its own gunSound.
    SceneObject& shots = Child(root, "ShotSound");
    auto& shot = shots.AddComponent<AudioSource>();
    shot.volume = 0.6f;
    shot.outputGroup = "Effects";
    gun.gunSound = &shot;
}

// --- shots --------------------------------------------------------------------------------------

void MakeShot(SceneObject& root, const char* material, float size, bool explosive) {
    auto& body = root.AddComponent<Rigidbody>();
    // Kinematic, so gravity and impacts do not push the shot off its path.
    body.isKinematic = true;
    auto& sphere = root.AddComponent<SphereCollider>();
    // Size is the diameter the shot hits with: 0.34 gives a collider radius of 0.17, while the
    // visual below is drawn 0.51 across.
    sphere.SetRadius(size * 0.5f);
    sphere.SetCenter({0.f, 0.f, 0.f});
    auto& projectile = root.AddComponent<Projectile>();
    projectile.rb = &body;
    projectile.coll = &sphere;
    // Of the three shots registered below, the shell alone passes true; the radius is set on the
    // others as well.
    projectile.explosion = explosive;
    projectile.explosionRadius = 1.6f;
    // Drawn larger than it hits, so that a player follows it down the field from the far camera.
    SceneObject& visual = Part(root, "Visual", "Sphere", material, glm::vec3(0.f), glm::vec3(size * 1.5f));
    visual.GetComponent<MeshRenderer>()->castShadows = false;
    // A bright trail, long enough to follow the shot down the field.
    auto& trail = root.AddComponent<ParticleSystem>();
    trail.startColor = {1.f, 0.8f, 0.35f, 0.9f};
    trail.startSize = size * 0.6f;
    trail.startSpeed = 0.3f;
    trail.startLifetime = 0.3f;
    trail.gravityModifier = 0.f;
    trail.shapeRadius = size * 0.2f;
    // At 70 a second, each living 0.3 s, about 21 particles are alive at once, which fits under
    // the cap of 28. A longer life or a higher rate needs a higher cap, or the trail thins out.
    trail.emissionRate = 70.f;
    trail.playOnEnable = true;
    trail.maxParticles = 28;
}

// The flash at the mouth of a barrel that fires: a burst of fire forward and up, then smoke.
void MakeMuzzleFlash(SceneObject& root) {
    auto& fire = root.AddComponent<ParticleSystem>();
    fire.startColor = {1.f, 0.72f, 0.2f, 1.f};
    fire.startSize = 0.5f;
    fire.startSpeed = 3.5f;
    fire.startLifetime = 0.22f;
    fire.gravityModifier = 0.f;
    fire.shapeRadius = 0.12f;
    fire.spread = 0.8f;
    fire.maxParticles = 16;
    // Tied to enabling, so no other call is needed to set it off; 14 stays within the cap of 16.
    fire.burstOnEnable = 14;
    SceneObject& smoke = Child(root, "Smoke");
    auto& puff = smoke.AddComponent<ParticleSystem>();
    puff.startColor = {0.82f, 0.8f, 0.76f, 0.6f};
    puff.startSize = 0.45f;
    puff.startSpeed = 1.1f;
    puff.startLifetime = 0.5f;
    // Negative, so the smoke drifts up instead of falling.
    puff.gravityModifier = -0.15f;
    puff.shapeRadius = 0.15f;
    puff.spread = 1.f;
    puff.maxParticles = 8;
    puff.burstOnEnable = 6;
}

// --- enemies ------------------------------------------------------------------------------------

struct MobLook {
    // Has no default, so it must be given. Height and radius fall back to the walker's build,
    // which is why {"Mob.Walker"} is enough there.
    const char* material;
    float height = 1.6f;
    float radius = 0.45f;
};

// What the enemies have in common: collider, drawn body, outline, blink and sounds. Callers set
// health, speed and special traits on the returned Mob; a field they leave out keeps Mob's own
// default.
Mob& MakeMob(SceneObject& root, const MobLook& look) {
    root.SetLayer(Layers::Entity);
    auto& capsule = root.AddComponent<CapsuleCollider>();
    capsule.SetRadius(look.radius);
    capsule.SetHeight(look.height);
    // Raised by half the height so that the root's origin is at the feet: a brute 2.6 tall has its
    // centre at 1.3.
    capsule.SetCenter({0.f, look.height * 0.5f, 0.f});
    // The eyes are children of this scaled body, so their numbers are fractions of its size. The
    // offset 0.35 * 0.6 = 0.21 becomes 0.19 on a walker 0.9 wide and 0.36 on a brute 1.7 wide, and
    // the face grows with the mob.
    SceneObject& body = Child(root, "Body", {0.f, look.height * 0.5f, 0.f},
                              {look.radius * 2.f, look.height * 0.5f, look.radius * 2.f});
    Model(body, "Capsule", look.material);
    // Two eyes on the side it walks towards.
    for (float x : {-0.35f, 0.35f})
        Part(body, "Eye", "Sphere", "Mob.Eye", {x * 0.6f, 0.45f, 0.42f}, {0.22f, 0.11f, 0.1f});
    auto& outline = root.AddComponent<MeshOutline>();
    outline.width = 3.f;
    auto& blink = root.AddComponent<BlinkEffect>();
    blink._outline = &outline;
    auto& mob = root.AddComponent<Mob>();
    mob.blinkEffect = &blink;
    mob.deathEffect = "Effects/MobBurst";
    // The suffixes 0 to 2 match the three variants RegisterBattleSounds registers; both loops have
    // to change together.
    for (int v = 0; v < 3; ++v)
        mob.hitSound.push_back(AudioClips::Find("Sounds/MobHit" + std::to_string(v)));
    return mob;
}

// The three cubes are equally thick but stepped 0.01 apart in z, so that from the -z side the red
// fill covers the white one and both cover the back without flickering.
void AddHealthbar(SceneObject& root, Mob& mob, float height) {
    SceneObject& bar = Child(root, "Healthbar", {0.f, height, 0.f});
    auto& healthbar = bar.AddComponent<Healthbar>();
    // Has to equal the x scale of both fills. The back is 1.3 wide, which leaves a rim of 0.05 at
    // each end.
    healthbar.width = 1.2f;
    Part(bar, "Back", "Cube", "Healthbar.Back", {0.f, 0.f, 0.02f}, {1.3f, 0.2f, 0.02f});
    healthbar.whiteFill =
        &Part(bar, "White", "Cube", "Healthbar.White", {0.f, 0.f, 0.01f}, {1.2f, 0.14f, 0.02f});
    healthbar.hpFill = &Part(bar, "Fill", "Cube", "Healthbar.Fill", {0.f, 0.f, 0.f}, {1.2f, 0.14f, 0.02f});
    mob.healthbar = &healthbar;
}

void RegisterMobs() {
    Templates::Register("Mobs/Walker", [](SceneObject& root) {
        Mob& mob = MakeMob(root, {"Mob.Walker"});
        mob.maxHP = 2.f;
        mob.speed = 1.6f;
        mob.bonusChance = 4;
    });
    Templates::Register("Mobs/Runner", [](SceneObject& root) {
        Mob& mob = MakeMob(root, {"Mob.Runner", 1.1f, 0.32f});
        mob.maxHP = 1.f;
        mob.speed = 4.2f;
        mob.bonusChance = 4;
    });
    Templates::Register("Mobs/Brute", [](SceneObject& root) {
        Mob& mob = MakeMob(root, {"Mob.Brute", 2.6f, 0.85f});
        mob.maxHP = 14.f;
        mob.speed = 1.1f;
        mob.bonusChance = 35;
        // The brute is 2.6 tall, so the bar floats 0.5 above its head.
        AddHealthbar(root, mob, 3.1f);
    });
    Templates::Register("Mobs/Bomber", [](SceneObject& root) {
        Mob& mob = MakeMob(root, {"Mob.Bomber", 1.2f, 0.5f});
        mob.maxHP = 2.f;
        mob.speed = 2.6f;
        mob.explode = true;
        mob.explosionDamage = 4.f;
        mob.explosionRadius = 2.4f;
        // A lit fuse on its head.
        SceneObject& fuse = Child(root, "Fuse", {0.f, 1.25f, 0.f});
        auto& sparks = fuse.AddComponent<ParticleSystem>();
        sparks.startColor = {1.f, 0.8f, 0.3f, 1.f};
        sparks.startSize = 0.06f;
        sparks.startSpeed = 1.2f;
        sparks.startLifetime = 0.3f;
        // About 20 * 0.3 = 6 sparks are alive at once, well under the cap.
        sparks.emissionRate = 20.f;
        sparks.playOnEnable = true;
        sparks.maxParticles = 16;
    });
    Templates::Register("Mobs/Splitter", [](SceneObject& root) {
        Mob& mob = MakeMob(root, {"Mob.Splitter", 1.9f, 0.6f});
        mob.maxHP = 4.f;
        mob.speed = 1.6f;
        mob.bonusChance = 10;
        // The children are named by template, one entry per child, so three splitlings appear. The
        // splitling's own builder does not turn this on.
        mob.spawnChildrenOnDeath = true;
        mob.childrenMobs = {"Mobs/Splitling", "Mobs/Splitling", "Mobs/Splitling"};
    });
    Templates::Register("Mobs/Splitling", [](SceneObject& root) {
        // As tall as a runner: a shorter body would let the first cannon's ball fly over it, and
        // a battle with a splitter could not be won without a bomb.
        Mob& mob = MakeMob(root, {"Mob.Splitter", 1.1f, 0.28f});
        mob.maxHP = 1.f;
        mob.speed = 3.4f;
    });
}

// --- the field, the spot and the upgrade point --------------------------------------------------

SceneObject& MakeWall(SceneObject& parent, const char* name, glm::vec3 position, glm::vec3 size,
                      const char* material) {
    // The wall object itself stays unscaled; size goes to the collider and the model separately,
    // so what is seen and what is hit agree. The position is the centre, so y has to be half the
    // height for the wall to stand on the ground.
    SceneObject& wall = Child(parent, name, position);
    wall.SetTag("Wall");
    wall.AddComponent<BoxCollider>().SetSize(size);
    Part(wall, "Model", "BevelledCube", material, glm::vec3(0.f), size);
    return wall;
}

// A field 16 wide around its object: from the back wall 7.5 ahead, short enough for the battle
// camera to show it whole, to beyond the cannon's track, so that no void shows below it.
// Behind the back wall the dark rises, drawn only, so that a tall screen, which shows more than
// the field above it, sees no mine in the distance.
void MakeBattlefield(SceneObject& root) {
    // The plane mesh counts as 10 by 10, so this is 16 wide and 28 long, from z = -18 to 10.
    SceneObject& ground =
        Part(root, "Ground", "Plane", "Battlefield.Ground", {0.f, 0.f, -4.f}, {1.6f, 1.f, 2.8f});
    ground.GetComponent<MeshRenderer>()->castShadows = false;
    // Centred at 8.5 and 1 thick, the side walls have their inner faces at x = -8 and 8, right on
    // the ground's edges.
    MakeWall(root, "WallLeft", {-8.5f, 1.f, -4.f}, {1.f, 2.f, 28.f}, "Battlefield.Wall");
    MakeWall(root, "WallRight", {8.5f, 1.f, -4.f}, {1.f, 2.f, 28.f}, "Battlefield.Wall");
    SceneObject& redWall =
        MakeWall(root, "RedWall", {0.f, 1.25f, 7.5f}, {18.f, 2.5f, 1.f}, "Battlefield.RedWall");
    // Its front face is at 8.3 - 0.25 = 8.05, just behind the red wall's back face at 8, so the
    // two do not overlap.
    Part(root, "Backdrop", "Cube", "Battlefield.Backdrop", {0.f, 15.f, 8.3f}, {60.f, 30.f, 0.5f})
        .GetComponent<MeshRenderer>()
        ->castShadows = false;
    // Enemies have 13 to cross from here to the defence line at z = -8.
    SceneObject& origin = Child(root, "SpawnOrigin", {0.f, 0.f, 5.f});
    SceneObject& line = Child(root, "DefenceLine", {0.f, 0.f, -8.f});
    // Lifted so that it spans 0.01 to 0.03 above the ground; lying at 0 it would flicker against
    // the plane.
    Part(line, "Mark", "Cube", "Battlefield.Line", {0.f, 0.02f, 0.f}, {16.f, 0.02f, 0.12f})
        .GetComponent<MeshRenderer>()
        ->castShadows = false;
    auto& mover = root.AddComponent<MobMover>();
    auto& manager = root.AddComponent<WaveManager>();
    manager.redWall = &redWall;
    manager.spawnOrigin = &origin;
    manager.zPoint = &line;
    manager.mobMover = &mover;
    // Stays 2 short of the side walls' inner faces, so even a brute of radius 0.85 starts clear of
    // them.
    manager.xRange = {-6.f, 6.f};
    // The field's drums, heard while the camera is over it.
    SceneObject& drums = Child(root, "Drums");
    auto& bed = drums.AddComponent<AudioSource>();
    bed.clip = AudioClips::Find("Ambience/Battle");
    bed.loop = true;
    bed.playOnEnable = true;
    // Silent at the start, like the cannon's rails; the level for the field is the 0.4 given to
    // AudioSpace below.
    bed.volume = 0.f;
    bed.outputGroup = "Effects";
    auto& space = drums.AddComponent<AudioSpace>();
    space.source = &bed;
    space.priority = 10;
    space.volume = 0.4f;
    space.bounds = Bounds{{0.f, 5.f, -4.f}, {10.f, 12.f, 20.f}};
}

// A trigger, so it notices who stands in it without blocking the way. The ring is 1.2 across, as
// wide as the zone, so the player sees where to stand.
void MakeGunPoint(SceneObject& root) {
    auto& zone = root.AddComponent<BoxCollider>();
    zone.SetTrigger(true);
    zone.SetSize({1.2f, 2.f, 1.2f});
    zone.SetCenter({0.f, 1.f, 0.f});
    auto& checker = root.AddComponent<SpaceChecker>();
    checker.triggerZone = &zone;
    root.AddComponent<GunPoint>().spaceChecker = &checker;
    SceneObject& ring = Part(root, "Ring", "Cylinder", "GunPoint", {0.f, 0.02f, 0.f}, {1.2f, 0.01f, 1.2f});
    ring.GetComponent<MeshRenderer>()->castShadows = false;
    WorldMarks::AddOutline(ring);
    auto& glow = root.AddComponent<ParticleSystem>();
    glow.startColor = {0.4f, 0.9f, 1.f, 0.9f};
    glow.startSize = 0.08f;
    glow.startSpeed = 1.2f;
    glow.startLifetime = 0.8f;
    glow.gravityModifier = 0.f;
    glow.shapeRadius = 0.55f;
    glow.spread = 0.05f;
    // About 14 * 0.8 = 11 particles are alive at once, rising from within 0.55 of the centre, just
    // inside the ring's edge at 0.6.
    glow.emissionRate = 14.f;
    glow.playOnEnable = true;
}

// Drawn parts alone, with no collider or component. The plate has the size and height of the gun
// point's ring, so it covers the same spot.
void MakeGunLock(SceneObject& root) {
    Part(root, "Plate", "Cylinder", "GunPoint.Lock", {0.f, 0.02f, 0.f}, {1.2f, 0.01f, 1.2f});
    Part(root, "Body", "BevelledCube", "GunPoint.Lock", {0.f, 0.45f, 0.f}, {0.5f, 0.4f, 0.2f});
    // Turned to face along z, the disc reaches down to 0.75 - 0.16 = 0.59, below the body's top at
    // 0.65, so what shows is an arch above the lock.
    SceneObject& shackle =
        Part(root, "Shackle", "Cylinder", "Cannon.Wheel", {0.f, 0.75f, 0.f}, {0.32f, 0.04f, 0.32f});
    shackle.GetTransform().SetLocalRotation(glm::angleAxis(glm::radians(90.f), glm::vec3(1.f, 0.f, 0.f)));
}

void MakeGunUpgrader(SceneObject& root) {
    root.SetLayer(Layers::Interaction);
    // Slightly wider than the anvil's 1.2, and tall enough to take in the barrel on top.
    root.AddComponent<BoxCollider>().SetSize({1.3f, 2.f, 1.3f});
    root.GetComponent<BoxCollider>()->SetCenter({0.f, 1.f, 0.f});
    auto& upgrader = root.AddComponent<GunUpgrader>();
    upgrader.dealIcon = "Icons/CannonUpgrade";
    upgrader.dealDescription = "deal.upgradeCannon";
    Part(root, "Anvil", "BevelledCube", "Upgrader", {0.f, 0.45f, 0.f}, {1.2f, 0.9f, 1.2f});
    // The barrel's radius of 0.2 puts its underside at 0.9, exactly on the anvil's top.
    SceneObject& barrel =
        Part(root, "Barrel", "Cylinder", "Cannon.Barrel", {0.f, 1.1f, 0.f}, {0.4f, 0.45f, 0.4f});
    barrel.GetTransform().SetLocalRotation(glm::angleAxis(glm::radians(90.f), glm::vec3(1.f, 0.f, 0.f)));
    Part(root, "Band", "Cylinder", "Cannon.Brass", {0.f, 1.1f, 0.3f}, {0.48f, 0.05f, 0.48f})
        .GetTransform()
        .SetLocalRotation(glm::angleAxis(glm::radians(90.f), glm::vec3(1.f, 0.f, 0.f)));
    // Placed above the collider's top at 2, clear of the barrel.
    upgrader.attention = &WorldMarks::MakeAttention(root, {0.f, 2.3f, 0.f});
}

// The puff an enemy leaves as it bursts into its drops.
void MakeMobBurst(SceneObject& root) {
    auto& burst = root.AddComponent<ParticleSystem>();
    burst.startColor = {0.95f, 0.95f, 0.85f, 1.f};
    burst.startSize = 0.16f;
    burst.startSpeed = 3.5f;
    burst.startLifetime = 0.4f;
    burst.spread = 1.f;
    burst.shapeRadius = 0.3f;
    burst.maxParticles = 24;
    burst.burstOnEnable = 18;
}

void MakeExplosion(SceneObject& root) {
    auto& burst = root.AddComponent<ParticleSystem>();
    burst.startColor = {1.f, 0.6f, 0.15f, 1.f};
    burst.startSize = 0.22f;
    burst.startSpeed = 6.f;
    burst.startLifetime = 0.5f;
    burst.spread = 1.f;
    burst.shapeRadius = 0.4f;
    burst.maxParticles = 48;
    // Emitted while the object is being built, not on enabling, so it comes after the settings the
    // particles start with. The cap of 48 has to stay at or above this count.
    burst.Emit(40);
    SceneObject& smoke = Child(root, "Smoke");
    auto& puff = smoke.AddComponent<ParticleSystem>();
    puff.startColor = {0.3f, 0.28f, 0.26f, 0.8f};
    puff.startSize = 0.4f;
    puff.startSpeed = 1.5f;
    puff.startLifetime = 1.f;
    puff.gravityModifier = -0.2f;
    puff.spread = 1.f;
    puff.maxParticles = 16;
    puff.Emit(12);
    auto& boom = root.AddComponent<AudioSource>();
    boom.clip = AudioClips::Find("Sounds/Boom");
    boom.volume = 0.5f;
    boom.playOnEnable = true;
    boom.outputGroup = "Effects";
}

} // namespace

// Sounds and materials go first because the builders below look clips up and name materials; with
// this order it does not matter when a builder runs.
void RegisterBattleTemplates() {
    RegisterBattleSounds();
    RegisterMaterials();
    ComponentTypes::Register<Gun>("Gun");
    ComponentTypes::Register<Projectile>("Projectile");
    ComponentTypes::Register<GunPoint>("GunPoint");
    ComponentTypes::RegisterPlain<CannonRotShift>("CannonRotShift");
    ComponentTypes::Register<Mob>("Mob");
    ComponentTypes::RegisterPlain<MobMover>("MobMover");
    ComponentTypes::RegisterPlain<Healthbar>("Healthbar");
    ComponentTypes::Register<WaveManager>("WaveManager");
    ComponentTypes::Register<GunUpgrader>("GunUpgrader");

    Templates::Register("Cannon", MakeCannon);
    // Shots and effects are reached by these strings alone: MakeCannon names the shots and the
    // muzzle flash, MakeMob the burst. A rename has to be made in both places.
    Templates::Register("Shots/Ball", [](SceneObject& root) { MakeShot(root, "Shot.Ball", 0.34f, false); });
    Templates::Register("Shots/Pellet",
                        [](SceneObject& root) { MakeShot(root, "Shot.Pellet", 0.26f, false); });
    Templates::Register("Shots/Shell", [](SceneObject& root) { MakeShot(root, "Shot.Shell", 0.32f, true); });
    RegisterMobs();
    Templates::Register("Battlefield", MakeBattlefield);
    Templates::Register("GunPoint", MakeGunPoint);
    Templates::Register("GunLock", MakeGunLock);
    Templates::Register("GunUpgrader", MakeGunUpgrader);
    // The name comes from BonusFactory, so the code that uses that constant and this registration
    // cannot drift apart.
    Templates::Register(BonusFactory::ExplosionTemplate, MakeExplosion);
    Templates::Register("Effects/MobBurst", MakeMobBurst);
    Templates::Register("Effects/MuzzleFlash", MakeMuzzleFlash);
}

} // namespace Orvane
