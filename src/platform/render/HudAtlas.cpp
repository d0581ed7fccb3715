#include "platform/render/HudAtlas.h"

#include <algorithm>
#include <filesystem>
#include <future>
#include <imgui.h>
#include <string>
#include <system_error>

namespace Orvane::Platform {

namespace {
constexpr const char* FontDir = "/usr/share/fonts/truetype/dejavu/";
// Pictures larger than this are drawn from their own texture, so that a few large ones cannot
// fill the room the many small icons share.
constexpr int MostSide = 256;

// Every letter the shipped languages write: Latin with its accents (French, German, Spanish,
// Portuguese), Cyrillic (Russian), and the punctuation between them (no-break spaces, dashes,
// quotes, the ellipsis); ImGui packs only Basic Latin and Latin-1 unless told.
constexpr ImWchar GlyphRanges[] = {
    0x0020, 0x00FF, // Basic Latin, Latin-1
    0x0100, 0x017F, // Latin Extended-A
    0x0400, 0x04FF, // Cyrillic
    0x2000, 0x206F, // General Punctuation
    0x20AC, 0x20AC, // the euro sign
    0x2190, 0x2193, // arrows
    0x2212, 0x2212, // minus
    0,
};

struct Packed {
    std::unique_ptr<ImFontAtlas> atlas;
    ImFont* regular = nullptr;
    ImFont* bold = nullptr;
    int room = -1;
};

ImFont* LoadFont(ImFontAtlas& atlas, const char* file) {
    std::string path = std::string(FontDir) + file;
    if (!std::filesystem::exists(path)) return nullptr;
    ImFontConfig config;
    config.OversampleH = 2;
    return atlas.AddFontFromFileTTF(path.c_str(), HudAtlas::FontPixels, &config, GlyphRanges);
}

Packed Pack() {
    Packed p;
    p.atlas = std::make_unique<ImFontAtlas>();
    p.regular = LoadFont(*p.atlas, "DejaVuSans.ttf");
    p.bold = LoadFont(*p.atlas, "DejaVuSans-Bold.ttf");
    if (!p.regular) p.atlas->AddFontDefault();
    // Wide enough for the room beside the glyphs; only as tall as what is packed.
    p.atlas->TexDesiredWidth = 2048;
    p.atlas->Flags |= ImFontAtlasFlags_NoPowerOfTwoHeight;
    p.room = p.atlas->AddCustomRectRegular(HudAtlas::RoomSide, HudAtlas::RoomSide);
    unsigned char* pixels = nullptr;
    int width = 0, height = 0;
    // The conversion the renderer's upload asks for, done here too.
    p.atlas->GetTexDataAsRGBA32(&pixels, &width, &height);
    if (const ImFontAtlasCustomRect* r = p.atlas->GetCustomRectByIndex(p.room); !r || !r->IsPacked())
        p.room = -1;
    return p;
}

std::future<Packed>& Pending() {
    static std::future<Packed> pending;
    return pending;
}
} // namespace

void HudAtlas::Prepare() {
#ifdef __EMSCRIPTEN__
    // A browser page has no thread to spare: the constructor packs it.
    return;
#endif
    if (Pending().valid()) return;
    try {
        Pending() = std::async(std::launch::async, Pack);
    } catch (const std::system_error&) {
        // No thread to spare (a browser page has none): the constructor packs it.
    }
}

HudAtlas::HudAtlas() {
    Packed p = Pending().valid() ? Pending().get() : Pack();
    atlas = std::move(p.atlas);
    regular = p.regular;
    bold = p.bold;
    room = p.room;
    if (room >= 0) {
        const ImFontAtlasCustomRect* r = atlas->GetCustomRectByIndex(room);
        roomAt = {r->X, r->Y};
        used.assign(static_cast<size_t>((RoomSide / CellSide) * (RoomSide / CellSide)), false);
    }
}

HudAtlas::~HudAtlas() = default;

glm::vec2 HudAtlas::WhiteUv() const {
    return {atlas->TexUvWhitePixel.x, atlas->TexUvWhitePixel.y};
}

bool HudAtlas::Reserve(glm::ivec2 cells, glm::ivec2& at) {
    const int side = RoomSide / CellSide;
    auto free = [&](int x0, int y0) {
        for (int y = y0; y < y0 + cells.y; ++y)
            for (int x = x0; x < x0 + cells.x; ++x)
                if (used[static_cast<size_t>(y * side + x)]) return false;
        return true;
    };
    for (int y = 0; y + cells.y <= side; ++y)
        for (int x = 0; x + cells.x <= side; ++x)
            if (free(x, y)) {
                for (int j = y; j < y + cells.y; ++j)
                    for (int i = x; i < x + cells.x; ++i)
                        used[static_cast<size_t>(j * side + i)] = true;
                at = {x, y};
                return true;
            }
    return false;
}

void HudAtlas::Release(const Entry& e) {
    const int side = RoomSide / CellSide;
    for (int y = e.cell.y; y < e.cell.y + e.cells.y; ++y)
        for (int x = e.cell.x; x < e.cell.x + e.cells.x; ++x)
            used[static_cast<size_t>(y * side + x)] = false;
}

std::optional<HudAtlas::Area> HudAtlas::Place(const std::shared_ptr<Texture2D>& texture,
                                              GLuint atlasTexture) {
    if (!texture || room < 0 || !atlasTexture) return std::nullopt;
    const int w = texture->Width(), h = texture->Height();
    if (w > MostSide || h > MostSide || texture->filterMode != FilterMode::Bilinear ||
        texture->wrapMode != TextureWrapMode::Clamp)
        return std::nullopt;
    auto it = placed.find(texture.get());
    if (it != placed.end()) {
        Entry& e = it->second;
        if (e.source.lock() == texture && e.version == texture->Version()) return e.area;
        // Changed, or another texture now lives at the address of one that has gone.
        Release(e);
        placed.erase(it);
    }
    Entry e;
    e.cells = {(w + 2 + CellSide - 1) / CellSide, (h + 2 + CellSide - 1) / CellSide};
    if (!Reserve(e.cells, e.cell)) return std::nullopt;
    e.source = texture;
    e.version = texture->Version();
    // A border of the picture's own edge texels, so that filtering at its edge reads what clamping
    // its own texture read.
    const int pw = w + 2, ph = h + 2;
    std::vector<uint8_t> padded(static_cast<size_t>(pw * ph) * 4);
    const std::vector<uint8_t>& src = texture->Pixels();
    for (int y = 0; y < ph; ++y) {
        const int sy = std::clamp(y - 1, 0, h - 1);
        for (int x = 0; x < pw; ++x) {
            const int sx = std::clamp(x - 1, 0, w - 1);
            std::copy_n(&src[static_cast<size_t>(sy * w + sx) * 4], 4,
                        &padded[static_cast<size_t>(y * pw + x) * 4]);
        }
    }
    const glm::ivec2 at = roomAt + e.cell * CellSide;
    glBindTexture(GL_TEXTURE_2D, atlasTexture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, at.x, at.y, pw, ph, GL_RGBA, GL_UNSIGNED_BYTE, padded.data());
    // Texture rows run up from v = 0 in both, so the picture keeps its way up.
    const glm::vec2 scale{1.f / static_cast<float>(atlas->TexWidth),
                          1.f / static_cast<float>(atlas->TexHeight)};
    e.area.uvMin = glm::vec2(at + 1) * scale;
    e.area.uvMax = glm::vec2(at + 1 + glm::ivec2(w, h)) * scale;
    return placed.emplace(texture.get(), std::move(e)).first->second.area;
}

void HudAtlas::Collect() {
    for (auto it = placed.begin(); it != placed.end();) {
        if (it->second.source.expired()) {
            Release(it->second);
            it = placed.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace Orvane::Platform
