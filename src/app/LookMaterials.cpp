#include "app/LookMaterials.h"

#include "app/CharacterModels.h"
#include "platform/base/Math.h"
#include "platform/render/Material.h"
#include "platform/render/Texture2D.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

namespace Orvane {

using namespace Platform;

namespace {

constexpr int TextureSize = 32;

// A repeatable value in [0, 1) per pixel and seed, so the textures are the same on every run.
float Hash(int x, int y, uint32_t seed) {
    uint32_t h =
        static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xFFFFu) / 65536.f;
}

// Smooth noise on a grid of `cell` pixels, wrapping at the texture's edge so faces tile.
float Noise(int x, int y, int cell, uint32_t seed) {
    int n = TextureSize / cell;
    float fx = static_cast<float>(x) / static_cast<float>(cell),
          fy = static_cast<float>(y) / static_cast<float>(cell);
    int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
    float tx = fx - static_cast<float>(x0), ty = fy - static_cast<float>(y0);
    tx = tx * tx * (3.f - 2.f * tx), ty = ty * ty * (3.f - 2.f * ty);
    auto at = [&](int i, int j) { return Hash(i % n, j % n, seed); };
    float a = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * tx;
    float b = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * tx;
    return a + (b - a) * ty;
}

// Brightness around 1: a rock face with lumps, grain and a few darker cracks.
float Rock(int x, int y, uint32_t seed) {
    float v =
        0.8f + 0.22f * Noise(x, y, 8, seed) + 0.1f * Noise(x, y, 4, seed + 1) + 0.06f * Hash(x, y, seed + 2);
    float crack = std::abs(Noise(x, y, 16, seed + 3) - 0.5f);
    if (crack < 0.018f) v *= 0.8f;
    return v;
}

constexpr Color Gold{1.f, 0.8f, 0.2f, 1.f};

// The colour is baked into the texture, so that gold stays gold on any rock.
std::shared_ptr<Texture2D> Make(const std::string& name, uint32_t seed, Color base, bool gold, bool tiles,
                                Color nugget) {
    auto texture = std::make_shared<Texture2D>(TextureSize, TextureSize);
    texture->filterMode = FilterMode::Bilinear;
    texture->wrapMode = TextureWrapMode::Repeat;
    for (int y = 0; y < TextureSize; ++y)
        for (int x = 0; x < TextureSize; ++x) {
            float v = Rock(x, y, seed);
            Color c{base.r * v, base.g * v, base.b * v, 1.f};
            if (tiles) {
                // Flagstones: a darker seam along two edges of each tile.
                bool seam = x % 16 == 0 || y % 16 == 0;
                float w = 0.92f + 0.08f * Noise(x, y, 16, seed + 7);
                float k = seam ? 0.62f : v * w;
                c = {base.r * k, base.g * k, base.b * k, 1.f};
            }
            texture->SetPixel(x, y, c);
        }
    if (gold) {
        // Coins and nuggets (or whatever the rock holds) set in the rock.
        const int spots[][3] = {{6, 7, 3},   {20, 5, 2}, {25, 17, 3}, {10, 23, 2},
                                {17, 14, 2}, {4, 16, 1}, {27, 28, 2}};
        for (const auto& s : spots)
            for (int dy = -s[2]; dy <= s[2]; ++dy)
                for (int dx = -s[2]; dx <= s[2]; ++dx) {
                    float d = std::sqrt(static_cast<float>(dx * dx + dy * dy));
                    if (d > static_cast<float>(s[2]) + 0.3f) continue;
                    float shine = 1.f - 0.35f * d / static_cast<float>(s[2] + 1);
                    texture->SetPixel(s[0] + dx, s[1] + dy,
                                      {nugget.r * shine, nugget.g * shine, nugget.b * shine, 1.f});
                }
    }
    texture->Apply();
    Texture2D::Register(name, texture);
    return texture;
}

void Textured(const std::string& name, Color color, uint32_t seed, bool gold = false, bool tiles = false,
              Color nugget = Gold) {
    // The pictures depend on nothing but their recipe: registering again (each test does) reuses them.
    static std::unordered_map<std::string, std::shared_ptr<Texture2D>> made;
    std::shared_ptr<Texture2D>& texture = made[name];
    if (texture)
        Texture2D::Register(name + "Texture", texture);
    else
        texture = Make(name + "Texture", seed, color, gold, tiles, nugget);
    Material::Create(name)->mainTexture = texture;
}

} // namespace

void RegisterLookMaterials() {
    // Per biome: the block, its coin version, the darker ceiling pieces over the unopened rock, floor.
    struct Biome {
        std::string prefix;
        Color block, ceiling, floor;
    } biomes[] = {
        {"Rock", {0.62f, 0.5f, 0.4f, 1.f}, {0.3f, 0.24f, 0.2f, 1.f}, {0.5f, 0.43f, 0.36f, 1.f}},
        {"Crystal", {0.45f, 0.46f, 0.72f, 1.f}, {0.2f, 0.2f, 0.36f, 1.f}, {0.4f, 0.42f, 0.56f, 1.f}},
        // Level 2's damp hollows and level 3's frozen deep with the ember seams that run through it.
        {"Moss", {0.42f, 0.56f, 0.34f, 1.f}, {0.18f, 0.26f, 0.16f, 1.f}, {0.36f, 0.44f, 0.3f, 1.f}},
        {"Frost", {0.7f, 0.82f, 0.9f, 1.f}, {0.3f, 0.38f, 0.46f, 1.f}, {0.6f, 0.68f, 0.74f, 1.f}},
        {"Ember", {0.7f, 0.34f, 0.22f, 1.f}, {0.32f, 0.14f, 0.1f, 1.f}, {0.46f, 0.28f, 0.22f, 1.f}},
    };
    for (const Biome& b : biomes) {
        Textured(b.prefix, b.block, 11);
        Textured(b.prefix + "Gold", b.block, 11, true);
        Textured("Ceiling" + b.prefix, b.ceiling, 12);
        Textured("Ceiling" + b.prefix + "Gold", b.ceiling, 12, true);
        Textured("Floor" + b.prefix, b.floor, 5, false, true);
    }
    // The layers of special blocks by the pickaxe they need: the harder, the darker and colder.
    Textured("RockHard", {0.44f, 0.42f, 0.45f, 1.f}, 13);
    Textured("RockDeep", {0.3f, 0.3f, 0.4f, 1.f}, 14);
    Textured("RockMagma", {0.46f, 0.2f, 0.16f, 1.f}, 16);
    Textured("RockAbyss", {0.2f, 0.16f, 0.26f, 1.f}, 17);
    // The cracks a struck block shows, dark on any rock.
    Material::Create("Crack", {0.07f, 0.05f, 0.045f, 1.f});
    // The rock no pickaxe breaks: near black, so that it reads as the mine's bones.
    Textured("Bedrock", {0.16f, 0.16f, 0.18f, 1.f}, 18);
    Textured("CeilingBedrock", {0.08f, 0.08f, 0.09f, 1.f}, 19);
    // The rock around a core glows with it.
    Textured("RockCore", {0.42f, 0.3f, 0.26f, 1.f}, 15, true, false, {1.f, 0.45f, 0.12f, 1.f});

    // Pickups and what the currencies look like in the world.
    Material::Create("Coins", {1.f, 0.8f, 0.18f, 1.f});
    Material::Create("Emeralds", {0.15f, 0.85f, 0.4f, 1.f});
    Material::Create("Core", {1.f, 0.38f, 0.12f, 1.f});
    Material::Create("Stone", {0.55f, 0.52f, 0.5f, 1.f});
    // A blue grate set into the floor, bright enough to find, not a hole in the picture.
    Textured("ResourceDump", {0.32f, 0.56f, 0.82f, 1.f}, 21, false, true);
    Material::Create("Marker", {1.f, 0.85f, 0.3f, 1.f})->unlit = true;
    Material::Create("SpeedTrack", {0.22f, 0.23f, 0.26f, 1.f});
    Material::Create("SpeedTrack.Rail", {0.85f, 0.62f, 0.15f, 1.f});
    Material::Create("SpeedTrack.Arrow", {0.35f, 0.95f, 1.f, 1.f})->unlit = true;

    for (const auto& [name, color] : CharacterPalette())
        Material::Create(name, color);
    Material::Find("Skin.Lamp")->unlit = true;

    // The fog's texture is set by the level's fog; pixels it clears show what is below.
    auto fog = Material::Create("Fog");
    fog->transparent = true;
    fog->unlit = true;
}

} // namespace Orvane
