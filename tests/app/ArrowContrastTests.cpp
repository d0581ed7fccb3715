#include "TestWorld.h"
#include "platform/engine/World.h"
#include "platform/render/Material.h"
#include "platform/render/MeshOutline.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture2D.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Templates.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <string>

namespace Orvane {
namespace {

using namespace Platform;
using ArrowContrast = Testing::WorldTest;

float Luminance(const Color& c) {
    auto linear = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
    return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
}
float Contrast(float a, float b) {
    return (std::max(a, b) + 0.05f) / (std::min(a, b) + 0.05f);
}

// The tutorial's arrows stand out on the floor of every biome: their gold fill or their dark
// outline keeps at least the 3:1 that a graphic a player must see wants against it.
TEST_F(ArrowContrast, TheArrowsFillOrOutlineStandsOutOnEveryFloor) {
    Instantiate("Tutorial", glm::vec3(0.f));
    const MeshOutline* outline = nullptr;
    const MeshRenderer* bar = nullptr;
    // The arrows lie hidden until a step shows them.
    for (MeshOutline* o : FindObjectsOfType<MeshOutline>(true))
        if (auto* r = o->GetComponent<MeshRenderer>(); r && r->material == "Tutorial.Arrow") {
            outline = o;
            bar = r;
        }
    ASSERT_TRUE(outline && bar) << "the arrows are outlined";
    const float fill = Luminance(Material::Find(bar->material)->color);
    const float edge = Luminance(outline->color);
    for (const char* biome : {"Rock", "Crystal", "Moss", "Frost", "Ember"}) {
        auto floor = Texture2D::Find(std::string("Floor") + biome + "Texture");
        ASSERT_TRUE(floor) << biome;
        float sum = 0.f;
        for (int y = 0; y < floor->Height(); ++y)
            for (int x = 0; x < floor->Width(); ++x)
                sum += Luminance(floor->GetPixel(x, y));
        const float ground = sum / static_cast<float>(floor->Width() * floor->Height());
        EXPECT_GE(std::max(Contrast(fill, ground), Contrast(edge, ground)), 3.f) << biome;
        EXPECT_GE(Contrast(fill, edge), 3.f) << "the outline and the fill tell apart, " << biome;
    }
}

} // namespace
} // namespace Orvane
