#pragma once

#include "platform/render/Texture2D.h"

#include <epoxy/gl.h>
#include <glm/vec2.hpp>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

struct ImFont;
struct ImFontAtlas;

namespace Orvane::Platform {

// The HUD's one texture: the fonts' glyphs and, beside them, room that small pictures are copied
// into when first drawn. The HUD's quads then share a texture, and everything between two clip
// changes goes out as a single draw, in the order it was asked for.
class HudAtlas {
public:
    // Starts packing the glyphs aside (on a thread where there is one), so that the work overlaps
    // the window's making; the constructor takes what it made.
    static void Prepare();

    HudAtlas();
    ~HudAtlas();
    HudAtlas(const HudAtlas&) = delete;
    HudAtlas& operator=(const HudAtlas&) = delete;

    // For ImGui's context, which draws the glyphs from it.
    ImFontAtlas* Fonts() const { return atlas.get(); }
    // Null when DejaVu Sans is not installed (ImGui's own font is used then).
    ImFont* Regular() const { return regular; }
    ImFont* Bold() const { return bold ? bold : regular; }

    // Where a texture's picture lies in the atlas's texture `atlasTexture`, copied there (again
    // after it changed) when it was not; nothing for a texture that cannot go in (too large, tiled,
    // sharp-edged or mipmapped) or when the room is full, which is then drawn from its own.
    struct Area {
        glm::vec2 uvMin{0.f}, uvMax{1.f};
    };
    std::optional<Area> Place(const std::shared_ptr<Texture2D>& texture, GLuint atlasTexture);
    // An opaque white texel, for untextured shapes.
    glm::vec2 WhiteUv() const;
    // Gives back the room of textures that have gone.
    void Collect();

    // The glyphs' size as packed: large enough that HUD numbers stay crisp when scaled up.
    static constexpr float FontPixels = 28.f;
    // The room's side in pixels, and its cells' (a picture and its one-texel border take whole cells).
    static constexpr int RoomSide = 1040, CellSide = 130;

private:
    struct Entry {
        std::weak_ptr<Texture2D> source;
        uint64_t version = 0;
        glm::ivec2 cell{0}, cells{0};
        Area area;
    };
    bool Reserve(glm::ivec2 cells, glm::ivec2& at);
    void Release(const Entry& e);

    std::unique_ptr<ImFontAtlas> atlas;
    ImFont* regular = nullptr;
    ImFont* bold = nullptr;
    int room = -1;
    glm::ivec2 roomAt{0};
    std::vector<bool> used;
    std::unordered_map<const Texture2D*, Entry> placed;
};

} // namespace Orvane::Platform
