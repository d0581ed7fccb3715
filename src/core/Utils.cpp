/*
 * Gives the game a shared set of helpers for chance rolls, angles in degrees, positions, tags,
 * one-shot sounds and scene changes. The angle functions that move towards a target both get their
 * direction from ShortestTurn, and both ways of loading a scene clamp the index first. Little is
 * kept between calls: the camera and the mixer are looked up on first use and then held in static
 * members. Sounds go through pooled objects, so a source that PlayAudio returns may later be
 * playing for another call.
 */
#include "core/Utils.h"

#include "platform/engine/World.h"
#include "platform/physics/Layers.h"
#include "platform/resources/Resources.h"
#include "platform/time/Time.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Orvane {

using namespace Platform;

// The masks are worked out during static initialisation, so a static initialiser in another source
// file can't count on them being set yet.
const int Utils::InteractionMask = Layers::GetMask({"Interaction"});
const int Utils::EntityMask = Layers::GetMask({"Entity"});
const int Utils::InteractionEntityMask = Layers::GetMask({"Entity", "Interaction"});

Ref<Camera> Utils::mainCamera;
std::shared_ptr<AudioMixer> Utils::mixer;

// With a chance of 30 the draws 1 to 30 succeed and 31 to 100 fail.
bool Utils::CalculateChance(int chance) {
    return chance >= Random::Range(1, 101);
}

// The draw starts just above zero, so that a chance of exactly 0 can't succeed.
bool Utils::CalculateChance(float chance) {
    return chance >= Random::Range(0.00001f, 100.f);
}

// Each axis has its own draw, so the vectors fill a cube and their length varies.
glm::vec3 Utils::RandomVector(float min, float max) {
    float x = Random::Range(min, max);
    float y = Random::Range(min, max);
    float z = Random::Range(min, max);
    return {x, y, z};
}

// Each axis draws its own fraction of the size: from a minimum of 2 and a size of 4, a draw of
// 0.25 gives 3.
glm::vec3 Utils::GetRandomPositionInBounds(const Bounds& bounds) {
    glm::vec3 lo = bounds.Min(), size = bounds.Size();
    float x = lo.x + Random::Value() * size.x;
    float y = lo.y + Random::Value() * size.y;
    float z = lo.z + Random::Value() * size.z;
    return {x, y, z};
}

namespace {
// b − a wrapped into [0, 360], then taken the shorter way round.
float ShortestTurn(float a, float b) {
    // From 350 to 10, d is -340, wraps to 20 and stays 20; from 10 to 350 it is 340 and becomes
    // -20. A half turn of exactly 180 stays positive.
    float d = b - a;
    d = std::clamp(d - std::floor(d / 360.f) * 360.f, 0.f, 360.f);
    return d > 180.f ? d - 360.f : d;
}
} // namespace

// The result isn't wrapped back: halfway from 350 to 10 is 360, not 0.
glm::vec3 Utils::AngleLerp(const glm::vec3& a, const glm::vec3& b, float t) {
    t = Mathf::Clamp01(t);
    glm::vec3 out;
    for (int i = 0; i < 3; ++i)
        out[i] = a[i] + ShortestTurn(a[i], b[i]) * t;
    return out;
}

// SmoothDamp knows nothing of wrapping, so the target is restated relative to a: from 350 towards
// 10 it aims at 370. The caller must keep currentVelocity from one call to the next, since it
// carries the motion's state.
glm::vec3 Utils::DampAngle(const glm::vec3& a, const glm::vec3& b, glm::vec3& currentVelocity, float t) {
    glm::vec3 out;
    for (int i = 0; i < 3; ++i)
        out[i] = Mathf::SmoothDamp(a[i], a[i] + ShortestTurn(a[i], b[i]), currentVelocity[i], t,
                                   Time::DeltaTime());
    return out;
}

float Utils::ClampAngle(float angle, float min, float max) {
    // Near zero the angle and its bounds become signed, so that a range across zero is in order.
    // With bounds 330 and 30, an angle of 300 becomes -60, is held at -30 and returns as 330.
    if (angle < 90.f || angle > 270.f) {
        if (angle > 180.f) angle -= 360.f;
        if (max > 180.f) max -= 360.f;
        if (min > 180.f) min -= 360.f;
    }
    // The lower bound wins when the bounds cross.
    angle = std::max(std::min(angle, max), min);
    if (angle < 0.f) angle += 360.f;
    return angle;
}

// The list must hold at least one vector; for an empty one the division is zero by zero and yields
// NaN.
glm::vec3 Utils::GetAverage(const std::vector<glm::vec3>& list) {
    glm::vec3 sum(0.f);
    for (const auto& v : list)
        sum += v;
    return sum / static_cast<float>(list.size());
}

// Every pointer is dereferenced, so the list may hold no null, and as in GetAverage it may not be
// empty.
glm::vec3 Utils::GetAveregePos(const std::vector<SceneObject*>& list) {
    std::vector<glm::vec3> positions;
    positions.reserve(list.size());
    for (SceneObject* o : list)
        positions.push_back(o->GetTransform().Position());
    return GetAverage(positions);
}

// The bounds must differ and be in ascending order, for the clamp and the division alike. In 10 to
// 20, 15 gives 0.5 and 25 gives 1.
float Utils::NormalizeValue(float value, float min, float max) {
    return (std::clamp(value, min, max) - min) / (max - min);
}

Transform* Utils::GetClosest(const glm::vec3& pos, const std::vector<Transform*>& transforms, float& dist,
                             glm::vec3& dir) {
    Transform* closest = nullptr;
    // Starting at infinity lets the first transform win. An empty list leaves this value, a zero
    // dir and a null result.
    dist = std::numeric_limits<float>::infinity();
    dir = glm::vec3(0.f);
    for (Transform* t : transforms) {
        glm::vec3 offset = t->Position() - pos;
        float squared = glm::dot(offset, offset);
        // Squared distances rank the same as real ones and need no root. The strict comparison
        // keeps the earlier of two equally near transforms.
        if (squared < dist) {
            closest = t;
            dist = squared;
            dir = offset;
        }
    }
    return closest;
}

// One matching tag is enough; an empty list matches nothing.
bool Utils::CompareTags(const SceneObject& object, std::initializer_list<std::string_view> tags) {
    return std::any_of(tags.begin(), tags.end(),
                       [&](std::string_view tag) { return object.CompareTag(tag); });
}

bool Utils::CompareTags(const SceneObject& object, const std::vector<std::string>& tags) {
    return std::any_of(tags.begin(), tags.end(),
                       [&](const std::string& tag) { return object.CompareTag(tag); });
}

void Utils::ClearChildren(SceneObject& object) {
    auto children = object.GetTransform().Children();
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        Destroy((*it)->Owner());
}

// The position is taken as the centre: a width of 100 at scale 2, placed at x 500, gives a left
// edge of 400.
Rect Utils::RectTransformToScreenSpace(const RectTransform& element) {
    glm::vec3 scale = element.GetTransform().LossyScale();
    glm::vec3 position = element.GetTransform().Position();
    glm::vec2 size = element.Size() * glm::vec2(scale.x, scale.y);
    return {position.x - size.x / 2.f, position.y - size.y / 2.f, size.x, size.y};
}

Camera* Utils::MainCamera() {
    // Looked up again whenever the held reference is empty, so a camera that is gone gets
    // replaced.
    if (!mainCamera) mainCamera = Camera::Main();
    return mainCamera.Get();
}

AudioMixer* Utils::Mixer() {
    // A load that gives null isn't remembered, so the next call tries again.
    if (!mixer) mixer = Resources::Load<AudioMixer>("Mixer");
    return mixer.get();
}

// The clip must not be null. Its name is the pool's key, so clips of the same name share their
// sources.
AudioSource& Utils::PlayAudio(const std::shared_ptr<AudioClip>& clip, float volume, float pitch) {
    // Each clip's sources are used again once they have played: a battle's hits play hundreds. A
    // clip sounds at most a few times at once; more would only be louder, so the oldest starts over.
    SceneObject& object = TakePooled(
        clip->Name(),
        [&]() -> SceneObject& {
            SceneObject& made = CreateObject(clip->Name() + "_source");
            made.AddComponent<AudioSource>();
            return made;
        },
        OneShotVoices);
    auto& source = *object.GetComponent<AudioSource>();
    source.spatialBlend = 0.f;
    // A reused source still has the settings of its last sound, so they are written anew before
    // Play.
    source.volume = volume;
    source.pitch = pitch;
    source.clip = clip;
    source.Play();
    Destroy(object, clip->Length() + 1.f);
    return source;
}

void Utils::SceneManagement::ValidateBuildIndex(int& index) {
    // The inner max keeps the upper bound at 0 when the build has no scenes, as clamp needs
    // ordered bounds. With five scenes, 7 becomes 4 and -1 becomes 0.
    index = std::clamp(index, 0, std::max(0, Scenes().SceneCount() - 1));
}

void Utils::SceneManagement::Load(int buildIndex) {
    ValidateBuildIndex(buildIndex);
    Scenes().LoadScene(buildIndex);
}

std::shared_ptr<AsyncOperation> Utils::SceneManagement::LoadAsync(int buildIndex) {
    ValidateBuildIndex(buildIndex);
    return Scenes().LoadSceneAsync(buildIndex);
}

int Utils::SceneManagement::GetActiveSceneIndex() {
    return Scenes().ActiveSceneIndex();
}

bool Utils::SceneManagement::IsLastScene() {
    return GetActiveSceneIndex() + 1 == Scenes().SceneCount();
}

// The size is part of the type and must follow the list: a surplus name won't compile, and a
// shortfall leaves empty names at the end.
const std::array<std::string_view, 105> Utils::BotNicknames = {
    "Pebble", "Quartz",   "Flint",      "Slate",  "Cobble",   "Nugget",   "Shale",   "Gravel",   "Basalt",
    "Onyx",   "Jasper",   "Opal",       "Garnet", "Topaz",    "Beryl",    "Agate",   "Marble",   "Granite",
    "Ochre",  "Umber",    "Sienna",     "Cinder", "Ember",    "Spark",    "Tinker",  "Rivet",    "Bolt",
    "Anvil",  "Hammer",   "Chisel",     "Pickle", "Dusty",    "Rusty",    "Sandy",   "Rocky",    "Stony",
    "Crag",   "Boulder",  "Ridge",      "Gulch",  "Canyon",   "Mesa",     "Butte",   "Cairn",    "Tor",
    "Scree",  "Talus",    "Loam",       "Clay",   "Silt",     "Marl",     "Chalk",   "Gypsum",   "Mica",
    "Pyrite", "Galena",   "Bauxite",    "Cobalt", "Nickel",   "Copper",   "Tin",     "Zinc",     "Iron",
    "Carbon", "Graphite", "Diamond",    "Ruby",   "Sapphire", "Emerald",  "Amber",   "Jet",      "Coral",
    "Pearl",  "Lode",     "Vein",       "Seam",   "Shaft",    "Tunnel",   "Burrow",  "Mole",     "Badger",
    "Digger", "Delver",   "Prospector", "Sifter", "Panner",   "Driller",  "Blaster", "Tunneler", "Spelunker",
    "Caver",  "Lantern",  "Torch",      "Helmet", "Wagon",    "Minecart", "Pulley",  "Winch",    "Shovel",
    "Spade",  "Mattock",  "Crowbar",    "Wedge",  "Sledge",   "Grit"};

} // namespace Orvane
