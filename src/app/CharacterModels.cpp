/*
 * Builds the miner skins and pickaxes from primitive meshes, with a skeleton of empty bones and
 * visible shapes hung on them. A table of looks drives both halves: RegisterCharacterModels stores
 * a builder per skin, and CharacterPalette lists the colours under the material names those
 * builders use. The two sides meet only through these names, so a part added to a model needs its
 * colour in the palette too. Sizes and positions are in the parent bone's space, with the face
 * towards +z and the left side at -x.
 */
#include "app/CharacterModels.h"

#include "platform/animation/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/render/MeshRenderer.h"
#include "platform/resources/Resources.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Templates.h"
#include "player/CharacterPose.h"

#include <glm/vec3.hpp>

namespace Orvane {

using namespace Platform;

// Each name needs an entry of the same name in Looks, since that is where the template
// "Skins/<name>" is registered from. Nothing compares the two lists, and moving a name changes the
// index of its skin.
const std::vector<std::string> SkinNames{"Miner",      "Dwarf",      "Robot",       "Ninja",
                                         "Prospector", "FrostDwarf", "GoldenRobot", "Shadow"};

namespace {

// How one character differs from the others: its colours by part and a few shapes.
struct SkinLook {
    // Part of the template and material names. Limb and BuildSkin also compare it to choose
    // details, so renaming a skin can change its shape as well.
    std::string name;
    // Helmet also colours the hood and the box head's antenna, and Boots the lamp's holder, so
    // these are more than the clothes they are named after.
    Color skin, shirt, trousers, boots, helmet, eyes;
    // Dwarfs are broad and short, robots square.
    glm::vec3 bodyScale{1.f};
    // Read only for round heads; it goes with either the hood or the hard hat.
    bool beard = false;
    // Replaces the whole head, so beard, headband and helmetLamp have no effect beside it.
    bool boxHead = false;
    // Matters only when the hard hat is drawn, that is with neither boxHead nor headband.
    bool helmetLamp = true;
    bool headband = false;
};

// The table is built on the first call and then kept, so the returned reference stays valid for
// the rest of the run. Entries are filled by position: after the six colours come bodyScale,
// beard, boxHead, helmetLamp and headband. The Ninja's closing false, false, false, true therefore
// means a headband and nothing else. A field inserted in the middle of SkinLook would shift the
// values of every entry.
const std::vector<SkinLook>& Looks() {
    static const std::vector<SkinLook> looks{
        {"Miner",
         {0.96f, 0.76f, 0.6f, 1},
         {0.93f, 0.45f, 0.16f, 1},
         {0.2f, 0.33f, 0.62f, 1},
         {0.3f, 0.2f, 0.13f, 1},
         {1.f, 0.8f, 0.1f, 1},
         {0.1f, 0.08f, 0.08f, 1}},
        {"Dwarf",
         {0.94f, 0.7f, 0.56f, 1},
         {0.2f, 0.52f, 0.28f, 1},
         {0.42f, 0.28f, 0.16f, 1},
         {0.22f, 0.14f, 0.1f, 1},
         {0.78f, 0.2f, 0.16f, 1},
         {0.1f, 0.08f, 0.08f, 1},
         {1.15f, 0.88f, 1.1f},
         true},
        {"Robot",
         {0.72f, 0.76f, 0.8f, 1},
         {0.45f, 0.5f, 0.58f, 1},
         {0.3f, 0.34f, 0.4f, 1},
         {0.2f, 0.22f, 0.26f, 1},
         {0.35f, 0.75f, 0.9f, 1},
         {0.2f, 0.95f, 1.f, 1},
         {1.05f, 1.f, 1.f},
         false,
         true,
         false},
        {"Ninja",
         {0.93f, 0.74f, 0.6f, 1},
         {0.2f, 0.17f, 0.3f, 1},
         {0.16f, 0.14f, 0.24f, 1},
         {0.1f, 0.1f, 0.12f, 1},
         {0.2f, 0.17f, 0.3f, 1},
         {0.1f, 0.08f, 0.08f, 1},
         {0.95f, 1.03f, 0.95f},
         false,
         false,
         false,
         true},
        // The dearer skins: the first four in finer clothes.
        {"Prospector",
         {0.85f, 0.62f, 0.48f, 1},
         {0.3f, 0.5f, 0.28f, 1},
         {0.45f, 0.35f, 0.22f, 1},
         {0.28f, 0.18f, 0.1f, 1},
         {0.35f, 0.55f, 0.25f, 1},
         {0.1f, 0.08f, 0.08f, 1}},
        {"FrostDwarf",
         {0.9f, 0.72f, 0.62f, 1},
         {0.55f, 0.75f, 0.92f, 1},
         {0.9f, 0.92f, 0.96f, 1},
         {0.3f, 0.36f, 0.5f, 1},
         {0.75f, 0.9f, 1.f, 1},
         {0.1f, 0.2f, 0.4f, 1},
         {1.15f, 0.88f, 1.1f},
         true},
        {"GoldenRobot",
         {0.95f, 0.8f, 0.35f, 1},
         {0.85f, 0.65f, 0.2f, 1},
         {0.6f, 0.45f, 0.15f, 1},
         {0.35f, 0.25f, 0.1f, 1},
         {0.75f, 0.2f, 0.2f, 1},
         {1.f, 0.3f, 0.2f, 1},
         {1.05f, 1.f, 1.f},
         false,
         true,
         false},
        {"Shadow",
         {0.93f, 0.74f, 0.6f, 1},
         {0.55f, 0.08f, 0.1f, 1},
         {0.12f, 0.1f, 0.12f, 1},
         {0.08f, 0.08f, 0.1f, 1},
         {0.7f, 0.1f, 0.12f, 1},
         {0.1f, 0.08f, 0.08f, 1},
         {0.95f, 1.03f, 0.95f},
         false,
         false,
         false,
         true},
    };
    return looks;
}

// The one place where a skin's material name is formed, used by builders and palette alike:
// "Miner" and "Boots" give "Skin.Miner.Boots". The part must be one of those CharacterPalette
// lists.
std::string Mat(const std::string& skin, const char* part) {
    return "Skin." + skin + "." + part;
}

// A bone is an empty joint, placed relative to its parent and left unscaled, so that what hangs
// from it is not distorted. Turning it swings everything below.
SceneObject& Bone(const char* name, Transform& parent, glm::vec3 at) {
    SceneObject& bone = CreateObject(name, &parent);
    bone.GetTransform().SetLocalPosition(at);
    return bone;
}

// Adds a visible leaf under a bone. The scale sits on this leaf and not on the bone, so a shape
// can be stretched without stretching the bones further down. Angles are in degrees.
void Part(Transform& parent, const char* mesh, const std::string& material, glm::vec3 scale, glm::vec3 at,
          glm::vec3 euler = glm::vec3(0.f)) {
    SceneObject& part = CreateObject("Visual", &parent);
    Transform& t = part.GetTransform();
    t.SetLocalPosition(at);
    t.SetLocalEulerAngles(euler);
    t.SetLocalScale(scale);
    auto& renderer = part.AddComponent<MeshRenderer>();
    renderer.mesh = mesh;
    renderer.material = material;
}

// One arm or leg: upper part, lower part and its end (hand or foot), hanging along -y.
void Limb(Transform& parent, bool arm, bool left, glm::vec3 at, const SkinLook& look) {
    const std::string side = left ? "Left" : "Right";
    const std::string upperName = side + (arm ? "UpperArm" : "UpperLeg");
    const std::string lowerName = side + (arm ? "LowerArm" : "LowerLeg");
    const std::string endName = side + (arm ? "Hand" : "Foot");
    // The length of one half, not of the whole limb. A leg starts at 0.6 - 0.06 = 0.54 above the
    // model's origin and has two halves of 0.25, which leaves the ankle at 0.04 before the body's
    // scale.
    float length = arm ? 0.27f : 0.25f;
    float radius = arm ? 0.065f : 0.085f;
    std::string upperMat = Mat(look.name, arm ? "Shirt" : "Trousers");
    // The name is matched exactly: "Robot" has sleeves down to the wrist, while GoldenRobot has
    // forearms in its own Skin colour.
    std::string lowerMat = Mat(look.name, arm ? (look.name == "Robot" ? "Shirt" : "Skin") : "Trousers");

    SceneObject& upper = Bone(upperName.c_str(), parent, at);
    // The bone is the joint at the top, so the shape is moved down by half the length. Adding the
    // radius to the half length, 0.135 + 0.065 = 0.2 for an arm, lets the rounded ends run past
    // the joints and cover them when the limb bends.
    Part(upper.GetTransform(), "Capsule", upperMat, {radius * 2.f, length / 2.f + radius, radius * 2.f},
         {0.f, -length / 2.f, 0.f});
    // Hung at the far end of the upper bone, so turning the shoulder or hip carries the elbow or
    // knee along.
    SceneObject& lower = Bone(lowerName.c_str(), upper.GetTransform(), {0.f, -length, 0.f});
    Part(lower.GetTransform(), "Capsule", lowerMat, {radius * 1.8f, length / 2.f + radius, radius * 1.8f},
         {0.f, -length / 2.f, 0.f});
    SceneObject& end = Bone(endName.c_str(), lower.GetTransform(), {0.f, -length, 0.f});
    if (arm)
        Part(end.GetTransform(), "Sphere", Mat(look.name, look.name == "Robot" ? "Boots" : "Skin"),
             glm::vec3(0.14f), {0.f, -0.03f, 0.f});
    else
        Part(end.GetTransform(), "BevelledCube", Mat(look.name, "Boots"), {0.19f, 0.11f, 0.28f},
             {0.f, -0.03f, 0.05f});
}

// Draws one of three heads: a box head, a hooded one or one with a hard hat. The early returns set
// the precedence, with boxHead first and headband second, so the hat is what remains when neither
// is set.
void Head(Transform& neck, const SkinLook& look) {
    SceneObject& head = Bone("Head", neck, {0.f, 0.06f, 0.f});
    Transform& h = head.GetTransform();
    if (look.boxHead) {
        Part(h, "BevelledCube", Mat(look.name, "Skin"), {0.4f, 0.36f, 0.36f}, {0.f, 0.2f, 0.f});
        Part(h, "Cube", Mat(look.name, "Eyes"), {0.26f, 0.06f, 0.02f}, {0.f, 0.22f, 0.18f});
        Part(h, "Cylinder", Mat(look.name, "Helmet"), {0.03f, 0.08f, 0.03f}, {0.f, 0.46f, 0.f});
        Part(h, "Sphere", Mat(look.name, "Eyes"), glm::vec3(0.07f), {0.f, 0.55f, 0.f});
        return;
    }
    Part(h, "Sphere", Mat(look.name, "Skin"), {0.4f, 0.4f, 0.38f}, {0.f, 0.2f, 0.f});
    for (float x : {-0.075f, 0.075f})
        Part(h, "Sphere", Mat(look.name, "Eyes"), {0.055f, 0.075f, 0.04f}, {x, 0.22f, 0.18f});
    Part(h, "Sphere", Mat(look.name, "Skin"), {0.07f, 0.06f, 0.07f}, {0.f, 0.17f, 0.2f});
    if (look.beard) {
        Part(h, "Sphere", Mat(look.name, "Beard"), {0.34f, 0.3f, 0.22f}, {0.f, 0.06f, 0.12f});
        Part(h, "Sphere", Mat(look.name, "Beard"), {0.2f, 0.05f, 0.06f}, {0.f, 0.14f, 0.2f});
    }
    if (look.headband) {
        // A hood with a slit for the eyes.
        Part(h, "Sphere", Mat(look.name, "Helmet"), {0.43f, 0.2f, 0.41f}, {0.f, 0.33f, -0.01f});
        // The two flattened spheres are centred at 0.33 and 0.1, above and below the eyes at 0.22,
        // and are wider than the head so that they cover it.
        Part(h, "Sphere", Mat(look.name, "Helmet"), {0.42f, 0.2f, 0.4f}, {0.f, 0.1f, 0.f});
        Part(h, "Cylinder", Mat(look.name, "Band"), {0.43f, 0.025f, 0.41f}, {0.f, 0.3f, 0.f});
        // The loose end of the band, hanging at the back of the head, hence the negative z.
        Part(h, "Cube", Mat(look.name, "Band"), {0.05f, 0.16f, 0.03f}, {0.05f, 0.26f, -0.21f},
             {0.f, 0.f, 20.f});
        return;
    }
    // The miner's hard hat: a dome, a brim and, on most, a lamp.
    Part(h, "Sphere", Mat(look.name, "Helmet"), {0.45f, 0.3f, 0.45f}, {0.f, 0.31f, 0.f});
    // Slightly longer than wide and moved forward, so the brim juts out over the face.
    Part(h, "Cylinder", Mat(look.name, "Helmet"), {0.52f, 0.018f, 0.54f}, {0.f, 0.3f, 0.02f});
    if (look.helmetLamp) {
        Part(h, "Cylinder", Mat(look.name, "Boots"), {0.1f, 0.04f, 0.1f}, {0.f, 0.38f, 0.2f},
             {80.f, 0.f, 0.f});
        // The lamp's glass has one material shared by all skins, so its name does not go through
        // Mat.
        Part(h, "Sphere", "Skin.Lamp", {0.08f, 0.08f, 0.03f}, {0.f, 0.385f, 0.245f});
    }
}

// The bones carry the standard humanoid names, so the animator finds the right hand for the
// pickaxe and the pose finds what it moves.
void BuildSkin(SceneObject& root, const SkinLook& look) {
    auto& animator = root.AddComponent<Animator>();
    // The controller is optional: if it does not load, the model is still built and the animator
    // is left without one.
    if (auto controller = Resources::Load<AnimatorController>("MinerAnimator"))
        animator.SetController(controller);
    root.AddComponent<CharacterPose>().animator = &animator;

    SceneObject& model = Bone("Model", root.GetTransform(), glm::vec3(0.f));
    // Scaling Model instead of the root leaves the root's own scale alone. The Dwarf becomes 1.15
    // * 0.9 = 1.035 wide and 0.88 * 0.9 = 0.792 tall.
    model.GetTransform().SetLocalScale(look.bodyScale * 0.9f);
    // Offsets add up along the chain: hips 0.6, spine 0.66, chest 0.71, neck 1.07 and head 1.13,
    // before Model's scale. Moving one joint moves all those above it.
    SceneObject& hips = Bone("Hips", model.GetTransform(), {0.f, 0.6f, 0.f});
    Transform& hipsT = hips.GetTransform();
    Part(hipsT, "BevelledCube", Mat(look.name, "Trousers"), {0.38f, 0.18f, 0.26f}, {0.f, -0.02f, 0.f});
    SceneObject& spine = Bone("Spine", hipsT, {0.f, 0.06f, 0.f});
    SceneObject& chest = Bone("Chest", spine.GetTransform(), {0.f, 0.05f, 0.f});
    Transform& c = chest.GetTransform();
    Part(c, "BevelledCube", Mat(look.name, "Shirt"), {0.44f, 0.4f, 0.28f}, {0.f, 0.16f, 0.f});
    // These are exact names, so the dearer skins do not inherit the details of the skins they
    // resemble: FrostDwarf and GoldenRobot get the belt of the last branch.
    if (look.name == "Miner") {
        // Overall straps and a bib over the shirt.
        Part(c, "Cube", Mat(look.name, "Trousers"), {0.3f, 0.16f, 0.02f}, {0.f, 0.06f, 0.145f});
        for (float x : {-0.11f, 0.11f})
            Part(c, "Cube", Mat(look.name, "Trousers"), {0.05f, 0.24f, 0.02f}, {x, 0.24f, 0.145f});
    } else if (look.name == "Robot") {
        Part(c, "Cylinder", Mat(look.name, "Eyes"), {0.1f, 0.01f, 0.1f}, {0.f, 0.2f, 0.145f},
             {90.f, 0.f, 0.f});
    } else if (look.name == "Dwarf") {
        Part(c, "Cube", Mat(look.name, "Boots"), {0.46f, 0.05f, 0.3f}, {0.f, 0.0f, 0.f});
    } else {
        Part(c, "Cube", Mat(look.name, "Band"), {0.46f, 0.04f, 0.3f}, {0.f, 0.02f, 0.f});
    }
    SceneObject& neck = Bone("Neck", c, {0.f, 0.36f, 0.f});
    Head(neck.GetTransform(), look);
    for (bool left : {true, false}) {
        float x = left ? -0.27f : 0.27f;
        // Arms hang from the chest and follow it when it leans; legs hang from the hips and do
        // not. The shoulder already holds the offset, so the arm itself starts at zero.
        SceneObject& shoulder = Bone(left ? "LeftShoulder" : "RightShoulder", c, {x, 0.31f, 0.f});
        Limb(shoulder.GetTransform(), true, left, glm::vec3(0.f), look);
        Limb(hipsT, false, left, {left ? -0.1f : 0.1f, -0.06f, 0.f}, look);
    }
}

} // namespace

// Eight shared colours and eight for each skin, 72 for the eight skins. Beard and Band are listed
// for every skin with the same colour, even where the model shows neither, which keeps the loop
// free of cases.
std::vector<std::pair<std::string, Color>> CharacterPalette() {
    std::vector<std::pair<std::string, Color>> palette{{"Skin.Lamp", {1.f, 0.97f, 0.75f, 1.f}},
                                                       {"Pickaxe.Handle", {0.55f, 0.36f, 0.2f, 1.f}},
                                                       {"Pickaxe.Head", {0.62f, 0.66f, 0.72f, 1.f}},
                                                       // Stone, iron, gold, emerald, ruby.
                                                       {"Pickaxe.Head1", {0.5f, 0.47f, 0.44f, 1.f}},
                                                       {"Pickaxe.Head2", {0.66f, 0.7f, 0.76f, 1.f}},
                                                       {"Pickaxe.Head3", {1.f, 0.78f, 0.2f, 1.f}},
                                                       {"Pickaxe.Head4", {0.2f, 0.85f, 0.45f, 1.f}},
                                                       {"Pickaxe.Head5", {0.9f, 0.16f, 0.3f, 1.f}}};
    for (const SkinLook& look : Looks()) {
        palette.emplace_back(Mat(look.name, "Skin"), look.skin);
        palette.emplace_back(Mat(look.name, "Shirt"), look.shirt);
        palette.emplace_back(Mat(look.name, "Trousers"), look.trousers);
        palette.emplace_back(Mat(look.name, "Boots"), look.boots);
        palette.emplace_back(Mat(look.name, "Helmet"), look.helmet);
        palette.emplace_back(Mat(look.name, "Eyes"), look.eyes);
        palette.emplace_back(Mat(look.name, "Beard"), Color{0.62f, 0.34f, 0.16f, 1.f});
        palette.emplace_back(Mat(look.name, "Band"), Color{0.8f, 0.15f, 0.2f, 1.f});
    }
    return palette;
}

void RegisterCharacterModels() {
    // The look is copied into the builder, which then does not depend on the table.
    for (const SkinLook& look : Looks())
        Templates::Register("Skins/" + look.name, [look](SceneObject& root) { BuildSkin(root, look); });

    // The pivot sits in the hand; the handle runs forward from it to the head. Each level has
    // its own metal and a slightly bigger head, so an upgrade shows in the hand.
    auto pickaxe = [](Transform& t, const std::string& head, float size) {
        Part(t, "Cylinder", "Pickaxe.Handle", {0.05f, 0.36f, 0.05f}, {0.f, 0.f, 0.24f}, {90.f, 0.f, 0.f});
        Part(t, "BevelledCube", head, glm::vec3(size) * glm::vec3(0.08f, 0.1f, 0.1f), {0.f, 0.f, 0.58f});
        glm::vec3 prong = glm::vec3(size) * glm::vec3(0.06f, 0.16f, 0.06f);
        // The prongs move outward as they grow: at size 1.4 they sit 0.182 from the handle's axis
        // instead of 0.13. Their opposite tilts make them mirror images.
        float reach = 0.13f * size;
        Part(t, "Capsule", head, prong, {0.f, reach, 0.56f}, {-20.f, 0.f, 0.f});
        Part(t, "Capsule", head, prong, {0.f, -reach, 0.56f}, {20.f, 0.f, 0.f});
    };
    Templates::Register("Pickaxe",
                        [pickaxe](SceneObject& root) { pickaxe(root.GetTransform(), "Pickaxe.Head", 1.f); });
    // Sizes run from 1.0 at level 1 to 1.4 at level 5. Each level also needs its
    // "Pickaxe.Head<level>" colour in the palette, so raising PickaxeModelLevels means adding one
    // there.
    for (int level = 1; level <= PickaxeModelLevels; ++level)
        Templates::Register(PickaxeTemplate(level), [pickaxe, level](SceneObject& root) {
            pickaxe(root.GetTransform(), "Pickaxe.Head" + std::to_string(level),
                    1.f + 0.1f * static_cast<float>(level - 1));
        });
}

// The level is not checked: outside 1 to PickaxeModelLevels the result is a name that
// RegisterCharacterModels never registers.
std::string PickaxeTemplate(int level) {
    return "Pickaxes/Level" + std::to_string(level);
}

} // namespace Orvane
