#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/Texture2D.h"
#include "platform/render/TrimmedFlats.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <set>
#include <utility>

namespace {

using namespace Orvane::Platform;

using Cells = std::set<std::pair<int, int>>;

// The texture's cells each tile draws, found from its triangles on the built-in 10 × 10 plane;
// every cell drawn must be whole (two triangles) and face up as the plane does.
Cells DrawnCells(const TrimmedFlats::Tiles& tiles, int width, int height) {
    std::map<std::pair<int, int>, int> triangles;
    for (const auto& tile : tiles) {
        if (tile.mesh.empty()) continue;
        auto mesh = Mesh::Find(tile.mesh);
        EXPECT_TRUE(mesh);
        if (!mesh) continue;
        for (size_t i = 0; i + 2 < mesh->indices.size(); i += 3) {
            const glm::vec3 a = mesh->vertices[mesh->indices[i]].position,
                            b = mesh->vertices[mesh->indices[i + 1]].position,
                            c = mesh->vertices[mesh->indices[i + 2]].position;
            EXPECT_GT(glm::cross(b - a, c - a).y, 0.f) << "a triangle facing away, in " << tile.mesh;
            const glm::vec3 centre = (a + b + c) / 3.f;
            const int x = static_cast<int>(std::floor((centre.x / 10.f + 0.5f) * static_cast<float>(width)));
            const int y = static_cast<int>(std::floor((centre.z / 10.f + 0.5f) * static_cast<float>(height)));
            ++triangles[{x, y}];
        }
    }
    Cells cells;
    for (const auto& [cell, count] : triangles) {
        EXPECT_EQ(count, 2) << "cell " << cell.first << "," << cell.second;
        cells.insert(cell);
    }
    return cells;
}

std::shared_ptr<Material> FogMaterial(const char* name, std::shared_ptr<Texture2D> texture) {
    auto material = Material::Create(name);
    material->transparent = true;
    material->unlit = true;
    material->mainTexture = std::move(texture);
    return material;
}

struct Case {
    const char* name;
    FilterMode filter;
    bool fogged; // the texture starts dark, with a clear hole; else clear with one dark texel
    Cells expected;
};

Cells AllBut(int width, int height, const Cells& left) {
    Cells cells;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (!left.contains({x, y})) cells.insert({x, y});
    return cells;
}

Cells Square(int x0, int y0, int x1, int y1) {
    Cells cells;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            cells.insert({x, y});
    return cells;
}

class TrimmedFlatCells : public testing::TestWithParam<Case> {};

// A cell is left out exactly when nothing its filtering reads shows: bilinear filtering reads the
// next texel on each side, so a 4 × 4 clear hole leaves out only its middle 2 × 2; a lone dark
// texel in a corner is drawn with the cells that read it, the texture's edge repeated.
TEST_P(TrimmedFlatCells, DrawOnlyWhereAFilteredTexelShows) {
    const Case& c = GetParam();
    auto texture = std::make_shared<Texture2D>(32, 32, c.fogged ? Color::Black() : Color::Clear());
    texture->filterMode = c.filter;
    if (c.fogged) {
        for (int y = 20; y < 24; ++y)
            for (int x = 10; x < 14; ++x)
                texture->SetPixel(x, y, Color::Clear());
    } else {
        texture->SetPixel(0, 0, Color::Black());
    }
    texture->Apply();
    TrimmedFlats trims;
    const auto* tiles = trims.For("Plane", *FogMaterial(c.name, texture));
    ASSERT_TRUE(tiles);
    EXPECT_EQ(tiles->size(), 4u);
    EXPECT_EQ(DrawnCells(*tiles, 32, 32), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Filters, TrimmedFlatCells,
    testing::Values(Case{"Test/TrimBilinear", FilterMode::Bilinear, true,
                         AllBut(32, 32, Square(11, 21, 12, 22))},
                    Case{"Test/TrimPoint", FilterMode::Point, true, AllBut(32, 32, Square(10, 20, 13, 23))},
                    Case{"Test/TrimCorner", FilterMode::Bilinear, false, Square(0, 0, 1, 1)}),
    [](const testing::TestParamInfo<Case>& info) {
        return std::string(info.param.filter == FilterMode::Point ? "Point" : "Bilinear") +
               (info.param.fogged ? "Hole" : "Corner");
    });

TEST(TrimmedFlats, ATileIsMadeAgainOnlyWhenItsCellsChange) {
    auto texture = std::make_shared<Texture2D>(32, 32, Color::Black());
    texture->Apply();
    TrimmedFlats trims;
    auto material = FogMaterial("Test/TrimChange", texture);
    const auto* tiles = trims.For("Plane", *material);
    ASSERT_TRUE(tiles);
    ASSERT_EQ(tiles->size(), 4u);
    auto meshesOf = [&] {
        std::vector<std::shared_ptr<const Mesh>> meshes;
        for (const auto& tile : *trims.For("Plane", *material))
            meshes.push_back(tile.mesh.empty() ? nullptr : Mesh::Find(tile.mesh));
        return meshes;
    };
    const auto before = meshesOf();
    for (const auto& mesh : before)
        ASSERT_TRUE(mesh);

    // A hole in the first tile (texels 2..5 on both axes) changes that tile alone.
    for (int y = 2; y < 6; ++y)
        for (int x = 2; x < 6; ++x)
            texture->SetPixel(x, y, Color::Clear());
    texture->Apply();
    const auto after = meshesOf();
    EXPECT_NE(after[0], before[0]);
    for (size_t t = 1; t < 4; ++t)
        EXPECT_EQ(after[t], before[t]) << "tile " << t;

    // A change that no cell shows (an applied texture, the same texels) makes nothing again.
    texture->Apply();
    EXPECT_EQ(meshesOf(), after);

    // The last tile cleared with the texels round it draws nothing at all.
    for (int y = 15; y < 32; ++y)
        for (int x = 15; x < 32; ++x)
            texture->SetPixel(x, y, Color::Clear());
    texture->Apply();
    const auto cleared = meshesOf();
    EXPECT_EQ(cleared[3], nullptr);
    EXPECT_EQ(cleared[0], after[0]);
}

TEST(TrimmedFlats, WhatCannotBeTrimmedIsDrawnWhole) {
    auto texture = std::make_shared<Texture2D>(8, 8, Color::Black());
    TrimmedFlats trims;
    // Not flat.
    EXPECT_FALSE(trims.For("Cube", *FogMaterial("Test/TrimCube", texture)));
    // The texture repeated over the plane.
    auto repeated = FogMaterial("Test/TrimRepeated", texture);
    repeated->textureScale = {2.f, 2.f};
    EXPECT_FALSE(trims.For("Plane", *repeated));
    // Mipmaps, and a texture that wraps, read texels from far away.
    auto mipmapped = std::make_shared<Texture2D>(8, 8, Color::Black());
    mipmapped->filterMode = FilterMode::Trilinear;
    EXPECT_FALSE(trims.For("Plane", *FogMaterial("Test/TrimMipmapped", mipmapped)));
    auto wrapping = std::make_shared<Texture2D>(8, 8, Color::Black());
    wrapping->wrapMode = TextureWrapMode::Repeat;
    EXPECT_FALSE(trims.For("Plane", *FogMaterial("Test/TrimWrapping", wrapping)));
    // No texture: nothing tells where it shows.
    EXPECT_FALSE(trims.For("Plane", *FogMaterial("Test/TrimPlain", nullptr)));
    EXPECT_TRUE(trims.For("Plane", *FogMaterial("Test/TrimFog", texture)));
}

} // namespace
