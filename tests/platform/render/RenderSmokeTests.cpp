#include "TestWorld.h"
#include "platform/desktop/Window.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Draw2D.h"
#include "platform/render/FloorField.h"
#include "platform/render/GraphicsSettings.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshOutline.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderQueue.h"
#include "platform/render/Renderer.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <memory>
#include <set>
#include <unistd.h>

namespace {

using namespace Orvane::Platform;
namespace fs = std::filesystem;

constexpr int Width = 640, Height = 360;

struct Pixel {
    int r, g, b;
};

// A small lit scene on a floor, drawn into an invisible window by the software renderer.
class RenderSmoke : public Orvane::Testing::EngineTest {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        try {
            window = std::make_unique<Window>(Window::Options{Width, Height, false, "test"});
        } catch (const std::exception& e) {
            GTEST_SKIP() << "No display can be made here, not even offscreen: " << e.what();
        }
        renderer = std::make_unique<Renderer>(engine, *window);
        renderer->KeepFrames(true);

        auto& cam = engine.CreateObject("Camera");
        cam.SetTag("MainCamera");
        camera = &cam.AddComponent<Camera>();
        cam.GetTransform().SetPosition({0.f, 7.f, -9.f});
        cam.GetTransform().LookAt({0.f, 0.f, 0.f});
        auto& sun = engine.CreateObject("Sun");
        sun.AddComponent<Light>();
        sun.GetTransform().SetEulerAngles({50.f, 30.f, 0.f});

        Material::Create("Test/Floor", {0.35f, 0.3f, 0.28f, 1.f});
        Add("Floor", "Plane", "Test/Floor", {0.f, 0.f, 0.f}, Color::White());
    }

    MeshRenderer& Add(const char* name, const char* mesh, const char* material, glm::vec3 at, Color color) {
        auto& o = engine.CreateObject(name);
        o.GetTransform().SetPosition(at);
        auto& r = o.AddComponent<MeshRenderer>();
        r.mesh = mesh;
        r.material = material;
        r.color = color;
        return r;
    }

    // A blended, unlit cover textured with `fog` spread over the floor at `height`, over a field
    // of 64 blocks.
    MeshRenderer& CoverOverBlocks(const std::shared_ptr<Texture2D>& fog, const char* material, float height) {
        auto made = Material::Create(material);
        made->transparent = true;
        made->unlit = true;
        made->SetTexture("_MainTex", fog);
        MeshRenderer& cover = Add("Fog", "Plane", material, {0.f, height, 0.f}, Color::White());
        cover.GetTransform().SetLocalScale({1.6f, 1.f, 1.6f});
        cover.castShadows = false;
        for (int x = -7; x <= 7; x += 2)
            for (int z = -7; z <= 7; z += 2)
                Add("Block", "BevelledCube", "", {static_cast<float>(x), 0.5f, static_cast<float>(z)},
                    {0.7f, 0.5f, 0.3f, 1.f});
        return cover;
    }

    Pixel At(const std::vector<uint8_t>& rgb, glm::vec3 world) const {
        glm::vec3 s = camera->WorldToScreenPoint(world);
        return AtScreen(rgb, static_cast<int>(s.x), static_cast<int>(s.y));
    }
    // Screen pixels from the bottom left, as the pointer and Draw2D count them.
    static Pixel AtScreen(const std::vector<uint8_t>& rgb, int x, int y) {
        const uint8_t* p = &rgb[(static_cast<size_t>(Height - 1 - y) * Width + static_cast<size_t>(x)) * 3];
        return {p[0], p[1], p[2]};
    }

    std::unique_ptr<Window> window;
    std::unique_ptr<Renderer> renderer;
    Camera* camera = nullptr;
};

TEST_F(RenderSmoke, DrawsInstancedMeshesWhereTheCameraProjectsThem) {
    for (int i = 0; i < 5; ++i)
        Add("Red", "BevelledCube", "",
            {-3.f + static_cast<float>(i) * 0.3f, 0.5f, 3.f + static_cast<float>(i)},
            {0.9f, 0.1f, 0.1f, 1.f});
    Add("Blue", "Sphere", "", {2.5f, 0.5f, 0.f}, {0.1f, 0.2f, 0.9f, 1.f});
    auto& capsule = Add("Miner", "Capsule", "", {0.f, 1.f, 0.f}, {0.9f, 0.8f, 0.2f, 1.f});
    auto& outline = capsule.Owner().AddComponent<MeshOutline>();
    outline.Apply({MeshOutline::Mode::OutlineAll, {1.f, 0.f, 1.f, 1.f}, 4.f});
    auto& sparks = engine.CreateObject("Sparks").AddComponent<ParticleSystem>();
    sparks.startColor = {1.f, 0.6f, 0.f, 1.f};
    sparks.Emit(20);
    EXPECT_EQ(sparks.ParticleCount(), 20);

    Frames(3);
    EXPECT_GE(renderer->LastFrame().instances, 9u);

    int w = 0, h = 0;
    auto rgb = renderer->ReadPixels(w, h);
    ASSERT_EQ(w, Width);
    ASSERT_EQ(h, Height);
    std::set<int> colours;
    for (size_t i = 0; i < rgb.size(); i += 3)
        colours.insert(rgb[i] << 16 | rgb[i + 1] << 8 | rgb[i + 2]);
    EXPECT_GT(colours.size(), 200u) << "a lit, shaded scene, not a flat fill";

    Pixel red = At(rgb, {-3.f, 0.5f, 3.f}), blue = At(rgb, {2.5f, 0.5f, 0.f});
    EXPECT_GT(red.r, red.g + 40);
    EXPECT_GT(red.r, red.b + 40);
    EXPECT_GT(blue.b, blue.r + 40);
    // The outline shows beside the capsule: half a width past its right side.
    glm::vec3 side = camera->WorldToScreenPoint({0.5f, 1.f, 0.f});
    glm::vec3 beyond = camera->ScreenToWorldPoint({side.x + 2.f, side.y, side.z});
    Pixel rim = At(rgb, beyond);
    EXPECT_GT(rim.r, 150);
    EXPECT_GT(rim.b, 150);
    EXPECT_LT(rim.g, 100);

    fs::path png = fs::temp_directory_path() / ("orvane-render-" + std::to_string(::getpid()) + ".png");
    ASSERT_TRUE(renderer->SaveScreenshot(png.string()));
    std::ifstream in(png, std::ios::binary);
    unsigned char header[24] = {};
    in.read(reinterpret_cast<char*>(header), sizeof(header));
    EXPECT_EQ(header[1], 'P');
    EXPECT_EQ(header[2], 'N');
    EXPECT_EQ(header[3], 'G');
    EXPECT_EQ(header[16] << 24 | header[17] << 16 | header[18] << 8 | header[19], Width);
    EXPECT_EQ(header[20] << 24 | header[21] << 16 | header[22] << 8 | header[23], Height);
    if (const char* keep = std::getenv("ORVANE_KEEP_SCREENSHOT"))
        fs::copy_file(png, keep, fs::copy_options::overwrite_existing);

    // A screenshot asked for is read from the window before it shows the frame: the same picture
    // as the copy kept of it.
    fs::path asked = png;
    asked += ".asked.png";
    renderer->RequestScreenshot(asked.string());
    Frames(1);
    ASSERT_TRUE(renderer->SaveScreenshot(png.string()));
    auto bytes = [](const fs::path& p) {
        std::ifstream f(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(f), {});
    };
    EXPECT_EQ(bytes(asked), bytes(png));
    EXPECT_GT(bytes(asked).size(), 1000u);
    fs::remove(png);
    fs::remove(asked);

    renderer->KeepFrames(false);
    Frames(1);
    EXPECT_TRUE(renderer->ReadPixels(w, h).empty()) << "nothing kept, nothing to read";
}

// Draws on the HUD's draw list in its overlay pass.
struct HudPainter : Component {
    std::shared_ptr<Texture2D> texture = std::make_shared<Texture2D>(2, 1);
    void OnOverlay() override {
        Draw2D::FilledRect({10.f, 10.f, 40.f, 30.f}, {0.f, 1.f, 0.f, 1.f});
        // Left texel red, right blue; half filled from the left shows the red half only.
        Draw2D::Image(texture, {100.f, 10.f, 80.f, 40.f}, Color::White(), {0.f, 0.f}, {1.f, 1.f}, 0.5f);
        Draw2D::Image(nullptr, {200.f, 100.f, 60.f, 60.f}, {1.f, 1.f, 0.f, 1.f}, {0.f, 0.f}, {1.f, 1.f},
                      0.25f, Draw2D::Fill::Radial360);
        Draw2D::Text("Orvane", {300.f, 200.f}, 40.f, Color::White(), true);
    }
};

TEST_F(RenderSmoke, OverlayDrawsTheHudInBottomLeftPixels) {
    auto& painter = engine.CreateObject("Hud").AddComponent<HudPainter>();
    painter.texture->filterMode = FilterMode::Point;
    painter.texture->SetPixel(0, 0, {1.f, 0.f, 0.f, 1.f});
    painter.texture->SetPixel(1, 0, {0.f, 0.f, 1.f, 1.f});
    painter.texture->Apply();
    EXPECT_FALSE(Draw2D::Available()) << "outside a drawn frame";
    Frames(1);
    int w = 0, h = 0;
    auto rgb = renderer->ReadPixels(w, h);
    ASSERT_EQ(w, Width);
    Pixel green = AtScreen(rgb, 20, 15), red = AtScreen(rgb, 110, 30), unfilled = AtScreen(rgb, 170, 30);
    EXPECT_TRUE(green.g > 200 && green.r < 50) << green.r << "," << green.g << "," << green.b;
    EXPECT_TRUE(red.r > 200 && red.b < 50) << red.r << "," << red.g << "," << red.b;
    EXPECT_LT(unfilled.b, 100) << "the unfilled half shows nothing";
    // A quarter clockwise from the top: the top-right quarter only.
    Pixel topRight = AtScreen(rgb, 245, 145), bottomLeft = AtScreen(rgb, 215, 115);
    EXPECT_TRUE(topRight.r > 200 && topRight.g > 200) << topRight.r << "," << topRight.g;
    EXPECT_LT(bottomLeft.g, 100);
    int lit = 0;
    for (int x = 300; x < 420; ++x)
        for (int y = 200; y < 240; ++y)
            lit += AtScreen(rgb, x, y).r > 200;
    EXPECT_GT(lit, 100) << "the text's glyphs";
}

// Pictures of two textures, shapes, text and a clip, interleaved as a HUD draws them; then more
// pictures than the HUD's shared texture has room for.
struct LayeredHud : Component {
    std::shared_ptr<Texture2D> red = std::make_shared<Texture2D>(8, 8, Color{1.f, 0.f, 0.f, 1.f});
    std::shared_ptr<Texture2D> blue = std::make_shared<Texture2D>(8, 8, Color{0.f, 0.f, 1.f, 1.f});
    std::vector<std::shared_ptr<Texture2D>> many;
    void OnOverlay() override {
        if (!many.empty()) {
            for (size_t i = 0; i < many.size(); ++i)
                Draw2D::Image(many[i], {static_cast<float>(i % 60) * 10.f,
                                        300.f - static_cast<float>(i / 60) * 20.f, 10.f, 10.f});
            return;
        }
        Draw2D::Image(red, {20.f, 20.f, 100.f, 100.f});
        Draw2D::FilledRect({60.f, 60.f, 100.f, 100.f}, {0.f, 1.f, 0.f, 1.f});
        Draw2D::Text("On top", {30.f, 30.f}, 30.f, Color::White(), true);
        Draw2D::Image(blue, {100.f, 100.f, 100.f, 100.f});
        Draw2D::PushClip({300.f, 20.f, 50.f, 50.f});
        Draw2D::Image(red, {280.f, 0.f, 120.f, 120.f});
        Draw2D::PopClip();
        Draw2D::Image(blue, {300.f, 200.f, 40.f, 40.f});
    }
};

TEST_F(RenderSmoke, TheHudBatchesItsQuadsInTheOrderAskedAndKeepsClipsAndChangedPictures) {
    auto& hud = engine.CreateObject("Hud").AddComponent<LayeredHud>();
    Frames(1);
    int w = 0, h = 0;
    auto rgb = renderer->ReadPixels(w, h);
    ASSERT_EQ(w, Width);
    auto expect = [&](int x, int y, Pixel want, const char* what) {
        Pixel p = AtScreen(rgb, x, y);
        EXPECT_TRUE(std::abs(p.r - want.r) < 40 && std::abs(p.g - want.g) < 40 && std::abs(p.b - want.b) < 40)
            << what << " at " << x << "," << y << ": " << p.r << "," << p.g << "," << p.b;
    };
    expect(40, 100, {255, 0, 0}, "the first picture");
    expect(140, 80, {0, 255, 0}, "the shape over it");
    expect(180, 180, {0, 0, 255}, "the second texture over the shape");
    expect(320, 40, {255, 0, 0}, "the picture inside its clip");
    for (glm::ivec2 out :
         {glm::ivec2{290, 40}, glm::ivec2{360, 40}, glm::ivec2{320, 80}, glm::ivec2{320, 10}}) {
        Pixel p = AtScreen(rgb, out.x, out.y);
        EXPECT_FALSE(p.r > 200 && p.g < 60) << "clipped away at " << out.x << "," << out.y;
    }
    expect(320, 220, {0, 0, 255}, "the picture after the clip");
    int letters = 0;
    for (int x = 30; x < 130; ++x)
        for (int y = 30; y < 60; ++y) {
            Pixel p = AtScreen(rgb, x, y);
            letters += p.r > 200 && p.g > 200 && p.b > 200;
        }
    EXPECT_GT(letters, 50) << "the text over the picture and the shape";
    // What comes before the clip, inside it and after it: one draw each.
    EXPECT_EQ(renderer->LastFrame().hudDrawCalls, 3);

    // A picture that changed shows as it is now.
    hud.red->Fill({1.f, 1.f, 0.f, 1.f});
    hud.red->Apply();
    Frames(1);
    rgb = renderer->ReadPixels(w, h);
    expect(40, 100, {255, 255, 0}, "the changed picture");

    // Past the shared room the rest are drawn from their own textures, each still in its colour.
    for (int i = 0; i < 90; ++i)
        hud.many.push_back(std::make_shared<Texture2D>(
            128, 128, Color{static_cast<float>(i % 10) / 9.f, static_cast<float>(i / 10) / 9.f, 0.5f, 1.f}));
    Frames(1);
    rgb = renderer->ReadPixels(w, h);
    for (int i = 0; i < 90; ++i) {
        Pixel p = AtScreen(rgb, (i % 60) * 10 + 5, 305 - (i / 60) * 20);
        EXPECT_NEAR(p.r, (i % 10) * 255 / 9, 3) << "picture " << i;
        EXPECT_NEAR(p.g, (i / 10) * 255 / 9, 3) << "picture " << i;
    }
}

// A fog-like cover over a field of blocks: opaque but for a clear window in the middle.
TEST_F(RenderSmoke, WhatHidesBehindACoversOpaqueTexelsIsNotDrawnAndThePictureStaysTheSame) {
    auto fog = std::make_shared<Texture2D>(16, 16, Color::Black());
    for (int x = 6; x < 10; ++x)
        for (int y = 6; y < 10; ++y)
            fog->SetPixel(x, y, Color::Clear());
    fog->Apply();
    // 16 units a side at 2.2 up: one texel a unit.
    MeshRenderer& cover = CoverOverBlocks(fog, "Test/Fog", 2.2f);
    // A pillar through the cover shows above it.
    Add("Pillar", "Cube", "", {5.f, 2.f, 5.f}, {0.2f, 0.8f, 0.3f, 1.f})
        .GetTransform()
        .SetLocalScale({1.f, 4.f, 1.f});

    int w = 0, h = 0;
    Frames(2);
    const size_t everything = renderer->LastFrame().instances;
    const auto drawnAll = renderer->ReadPixels(w, h);
    cover.occluder = true;
    Frames(2);
    const size_t seen = renderer->LastFrame().instances;
    const auto drawnSeen = renderer->ReadPixels(w, h);
    // Of the 64 blocks, those under the window and at its rim stay, with the floor, cover and pillar.
    EXPECT_LT(seen + 40, everything);
    EXPECT_GT(seen, 3u);
    ASSERT_EQ(drawnSeen.size(), drawnAll.size());
    size_t differing = 0;
    for (size_t i = 0; i < drawnAll.size(); ++i)
        differing += drawnAll[i] != drawnSeen[i];
    EXPECT_EQ(differing, 0u);

    // A texel cleared later shows what is under it again.
    for (int x = 0; x < 16; ++x)
        fog->SetPixel(x, 0, Color::Clear());
    fog->Apply();
    Frames(1);
    EXPECT_GT(renderer->LastFrame().instances, seen);
}

// A blended cover drawn only where its texture shows paints the picture it paints whole: the same
// to within a step of rounding at a few pixels (the texture read through other triangles), before
// and after part of it clears.
TEST_F(RenderSmoke, ACoverDrawnOnlyWhereItShowsPaintsTheSamePicture) {
    auto fog = std::make_shared<Texture2D>(32, 32, Color{0.05f, 0.04f, 0.08f, 1.f});
    for (int x = 8; x < 22; ++x)
        for (int y = 9; y < 20; ++y)
            fog->SetPixel(x, y, Color::Clear());
    // A soft rim, half clear.
    for (int x = 7; x < 23; ++x)
        fog->SetPixel(x, 8, {0.05f, 0.04f, 0.08f, 0.5f});
    fog->Apply();
    CoverOverBlocks(fog, "Test/TrimmedFog", 1.2f);
    int w = 0, h = 0;
    auto picture = [&](bool trimmed) {
        renderer->SetTrimmedFlats(trimmed);
        Frames(2);
        return renderer->ReadPixels(w, h);
    };
    auto compare = [&](const char* when) {
        const auto whole = picture(false), trimmed = picture(true);
        ASSERT_EQ(whole.size(), trimmed.size());
        size_t differing = 0;
        int most = 0;
        for (size_t i = 0; i < whole.size(); ++i) {
            const int d = std::abs(whole[i] - trimmed[i]);
            differing += d > 0;
            most = std::max(most, d);
        }
        EXPECT_LE(most, 1) << when;
        EXPECT_LT(differing, whole.size() / 200) << when;
    };
    compare("a window in the fog");
    for (int x = 0; x < 32; ++x)
        for (int y = 0; y < 6; ++y)
            fog->SetPixel(x, y, Color::Clear());
    fog->Apply();
    compare("a strip cleared later");
}

// The still blocks' shadows come from a cache drawn again only when they change: a picture from
// it matches one drawn without it, before and after a block is taken away or moved.
TEST_F(RenderSmoke, CachedShadowsOfStillThingsAreTheSameAndFollowABrokenOrMovedBlock) {
    std::vector<MeshRenderer*> blocks;
    for (int x = -3; x <= 3; x += 2)
        blocks.push_back(
            &Add("Block", "BevelledCube", "", {static_cast<float>(x), 0.5f, 1.f}, {0.7f, 0.5f, 0.3f, 1.f}));
    auto& miner = Add("Miner", "Capsule", "", {0.f, 1.f, -2.f}, {0.9f, 0.8f, 0.2f, 1.f});
    int w = 0, h = 0;
    // The miner is placed every frame, so it never counts as still and is drawn over the copy.
    auto picture = [&](bool cached) {
        renderer->SetShadowCache(cached);
        miner.GetTransform().SetPosition({0.f, 1.f, -2.f});
        Frames(1);
        return renderer->ReadPixels(w, h);
    };
    auto differing = [](const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
        size_t n = 0;
        for (size_t i = 0; i < a.size() && i < b.size(); ++i)
            n += a[i] != b[i];
        return n;
    };
    // The change is seen by the cache itself, and the picture is the one drawn without it.
    auto redrawnAndSame = [&](const char* when) {
        auto fromCache = picture(true);
        EXPECT_TRUE(renderer->LastFrame().stillShadowsDrawn) << when;
        picture(true);
        EXPECT_FALSE(renderer->LastFrame().stillShadowsDrawn) << when;
        auto plain = picture(false);
        EXPECT_EQ(differing(plain, fromCache), 0u) << when;
        return plain;
    };

    for (int i = 0; i < RenderQueue::StillAfterFrames; ++i)
        picture(true);
    const auto all = redrawnAndSame("once the blocks keep still");
    engine.DestroyNow(blocks[1]->Owner());
    const auto broken = redrawnAndSame("a block broken");
    EXPECT_GT(differing(all, broken), 100u) << "the block and its shadow are gone";
    blocks[2]->GetTransform().SetPosition({1.f, 0.5f, 3.f});
    const auto moved = redrawnAndSame("a block moved");
    EXPECT_GT(differing(broken, moved), 100u);

    // The miner walks in among the blocks' shadows, frame by frame, and leaves no shadow behind:
    // where it lay in the map is drawn again from the still blocks.
    auto walkedTo = [&](glm::vec3 at, bool cached) {
        renderer->SetShadowCache(cached);
        miner.GetTransform().SetPosition(at);
        Frames(1);
        return renderer->ReadPixels(w, h);
    };
    std::vector<uint8_t> walked;
    for (float z = -2.f; z <= 2.f; z += 1.f) {
        walked = walkedTo({-1.f, 1.f, z}, true);
        EXPECT_TRUE(z == -2.f || !renderer->LastFrame().stillShadowsDrawn) << "the still ones kept at " << z;
    }
    EXPECT_GT(differing(moved, walked), 100u) << "the miner and its shadow moved";
    EXPECT_EQ(differing(walkedTo({-1.f, 1.f, 2.f}, false), walked), 0u);
}

// The quality tiers' dearest saving: the 3D picture drawn smaller and stretched, the HUD not.
TEST_F(RenderSmoke, AtHalfRenderScaleTheSceneIsStretchedAndTheHudStaysSharp) {
    Add("Red", "BevelledCube", "", {0.f, 0.5f, 0.f}, {0.9f, 0.1f, 0.1f, 1.f});
    engine.CreateObject("Hud").AddComponent<HudPainter>();
    GraphicsSettings::SetRenderScale(0.5f);
    Frames(2);
    GraphicsSettings::SetRenderScale(1.f);
    int w = 0, h = 0;
    auto rgb = renderer->ReadPixels(w, h);
    ASSERT_EQ(w, Width);
    Pixel red = At(rgb, {0.f, 0.5f, 0.f});
    EXPECT_GT(red.r, red.g + 40) << "the scene fills the whole window";
    // The HUD's green rectangle ends on its own pixel, unblurred: it spans x 10 to 50.
    Pixel inside = AtScreen(rgb, 49, 20), outside = AtScreen(rgb, 50, 20);
    EXPECT_TRUE(inside.g > 250 && inside.r < 5) << inside.r << "," << inside.g;
    EXPECT_LT(outside.g, 200);
}

// Each cell of a floor field shows what a tile of its own, turned as the cell is, shows: a texture
// with four differing corners, so that a turn ignored or taken the wrong way shows at once; holes
// show what lies under the field.
TEST_F(RenderSmoke, AFloorFieldDrawsEachCellAsItsTurnedTileWouldAndLeavesHolesBare) {
    auto corners = std::make_shared<Texture2D>(2, 2);
    corners->filterMode = FilterMode::Point;
    corners->SetPixel(0, 0, {0.9f, 0.1f, 0.1f, 1.f});
    corners->SetPixel(1, 0, {0.1f, 0.9f, 0.1f, 1.f});
    corners->SetPixel(0, 1, {0.1f, 0.1f, 0.9f, 1.f});
    corners->SetPixel(1, 1, {0.9f, 0.9f, 0.1f, 1.f});
    corners->Apply();
    Material::Create("Test/Corners")->mainTexture = corners;
    camera->GetTransform().SetPosition({0.f, 9.f, -4.f});
    camera->GetTransform().LookAt({0.f, 0.f, 0.f});
    // Three cells by two, a little over the fixture's floor: every turn, and a hole.
    constexpr float Side = 1.8f;
    const glm::vec3 origin{-1.5f * Side, 0.02f, -Side};
    const int laid[2][3] = {{0, 1, 2}, {3, -1, 1}};
    int turns[2][3];
    auto centre = [&](int x, int y) {
        return origin + glm::vec3(static_cast<float>(x) + 0.5f, 0.f, static_cast<float>(y) + 0.5f) * Side;
    };
    int w = 0, h = 0;
    // The picture a tile a cell draws.
    auto tiledPicture = [&] {
        std::vector<SceneObject*> tiles;
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x)
                if (turns[y][x] >= 0) {
                    MeshRenderer& tile = Add("Tile", "Plane", "Test/Corners", centre(x, y), Color::White());
                    tile.castShadows = false;
                    tile.GetTransform().SetLocalScale({Side / 10.f, 1.f, Side / 10.f});
                    tile.GetTransform().SetRotation(
                        Rotation::FromEuler({0.f, 90.f * static_cast<float>(turns[y][x]), 0.f}));
                    tiles.push_back(&tile.Owner());
                }
        Frames(2);
        auto picture = renderer->ReadPixels(w, h);
        for (SceneObject* tile : tiles)
            engine.DestroyNow(*tile);
        return picture;
    };
    Frames(1);
    const size_t bare = renderer->LastFrame().triangles;
    // A small field, one too large to keep its turns in the shader's uniforms (the rest of it bare),
    // a mipmapped texture, and cells none of which is turned.
    struct Case {
        glm::ivec2 size;
        FilterMode filter;
        bool turned = true;
    };
    for (Case c : {Case{{3, 2}, FilterMode::Point}, Case{{100, 100}, FilterMode::Point},
                   Case{{3, 2}, FilterMode::Trilinear}, Case{{3, 2}, FilterMode::Point, false}}) {
        const glm::ivec2 size = c.size;
        SCOPED_TRACE(testing::Message() << size.x << (c.turned ? " turned" : " unturned"));
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x)
                turns[y][x] = c.turned || laid[y][x] < 0 ? laid[y][x] : 0;
        corners->filterMode = c.filter;
        corners->Apply();
        const auto tiled = tiledPicture();
        auto& field = engine.CreateObject("Field").AddComponent<FloorField>();
        field.Reset(origin, Side, size);
        const int material = field.MaterialIndex("Test/Corners");
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x)
                if (turns[y][x] >= 0) field.Set({x, y}, material, turns[y][x]);
        Frames(2);
        const auto fielded = renderer->ReadPixels(w, h);
        EXPECT_EQ(renderer->LastFrame().triangles, bare + 3 * 2)
            << "a row of three cells, and the two beyond the hole";

        auto same = [](Pixel a, Pixel b) {
            return std::abs(a.r - b.r) <= 2 && std::abs(a.g - b.g) <= 2 && std::abs(a.b - b.b) <= 2;
        };
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x)
                for (glm::vec2 quarter :
                     {glm::vec2(-1, -1), glm::vec2(1, -1), glm::vec2(-1, 1), glm::vec2(1, 1)}) {
                    const glm::vec3 at = centre(x, y) + glm::vec3(quarter.x, 0.f, quarter.y) * (Side / 4.f);
                    const Pixel tile = At(tiled, at), drawn = At(fielded, at);
                    EXPECT_TRUE(same(tile, drawn))
                        << x << ", " << y << " at " << quarter.x << ", " << quarter.y << ": " << drawn.r
                        << " " << drawn.g << " " << drawn.b << " instead of " << tile.r << " " << tile.g
                        << " " << tile.b;
                }
        // The turns differ in the picture: each turned cell's first quarter shows another corner than an
        // unturned cell's.
        const glm::vec3 firstQuarter = glm::vec3(-1.f, 0.f, -1.f) * (Side / 4.f);
        const Pixel unturned = At(fielded, centre(0, 0) + firstQuarter);
        for (glm::ivec2 turned : {glm::ivec2(1, 0), glm::ivec2(2, 0), glm::ivec2(0, 1)})
            EXPECT_NE(same(At(fielded, centre(turned.x, turned.y) + firstQuarter), unturned), c.turned)
                << turned.x;
        // Over the whole picture, only a few pixels on the cells' edges may fall to the other side.
        size_t differing = 0;
        for (size_t i = 0; i + 2 < tiled.size(); i += 3)
            differing += std::abs(tiled[i] - fielded[i]) > 2 || std::abs(tiled[i + 1] - fielded[i + 1]) > 2 ||
                         std::abs(tiled[i + 2] - fielded[i + 2]) > 2;
        EXPECT_LT(differing, 40u);
        engine.DestroyNow(field.Owner());
    }
}

// The floor field's programs are set up with the others before the frame's batches: an unlit
// thing drawn first must still be drawn by the unlit program, in its own colour.
TEST_F(RenderSmoke, AnUnlitThingDrawnFirstBesideAFloorFieldKeepsItsColour) {
    engine.Find("Floor")->SetActive(false);
    Material::Create("Test/Marker", {0.9f, 0.1f, 0.1f, 1.f})->unlit = true;
    Add("Marker", "Cube", "Test/Marker", {0.f, 0.5f, 0.f}, Color::White()).castShadows = false;
    auto& field = engine.CreateObject("Field").AddComponent<FloorField>();
    field.Reset({-3.f, 0.f, -3.f}, 2.f, {3, 3});
    field.Set({0, 0}, field.MaterialIndex("Test/Floor"), 0);
    Frames(2);
    int w = 0, h = 0;
    const Pixel p = At(renderer->ReadPixels(w, h), {0.f, 0.5f, -0.5f});
    EXPECT_NEAR(p.r, 230, 3);
    EXPECT_NEAR(p.g, 26, 3);
    EXPECT_NEAR(p.b, 26, 3);
}

} // namespace
