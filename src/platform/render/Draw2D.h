#pragma once

#include "platform/base/Math.h"
#include "platform/render/Texture2D.h"

#include <functional>
#include <glm/vec2.hpp>
#include <memory>
#include <string_view>

namespace Orvane::Platform {

// 2D drawing over the 3D picture, for the HUD: rectangles, images and text on the drawn frame's
// draw list, behind the developer windows. Positions are pixels from the bottom left, as the
// pointer's are. Outside a drawn frame (headless runs) every call does nothing.
class Draw2D {
public:
    enum class Fill { Horizontal, Vertical, Radial360 };

    // Where a texture's picture is drawn from: a texture of the card and the part of it that holds
    // the picture (a shared atlas holds many).
    struct Source {
        void* texture = nullptr;
        glm::vec2 uvMin{0.f, 0.f}, uvMax{1.f, 1.f};
    };
    // What the renderer lends while a frame is open.
    struct Backend {
        // Null asks for an untextured shape's white texel.
        std::function<Source(const std::shared_ptr<Texture2D>&)> texture;
        void* regularFont = nullptr;
        void* boldFont = nullptr;
        float screenHeight = 0.f;
    };
    static void Bind(const Backend* backend);
    static bool Available();

    static void FilledRect(const Rect& rect, const Color& color, float rounding = 0.f);
    static void RectOutline(const Rect& rect, const Color& color, float thickness = 1.f,
                            float rounding = 0.f);
    static void FilledCircle(glm::vec2 centre, float radius, const Color& color);
    // The texture's part between uvMin and uvMax (texture coordinates, v up) over the rectangle,
    // tinted. A fill amount below 1 shows that part of it: from the left, from the bottom, or
    // clockwise from the top. No texture draws the tint alone.
    static void Image(const std::shared_ptr<Texture2D>& texture, const Rect& rect,
                      const Color& tint = Color::White(), glm::vec2 uvMin = {0.f, 0.f},
                      glm::vec2 uvMax = {1.f, 1.f}, float fillAmount = 1.f, Fill fill = Fill::Horizontal,
                      float rounding = 0.f);
    // UTF-8 text whose box has its bottom-left corner at `position`; `size` is the line height in pixels.
    static void Text(std::string_view text, glm::vec2 position, float size, const Color& color,
                     bool bold = false);
    static glm::vec2 TextSize(std::string_view text, float size, bool bold = false);
    // Drawing is cut to the rectangle until the matching PopClip.
    static void PushClip(const Rect& rect);
    static void PopClip();
};

} // namespace Orvane::Platform
