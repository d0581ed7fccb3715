/*
 * Tests a fog drawn as a texture with one pixel per grid cell, where alpha below one half counts
 * as cleared. Cell (x, y) maps to pixel (x + 64, y + 64). Free cells open their pixels when the
 * grid starts, a broken block opens its own, and clear zones do the same without a grid. Where a
 * grid is used, the fog is created before it starts. The tests compare the full set of cleared
 * pixels, so a stray one fails them too.
 */
#include "world/Fog.h"

#include "MineWorld.h"
#include "platform/physics/Collider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

#include <set>
#include <utility>

namespace Orvane {
namespace {

using namespace Platform;

using Pixels = std::set<std::pair<int, int>>;

class FogWorld : public Testing::MineWorld {
protected:
    Fog& MakeFog(Grid* grid, bool outline = true) {
        SceneObject& o = engine.CreateObject("Fog");
        auto& renderer = o.AddComponent<MeshRenderer>();
        renderer.material = "FogTest";
        Fog& fog = o.AddComponent<Fog>();
        fog.fogRenderer = &renderer;
        fog.grid = grid;
        fog.outline = outline;
        fog.color = {0.1f, 0.1f, 0.2f, 1.f};
        return fog;
    }
    // Every pixel that is no longer the fog colour.
    static Pixels Cleared(const Fog& fog) {
        Pixels cleared;
        for (int y = 0; y < Fog::TextureSize; ++y)
            for (int x = 0; x < Fog::TextureSize; ++x) {
                Color c = fog.FogTexture()->GetPixel(x, y);
                if (c.a < 0.5f) cleared.insert({x, y});
            }
        return cleared;
    }
};

TEST_F(FogWorld, FreeCellsClearTheirPixelsAndWithTheOutlineTheirSides) {
    struct Case {
        bool outline;
        Pixels cleared;
    } cases[] = {
        {true,
         {{64, 64},
          {63, 64},
          {65, 64},
          {64, 63},
          {64, 65},
          {1, 126},
          {0, 126},
          {2, 126},
          {1, 125},
          {1, 127}}},
        {false, {{64, 64}, {1, 126}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.outline);
        // The second cell lands on pixel (1, 126), where the outline reaches column 0 and row 127,
        // close against the texture's edge.
        Grid& grid = MakeGrid({{0, 0}, {-63, 62}});
        Fog& fog = MakeFog(&grid, c.outline);
        Start(grid);
        ASSERT_TRUE(fog.FogTexture());
        EXPECT_EQ(Cleared(fog), c.cleared);
        Color fogged = fog.FogTexture()->GetPixel(10, 10);
        EXPECT_NEAR(fogged.b, 0.2f, 0.01f);
        EXPECT_EQ(fogged.a, 1.f);
        Color clear = fog.FogTexture()->GetPixel(64, 64);
        EXPECT_NEAR(clear.b, 0.2f, 0.01f) << "clear pixels keep the fog's colour";
        EXPECT_EQ(Material::Find("FogTest")->mainTexture, fog.FogTexture());
        // Told of the reload first, the grid frees nothing while it is torn down. Both objects
        // must go before the next case builds its own.
        grid.SceneReload();
        DestroyNow(grid.Owner());
        DestroyNow(fog.Owner());
    }
}

TEST_F(FogWorld, ABrokenBlockClearsItsCellAndUploads) {
    Grid& grid = MakeGrid({{0, 0}});
    Fog& fog = MakeFog(&grid, false);
    Start(grid);
    // Taken after the upload made at the start, so a higher version later points to the broken
    // block.
    uint64_t uploaded = fog.FogTexture()->Version();
    auto* block = dynamic_cast<Block*>(grid.GetGridObject({1, 0}));
    ASSERT_NE(block, nullptr);
    block->KillBlock();
    Frames(1);
    EXPECT_EQ(Cleared(fog), (Pixels{{64, 64}, {65, 64}}));
    EXPECT_GT(fog.FogTexture()->Version(), uploaded);
}

TEST_F(FogWorld, AClearZoneClearsUnderItsSamplePointsAndSwitchesOff) {
    // 3 × 2 world units from (-0.5, -0.5): samples at x -0.5, 0.5, 1.5 and z -0.5, 0.5, which
    // fall in cells x 0, 0, 1 and y 0, 0.
    SceneObject& zone = engine.CreateObject("Zone");
    zone.GetTransform().SetPosition({1.f, 0.f, 0.5f});
    auto& box = zone.AddComponent<BoxCollider>();
    box.SetSize({3.f, 1.f, 2.f});
    box.SetTrigger(true);
    SceneObject& far = engine.CreateObject("FarZone");
    far.GetTransform().SetPosition({13.2f, 0.f, 13.2f});
    auto& farBox = far.AddComponent<BoxCollider>();
    // The corner is at (11.95, 12.5), so the x samples 11.95 and 12.95 fall in cells 9 and 10 and
    // the z sample 12.5 in cell 9: pixels 73 and 74 in row 73.
    farBox.SetSize({2.5f, 1.f, 1.4f}); // rounds to 2 × 1: two samples
    Fog& fog = MakeFog(nullptr, false);
    fog.clearZones = {&box, &farBox};
    Frames(1);
    EXPECT_EQ(Cleared(fog), (Pixels{{64, 64}, {65, 64}, {73, 73}, {74, 73}}));
    EXPECT_FALSE(zone.ActiveSelf());
    EXPECT_FALSE(far.ActiveSelf());
}

TEST_F(FogWorld, LevelFileNamesTheFilterMode) {
    Fog& fog = engine.CreateObject("Fog").AddComponent<Fog>();
    from_json(Json::parse(R"({"filterMode": "Point", "outline": false, "color": [0, 0, 0, 0.8]})"), fog);
    EXPECT_EQ(fog.filterMode, FilterMode::Point);
    EXPECT_FALSE(fog.outline);
    // An unknown filter name is rejected while loading, not replaced by a default.
    EXPECT_THROW(from_json(Json::parse(R"({"filterMode": "Blurry"})"), fog), DataError);
}

} // namespace
} // namespace Orvane
