#pragma once

#include "platform/base/Math.h"
#include "platform/render/Texture2D.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Orvane::Platform {

// Sprites by resource name, painted by code the first time they are asked for: the game has no
// image files, so every icon is drawn at start-up size and kept.
class Sprites {
public:
    using Painter = std::function<void(Texture2D&)>;

    // `size` pixels square; a second registration of a name replaces the first.
    static void Register(std::string name, int size, Painter painter);
    // The painted sprite, or a texture registered by that name; null for an unknown name.
    static std::shared_ptr<Texture2D> Find(std::string_view name);
    static bool Has(std::string_view name);

    // Painted sprites are kept in `file` from one run to the next, each under a digest of its name,
    // its size and `program` (what paints them: the build's identity), so that a picture is painted
    // again whenever the code that paints it may have changed. The file is read aside (on a thread
    // where there is one) until the first sprite is asked for; a damaged one is ignored, and written
    // anew by SaveKept. An empty `program` keeps nothing.
    static void KeepIn(std::filesystem::path file, std::string program);
    // Writes the file when a sprite was painted since it was read; false when it could not be written
    // (the game plays on: the pictures are painted again next time).
    static bool SaveKept();
};

// Antialiased shapes for painters, in pixels from the bottom left, blended over what is there.
// A shape is a signed distance (negative inside) so that every edge gets one pixel of smoothing.
class SpritePaint {
public:
    using Distance = std::function<float(glm::vec2)>;
    using Shade = std::function<Color(glm::vec2)>;

    explicit SpritePaint(Texture2D& target) : texture(target) {}

    void Shape(const Distance& distance, const Color& color);
    void Shape(const Distance& distance, const Shade& shade);
    // A soft glow fading out over `falloff` pixels beyond the shape.
    void Glow(const Distance& distance, const Color& color, float falloff);
    // A soft shadow just under the shape, so that an icon stands off any background.
    void DropShadow(const Distance& distance);

    // Brighter (k > 1) or darker, clamped to white; alpha kept.
    static Color Scaled(Color c, float k);
    // From a to b by t, clamped to 0..1.
    static Color Mix(Color a, Color b, float t);

    static float Circle(glm::vec2 p, glm::vec2 centre, float radius);
    static float Box(glm::vec2 p, glm::vec2 centre, glm::vec2 half, float rounding = 0.f);
    // A convex or concave polygon, points in order.
    static float Polygon(glm::vec2 p, const std::vector<glm::vec2>& points);
    static float Segment(glm::vec2 p, glm::vec2 a, glm::vec2 b, float radius);

private:
    void Blend(int x, int y, const Color& color, float coverage);
    Texture2D& texture;
};

} // namespace Orvane::Platform
