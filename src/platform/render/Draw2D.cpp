/*
 * Turns calls in bottom-left pixel coordinates into shapes on ImGui's background draw list.
 * Drawing and measuring calls first check that a backend is bound and an ImGui context exists,
 * since the helpers below use both unchecked. Corners then pass through Flip and colours through
 * Packed. Images also ask the backend where their picture lies in its texture, and a partial
 * radial fill is built from triangles by hand.
 */
#include "platform/render/Draw2D.h"

#include <algorithm>
#include <cmath>
#include <imgui.h>
#include <vector>

namespace Orvane::Platform {

namespace {
// Borrowed, not owned: the backend must stay alive until another Bind, and binding null turns
// drawing off.
const Draw2D::Backend* bound = nullptr;

// ImGui clamps each channel to 0..1 before packing it into a byte, so brighter colours saturate.
ImU32 Packed(const Color& c) {
    return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a));
}
// Bottom-left pixels to ImGui's top-left ones.
ImVec2 Flip(glm::vec2 p) {
    // With a screen 720 pixels high, y = 100 from the bottom becomes 620 from the top.
    return {p.x, bound->screenHeight - p.y};
}
ImDrawList* List() {
    return ImGui::GetBackgroundDrawList();
}
ImFont* FontOf(bool bold) {
    // Bold text falls back to the regular font when no bold one is lent, and either falls back to
    // ImGui's current font.
    void* font = bold && bound->boldFont ? bound->boldFont : bound->regularFont;
    return font ? static_cast<ImFont*>(font) : ImGui::GetFont();
}

// Draws the fill as a fan of triangles around the centre. Expects a rectangle with positive sides
// and texture coordinates already mapped into the source texture; Image sees to both.
void RadialFill(ImTextureID texture, const Rect& rect, glm::vec2 uvMin, glm::vec2 uvMax, ImU32 color,
                float fill) {
    glm::vec2 centre = rect.Center(), half{rect.width * 0.5f, rect.height * 0.5f};
    // Angles run clockwise from straight up, hence sine for x. The nearer of the two sides the ray
    // meets sets its length; the 1e9 stands in for a side it runs parallel to, avoiding a division
    // by zero.
    auto onBorder = [&](float angle) {
        glm::vec2 d{std::sin(angle), std::cos(angle)};
        float t = std::min(std::abs(d.x) > 1e-6f ? half.x / std::abs(d.x) : 1e9f,
                           std::abs(d.y) > 1e-6f ? half.y / std::abs(d.y) : 1e9f);
        return centre + d * t;
    };
    // Clockwise from the top: the end angle, and every corner on the way.
    float end = fill * 2.f * Mathf::Pi;
    std::vector<float> angles{0.f};
    for (glm::vec2 corner : {glm::vec2{1, 1}, {1, -1}, {-1, -1}, {-1, 1}}) {
        // The rectangle's own proportions set the corner angles: 45, 135, 225 and 315 degrees for
        // a square. Without a point at each corner passed, a triangle would cut it off. A square
        // filled to 0.5 gets 0, 45, 135 and 180 degrees, so three triangles.
        float a = std::atan2(corner.x * half.x, corner.y * half.y);
        if (a < 0.f) a += 2.f * Mathf::Pi;
        if (a < end) angles.push_back(a);
    }
    angles.push_back(end);
    std::sort(angles.begin(), angles.end());
    auto uvAt = [&](glm::vec2 p) {
        glm::vec2 t{(p.x - rect.x) / rect.width, (p.y - rect.y) / rect.height};
        return ImVec2(uvMin.x + (uvMax.x - uvMin.x) * t.x, uvMin.y + (uvMax.y - uvMin.y) * t.y);
    };
    ImDrawList* list = List();
    list->PushTextureID(texture);
    int triangles = static_cast<int>(angles.size()) - 1;
    // Each PrimVtx writes one vertex and one index, so the reservation must match three of both
    // per triangle. The texture is pushed first so that they land in a draw command using it.
    list->PrimReserve(triangles * 3, triangles * 3);
    for (int i = 0; i < triangles; ++i) {
        glm::vec2 a = onBorder(angles[static_cast<size_t>(i)]),
                  b = onBorder(angles[static_cast<size_t>(i) + 1]);
        for (glm::vec2 p : {centre, a, b})
            list->PrimVtx(Flip(p), uvAt(p), color);
    }
    list->PopTextureID();
}
} // namespace

void Draw2D::Bind(const Backend* backend) {
    bound = backend;
}

bool Draw2D::Available() {
    return bound && ImGui::GetCurrentContext();
}

void Draw2D::FilledRect(const Rect& r, const Color& color, float rounding) {
    if (!Available()) return;
    // ImGui takes the top-left corner first, which is the highest y here.
    List()->AddRectFilled(Flip({r.XMin(), r.YMax()}), Flip({r.XMax(), r.YMin()}), Packed(color), rounding);
}

void Draw2D::RectOutline(const Rect& r, const Color& color, float thickness, float rounding) {
    if (!Available()) return;
    List()->AddRect(Flip({r.XMin(), r.YMax()}), Flip({r.XMax(), r.YMin()}), Packed(color), rounding, 0,
                    thickness);
}

void Draw2D::FilledCircle(glm::vec2 centre, float radius, const Color& color) {
    if (!Available()) return;
    // Zero segments lets ImGui choose the count from the radius.
    List()->AddCircleFilled(Flip(centre), radius, Packed(color), 0);
}

void Draw2D::Image(const std::shared_ptr<Texture2D>& texture, const Rect& rect, const Color& tint,
                   glm::vec2 uvMin, glm::vec2 uvMax, float fillAmount, Fill fill, float rounding) {
    if (!Available() || rect.width <= 0.f || rect.height <= 0.f) return;
    fillAmount = Mathf::Clamp01(fillAmount);
    if (fillAmount <= 0.f) return;
    Source source = bound->texture ? bound->texture(texture) : Source{};
    ImTextureID id = source.texture;
    // The picture's coordinates within the part of the texture that holds it.
    auto within = [&](glm::vec2 uv) { return source.uvMin + (source.uvMax - source.uvMin) * uv; };
    // If the picture spans u 0.25 to 0.5 of an atlas, a requested u of 0.5 becomes 0.375.
    uvMin = within(uvMin);
    uvMax = within(uvMax);
    ImU32 color = Packed(tint);
    // A full radial fill is the whole rectangle, so it takes the ordinary path below.
    if (fill == Fill::Radial360 && fillAmount < 1.f) {
        RadialFill(id, rect, uvMin, uvMax, color, fillAmount);
        return;
    }
    Rect shown = rect;
    glm::vec2 uvHigh = uvMax;
    // Rectangle and texture range shrink together, so the picture is cropped, not squeezed: a
    // quarter fill of a 200 pixel wide image draws 50 pixels with the first quarter of its u
    // range.
    if (fill == Fill::Horizontal) {
        shown.width *= fillAmount;
        uvHigh.x = uvMin.x + (uvMax.x - uvMin.x) * fillAmount;
    } else if (fill == Fill::Vertical) {
        shown.height *= fillAmount;
        uvHigh.y = uvMin.y + (uvMax.y - uvMin.y) * fillAmount;
    }
    // ImGui's top-left corner shows the texture's top: v runs the other way there.
    ImVec2 topLeft = Flip({shown.XMin(), shown.YMax()}), bottomRight = Flip({shown.XMax(), shown.YMin()});
    ImVec2 uvTopLeft(uvMin.x, uvHigh.y), uvBottomRight(uvHigh.x, uvMin.y);
    if (rounding > 0.f)
        List()->AddImageRounded(id, topLeft, bottomRight, uvTopLeft, uvBottomRight, color, rounding);
    else
        List()->AddImage(id, topLeft, bottomRight, uvTopLeft, uvBottomRight, color);
}

void Draw2D::Text(std::string_view text, glm::vec2 position, float size, const Color& color, bool bold) {
    if (!Available() || text.empty()) return;
    // AddText wants the top-left corner, so the box height is added before flipping. Text with
    // several lines therefore grows upwards from the given position.
    glm::vec2 extent = TextSize(text, size, bold);
    List()->AddText(FontOf(bold), size, Flip({position.x, position.y + extent.y}), Packed(color), text.data(),
                    text.data() + text.size());
}

glm::vec2 Draw2D::TextSize(std::string_view text, float size, bool bold) {
    if (!Available()) return {0.f, 0.f};
    // The huge width limit keeps the text from being cut, and a wrap width of 0 turns wrapping
    // off. Passing both ends means the view needs no terminating null.
    ImVec2 s = FontOf(bold)->CalcTextSizeA(size, 1e9f, 0.f, text.data(), text.data() + text.size());
    return {s.x, s.y};
}

void Draw2D::PushClip(const Rect& r) {
    if (!Available()) return;
    // The last argument intersects with the current clip, so a nested clip can only narrow the
    // outer one.
    List()->PushClipRect(Flip({r.XMin(), r.YMax()}), Flip({r.XMax(), r.YMin()}), true);
}

void Draw2D::PopClip() {
    if (!Available()) return;
    List()->PopClipRect();
}

} // namespace Orvane::Platform
