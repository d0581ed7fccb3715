#pragma once

#include "platform/engine/Engine.h"

#include <cstdint>
#include <glm/vec2.hpp>
#include <memory>
#include <string>
#include <vector>

namespace Orvane::Platform {

class Overlay;
class Window;
struct Color;

// Draws the scene each frame through the main camera: shadows from the scene's light, the mesh
// renderers and particles instanced by mesh and material, transparent things, outlines, the UI
// canvases, then the immediate-mode overlay (the components' OnOverlay) on top. Windowed runs only.
// GraphicsSettings says how much of it a frame affords: shadow map size and filter, outlines, and
// the scale the 3D picture is drawn at (the HUD always at the window's full size).
class Renderer final : public EngineSystem {
public:
    struct Stats {
        int drawCalls = 0;
        size_t instances = 0;
        // Drawn in the picture and in the light's shadow map.
        size_t triangles = 0;
        size_t shadowTriangles = 0;
        // Whether this frame drew the still casters' cached shadow map again.
        bool stillShadowsDrawn = false;
        // The HUD's and the developer windows' share of the draw calls and triangles.
        int hudDrawCalls = 0;
        size_t hudTriangles = 0;
        // Fragments the shaders ran for in the last frame the driver has counted (a frame or two
        // back); -1 where it cannot count them (WebGL).
        int64_t fragments = -1;
    };

    // Throws std::runtime_error when the window's context cannot run the shaders.
    Renderer(Engine& engine, Window& window);
    ~Renderer() override;

    void OnRenderPhase() override;
    // Shows the frame drawn last if the window has not shown it yet. A frame is shown during the
    // next one's drawing, so that the two overlap; a loop that waits between frames calls this first.
    void ShowLastFrame();

    // Written at the end of the next drawn frame.
    void RequestScreenshot(std::string path);
    // Keeps a copy of each shown frame, so that the two below can read it after the window has
    // shown it. Off by default: a software renderer pays for the copy as for a second HUD.
    void KeepFrames(bool on) { keepFrames = on; }
    // The last kept frame as a PNG; false with an error line when it cannot be written.
    bool SaveScreenshot(const std::string& path);
    // The last kept frame, RGB, rows from the top; empty when none was kept.
    std::vector<uint8_t> ReadPixels(int& width, int& height);

    // On by default: the casters that keep still are drawn into a larger shadow map of their own
    // only when they or the light change, and each frame starts from a copy of it.
    void SetShadowCache(bool on) { shadowCache = on; }
    // On by default: a blended flat cover (the fog) is drawn only where its texture shows.
    void SetTrimmedFlats(bool on);

    Overlay& GetOverlay();
    const Stats& LastFrame() const { return stats; }

private:
    struct Gl;
    void DrawScene();
    // Shows the last frame, then clears the picture the 3D scene is drawn into.
    void BeginPicture(const Color& background);
    // The smaller 3D picture stretched over the window.
    void Stretch();
    void DrawOutlines();
    void FlushScreenshots();
    std::vector<uint8_t> Read(unsigned buffer, glm::ivec2 size, int& width, int& height);
    static bool WritePng(const std::string& path, const std::vector<uint8_t>& pixels, int width, int height);

    Engine& engine;
    Window& window;
    std::unique_ptr<Gl> gl;
    std::vector<std::string> pendingScreenshots;
    Stats stats;
    bool shadowCache = true;
    // When the level drawn last was loaded (the engine's clock), to tell a level's first frame.
    double drawnLevelLoad = -1.0;
    bool keepFrames = false;
    // A frame has been drawn that the window has not shown yet.
    bool showPending = false;
};

} // namespace Orvane::Platform
