/*
 * Keeps painters by name and turns them into textures on first request, then hands out the same
 * texture. The drawing half evaluates a signed distance at each pixel's centre, converts it to
 * coverage or glow strength, and blends the colour into the texture, so later shapes cover earlier
 * ones.
 */
#include "platform/ui/Sprites.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <map>

namespace Orvane::Platform {

namespace {
struct Entry {
    int size = 0;
    Sprites::Painter painter;
    std::shared_ptr<Texture2D> painted;
};
// The transparent comparator lets Find and Has look up a string_view without building a string.
std::map<std::string, Entry, std::less<>>& Registry() {
    static std::map<std::string, Entry, std::less<>> sprites;
    return sprites;
}
} // namespace

void Sprites::Register(std::string name, int size, Painter painter) {
    // The null texture makes the next Find paint again; whoever holds the earlier texture keeps it
    // alive through its shared_ptr.
    Registry()[std::move(name)] = {size, std::move(painter), nullptr};
}

std::shared_ptr<Texture2D> Sprites::Find(std::string_view name) {
    auto it = Registry().find(name);
    if (it == Registry().end()) return Texture2D::Find(name);
    Entry& e = it->second;
    if (!e.painted) {
        e.painted = std::make_shared<Texture2D>(e.size, e.size, Color::Clear());
        if (e.painter) e.painter(*e.painted);
        e.painted->Apply();
    }
    return e.painted;
}

bool Sprites::Has(std::string_view name) {
    return Registry().contains(name) || Texture2D::Find(name);
}

void SpritePaint::Blend(int x, int y, const Color& c, float coverage) {
    float a = c.a * std::clamp(coverage, 0.f, 1.f);
    if (a <= 0.f) return;
    Color d = texture.GetPixel(x, y);
    // Straight alpha, source over.
    float out = a + d.a * (1.f - a);
    // Each colour is weighted by its alpha and divided by the result's: white at 0.5 over opaque
    // black gives (1 * 0.5 + 0) / 1 = 0.5.
    auto mix = [&](float s, float t) { return out > 0.f ? (s * a + t * d.a * (1.f - a)) / out : 0.f; };
    texture.SetPixel(x, y, {mix(c.r, d.r), mix(c.g, d.g), mix(c.b, d.b), out});
}

void SpritePaint::Shape(const Distance& distance, const Color& color) {
    Shape(distance, [&color](glm::vec2) { return color; });
}

void SpritePaint::Shape(const Distance& distance, const Shade& shade) {
    for (int y = 0; y < texture.Height(); ++y)
        for (int x = 0; x < texture.Width(); ++x) {
            glm::vec2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
            // A pixel centred on the edge is half covered; half a pixel further in it is full,
            // half a pixel further out it is empty.
            float coverage = 0.5f - distance(p);
            if (coverage > 0.f) Blend(x, y, shade(p), coverage);
        }
}

void SpritePaint::DropShadow(const Distance& distance) {
    // Sampling 4 pixels higher moves the shadow 4 pixels down, as y grows upwards.
    Glow([&](glm::vec2 p) { return distance(p + glm::vec2(0.f, 4.f)); }, {0.f, 0.f, 0.f, 0.35f}, 6.f);
}

Color SpritePaint::Scaled(Color c, float k) {
    return {std::min(1.f, c.r * k), std::min(1.f, c.g * k), std::min(1.f, c.b * k), c.a};
}

Color SpritePaint::Mix(Color a, Color b, float t) {
    t = std::clamp(t, 0.f, 1.f);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

void SpritePaint::Glow(const Distance& distance, const Color& color, float falloff) {
    for (int y = 0; y < texture.Height(); ++y)
        for (int x = 0; x < texture.Width(); ++x) {
            float d = distance({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
            // Full strength inside the shape, then a squared fade: with a falloff of 6, a distance
            // of 3 gives 0.5 * 0.5 = 0.25. The falloff divides, so it must be above zero.
            float t = 1.f - std::clamp(d / falloff, 0.f, 1.f);
            if (t > 0.f) Blend(x, y, color, t * t);
        }
}

float SpritePaint::Circle(glm::vec2 p, glm::vec2 centre, float radius) {
    return glm::length(p - centre) - radius;
}

float SpritePaint::Box(glm::vec2 p, glm::vec2 centre, glm::vec2 half, float rounding) {
    // The box is shrunk by the rounding here and grown back by subtracting it at the end, which
    // rounds the corners.
    glm::vec2 q = glm::abs(p - centre) - half + glm::vec2(rounding);
    return glm::length(glm::max(q, glm::vec2(0.f))) + std::min(std::max(q.x, q.y), 0.f) - rounding;
}

float SpritePaint::Segment(glm::vec2 p, glm::vec2 a, glm::vec2 b, float radius) {
    glm::vec2 pa = p - a, ba = b - a;
    // Clamping to the two ends gives round caps. The ends must differ, or this divides by zero.
    float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.f, 1.f);
    return glm::length(pa - ba * h) - radius;
}

float SpritePaint::Polygon(glm::vec2 p, const std::vector<glm::vec2>& v) {
    // Needs at least one point. Distances stay squared until the final root.
    float d = glm::dot(p - v[0], p - v[0]);
    float sign = 1.f;
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        glm::vec2 e = v[j] - v[i], w = p - v[i];
        glm::vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.f, 1.f);
        d = std::min(d, glm::dot(b, b));
        // Counts the edges a horizontal ray from p crosses; each crossing flips the sign, so an
        // odd count means inside. Testing y with >= at one end and < at the other counts a shared
        // corner once.
        bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) sign = -sign;
    }
    return sign * std::sqrt(d);
}

} // namespace Orvane::Platform
