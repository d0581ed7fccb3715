#pragma once

#include "platform/base/Math.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Orvane::Platform {

enum class FilterMode { Point, Bilinear, Trilinear };
enum class TextureWrapMode { Clamp, Repeat };

// A writable RGBA texture. Pixel (0, 0) is the bottom left. Writes change the pixels held here;
// Apply() hands them to the graphics card with the next drawn frame.
class Texture2D {
public:
    Texture2D(int width, int height, Color fill = Color::White());

    int Width() const { return width; }
    int Height() const { return height; }
    FilterMode filterMode = FilterMode::Bilinear;
    TextureWrapMode wrapMode = TextureWrapMode::Clamp;

    // Pixels outside the texture are ignored on write and read as clear.
    void SetPixel(int x, int y, const Color& color);
    Color GetPixel(int x, int y) const;
    void Fill(const Color& color);
    // All pixels at once, rows from the bottom, four bytes a pixel; false (and nothing changed)
    // when there are not exactly Width() × Height() of them.
    bool SetPixels(std::vector<uint8_t> rgba);
    // Marks the pixels for upload.
    void Apply() { ++version; }
    // Changes with every Apply (and with the filter or wrap mode), so uploads happen once per change.
    uint64_t Version() const;
    // Rows from the bottom, four bytes a pixel.
    const std::vector<uint8_t>& Pixels() const { return pixels; }

    // Textures by name (sprites, icons), for the UI and materials.
    static std::shared_ptr<Texture2D> Find(std::string_view name);
    static void Register(std::string name, std::shared_ptr<Texture2D> texture);

private:
    int width, height;
    std::vector<uint8_t> pixels;
    uint64_t version = 1;
};

} // namespace Orvane::Platform
