/*
 * Holds a texture's pixels in main memory as four bytes each, row after row from the bottom, and a
 * table of shared textures by name. Writing changes only these bytes; a reader notices new content
 * by comparing Version(), which moves on with Apply().
 */
#include "platform/render/Texture2D.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace Orvane::Platform {

namespace {
// Rounds to nearest, so 0.5 becomes 128; values outside 0..1 are clamped.
uint8_t Byte(float v) {
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f));
}
// Built on first use, so registering during static initialization works.
std::map<std::string, std::shared_ptr<Texture2D>, std::less<>>& Named() {
    static std::map<std::string, std::shared_ptr<Texture2D>, std::less<>> textures;
    return textures;
}
} // namespace

// A size below 1 becomes 1, so there is at least one pixel.
Texture2D::Texture2D(int w, int h, Color fill)
    : width(std::max(1, w)), height(std::max(1, h)), pixels(static_cast<size_t>(width * height) * 4) {
    Fill(fill);
}

void Texture2D::SetPixel(int x, int y, const Color& c) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    uint8_t* p = &pixels[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
    p[0] = Byte(c.r), p[1] = Byte(c.g), p[2] = Byte(c.b), p[3] = Byte(c.a);
}

Color Texture2D::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return Color::Clear();
    const uint8_t* p =
        &pixels[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
    return {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, p[3] / 255.f};
}

void Texture2D::Fill(const Color& c) {
    for (size_t i = 0; i < pixels.size(); i += 4)
        pixels[i] = Byte(c.r), pixels[i + 1] = Byte(c.g), pixels[i + 2] = Byte(c.b),
        pixels[i + 3] = Byte(c.a);
}

bool Texture2D::SetPixels(std::vector<uint8_t> rgba) {
    if (rgba.size() != pixels.size()) return false;
    pixels = std::move(rgba);
    return true;
}

uint64_t Texture2D::Version() const {
    // Filter (0..2) and wrap (0..1) add at most 5, below the step of 8, so no two states collide:
    // version 1, Bilinear, Repeat gives 11.
    return version * 8 + static_cast<uint64_t>(filterMode) * 2 + static_cast<uint64_t>(wrapMode);
}

std::shared_ptr<Texture2D> Texture2D::Find(std::string_view name) {
    auto it = Named().find(name);
    return it == Named().end() ? nullptr : it->second;
}

void Texture2D::Register(std::string name, std::shared_ptr<Texture2D> texture) {
    Named()[std::move(name)] = std::move(texture);
}

} // namespace Orvane::Platform
