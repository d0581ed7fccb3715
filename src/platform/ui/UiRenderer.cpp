/*
 * Paints canvases by walking their transforms from the root down, each element before its
 * children. Draw picks and orders the root canvases and starts DrawBranch on each with a Pass,
 * which turns an element's rectangle into screen pixels. On the way down DrawBranch carries the
 * opacity and the text scale gathered so far, and hands images to DrawImage and labels to
 * DrawText. Labels that come out too small or do not fit are noted in one shared list, which Draw
 * empties at its start and Crowded exposes.
 */
#include "platform/ui/UiRenderer.h"

#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Draw2D.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SafeArea.h"
#include "platform/ui/Sprites.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <glm/geometric.hpp>

namespace Orvane::Platform {

namespace {
std::vector<std::string>& CrowdedTexts() {
    static std::vector<std::string> texts;
    return texts;
}

// Below this the eye sees nothing; skipping it saves the draw list.
constexpr float Invisible = 1.f / 255.f;

// One is made for each root canvas and handed unchanged down its whole tree.
struct Pass {
    // Null for screen canvases: their transforms already hold screen pixels.
    const Camera* camera = nullptr;

    // The element's rectangle on the screen; false when it lies behind the camera.
    bool ScreenRect(const RectTransform& rect, Rect& out) const {
        if (!camera) {
            out = rect.ScreenRect();
            return true;
        }
        Rect local = rect.LocalRect();
        const Transform& t = rect.GetTransform();
        // Starting inside out lets the first corner set both bounds. The result is the upright box
        // around the four projected corners, so a panel seen at an angle gets a rectangle larger
        // than its outline.
        glm::vec2 lo(INFINITY), hi(-INFINITY);
        for (glm::vec2 c : {glm::vec2(local.XMin(), local.YMin()), glm::vec2(local.XMax(), local.YMin()),
                            glm::vec2(local.XMin(), local.YMax()), glm::vec2(local.XMax(), local.YMax())}) {
            glm::vec3 s = camera->WorldToScreenPoint(t.TransformPoint({c, 0.f}));
            // A point behind the camera has no usable place on the screen, so a single such corner
            // gives up the whole rectangle.
            if (s.z <= 0.f) return false;
            lo = glm::min(lo, glm::vec2(s));
            hi = glm::max(hi, glm::vec2(s));
        }
        out = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
        return true;
    }
};

Draw2D::Fill FillOf(Image::FillMethod method) {
    switch (method) {
    case Image::FillMethod::Horizontal:
        return Draw2D::Fill::Horizontal;
    case Image::FillMethod::Vertical:
        return Draw2D::Fill::Vertical;
    default:
        return Draw2D::Fill::Radial360;
    }
}

// An unknown sprite name is treated like an empty one: the image becomes a plain rectangle in its
// colour.
void DrawImage(const Image& image, const Rect& r, float scale, float alpha) {
    Color c = image.color;
    c.a *= alpha;
    if (c.a < Invisible || r.width <= 0.f || r.height <= 0.f) return;
    float fill = image.type == Image::Type::Filled ? image.FillAmount() : 1.f;
    if (fill <= 0.f) return;
    // Corners cannot be rounder than half the shorter side: a radius of 16 at scale 2 asks for 32
    // pixels, but a 100 by 40 rectangle gets 20.
    float rounding = std::min(image.cornerRadius * scale, std::min(r.width, r.height) * 0.5f);
    std::shared_ptr<Texture2D> texture = image.sprite.empty() ? nullptr : Sprites::Find(image.sprite);
    // The plain rectangle serves only a full image; a partly filled one goes to Draw2D::Image even
    // without a texture, as that call takes the fill.
    if (!texture && fill >= 1.f) {
        Draw2D::FilledRect(r, c, rounding);
        return;
    }
    Draw2D::Image(texture, r, c, {0.f, 0.f}, {1.f, 1.f}, fill, FillOf(image.fillMethod), rounding);
}

// `textScale` is the part of the player's text size that the layout around the text has not
// already given it by growing. Panels in the world do not grow: their texts may shrink further.
void DrawText(const Text& text, const Rect& r, float scale, float textScale, float alpha, bool inWorld) {
    // The size before and after the player's share: font size 32 at scale 0.5 is laid out for 16
    // pixels, and a text scale of 1.5 asks for 24.
    const float laidOut = text.fontSize * scale;
    const float wanted = laidOut * textScale;
    float size = wanted;
    if (size < 1.f || text.text.empty()) return;
    // Pieces hold views into these strings, so the runs must live, unchanged, until the last line
    // is drawn.
    std::vector<Text::Run> runs =
        text.richText ? text.Runs() : std::vector<Text::Run>{{text.text, text.color}};
    std::vector<UiRenderer::Piece> pieces;
    for (const auto& run : runs)
        pieces.push_back({run.text, run.color, 0.f, run.struck});
    // A single line may be as tall as the size it was laid out for, even in a lower box. Widths
    // are measured with the same last argument that Draw2D::Text gets below, so that fitting and
    // drawing agree.
    auto fitted =
        UiRenderer::Fit(pieces, r, size, std::max(laidOut, r.height),
                        [](std::string_view s, float at) { return Draw2D::TextSize(s, at, true).x; });
    size = fitted.size;
    // Fit shrinks in steps of 0.92. On the screen, 24 pixels wanted puts the limit at 21.6: one
    // step, 22.08, passes, and a second, about 20.3, is noted.
    if (!fitted.fits || size < (inWorld ? laidOut * UiRenderer::Cramped : wanted * UiRenderer::Kept))
        CrowdedTexts().push_back(text.Owner().Name() + ": " + text.text);
    const auto& lines = fitted.lines;
    // The block of lines is centred on the rectangle's height, and y is each line's lower edge:
    // two lines of 20 around a centre of 100 start from 120 and stand at 100 and 80.
    float top = r.Center().y + size * static_cast<float>(lines.size()) * 0.5f;
    for (size_t i = 0; i < lines.size(); ++i) {
        float width = 0.f;
        for (const auto& p : lines[i])
            width += p.width;
        float x = r.x;
        if (text.alignment == Text::Alignment::Center) x = r.Center().x - width * 0.5f;
        if (text.alignment == Text::Alignment::Right) x = r.XMax() - width;
        float y = top - size * static_cast<float>(i + 1);
        for (const auto& p : lines[i]) {
            float a = p.color.a * alpha;
            if (a >= Invisible) {
                Draw2D::Text(p.text, {x, y}, size, {p.color.r, p.color.g, p.color.b, a}, true);
                // Through the middle of the letters, as thick as a stroke of them.
                if (p.struck)
                    Draw2D::FilledRect(
                        {x - size * 0.05f, y + size * 0.42f, p.width + size * 0.1f, size * 0.1f},
                        {p.color.r, p.color.g, p.color.b, a}, 0.f);
            }
            // Moves on past an invisible piece too, so that the pieces after it keep their places.
            x += p.width;
        }
    }
}

void DrawBranch(const Transform& t, const Pass& pass, float alpha, float textScale) {
    const SceneObject& o = t.Owner();
    if (!o.ActiveSelf()) return;
    // Takes out what the layout below has already grown by: a text scale of 1.5 under a growth of
    // 1.25 leaves 1.2 for the labels.
    if (const SafeArea* safe = o.GetComponent<SafeArea>()) textScale /= safe->Growth();
    for (CanvasGroup* group : o.GetComponents<CanvasGroup>())
        if (group->Enabled()) alpha *= group->Alpha();
    // Opacity is passed down as a product, so the whole branch is left out here, not just this
    // element.
    if (alpha < Invisible) return;
    bool clipped = false;
    if (const RectTransform* rect = o.GetComponent<RectTransform>()) {
        Rect r;
        bool onScreen = pass.ScreenRect(*rect, r);
        Rect local = rect->LocalRect();
        // Screen pixels for one local unit, taken from the heights: 50 units shown 100 pixels tall
        // give 2. A rectangle without height falls back to 1 rather than dividing by zero.
        float scale = local.height > 0.f ? r.height / local.height : 1.f;
        if (onScreen)
            for (const Graphic* g : o.GetComponents<Graphic>()) {
                if (!g->Enabled()) continue;
                if (auto* image = dynamic_cast<const Image*>(g))
                    DrawImage(*image, r, scale, alpha);
                else if (auto* text = dynamic_cast<const Text*>(g))
                    DrawText(*text, r, scale, textScale, alpha, pass.camera != nullptr);
            }
        // The clip is set after the element's own graphics, so it cuts only the children.
        if (const RectMask* mask = o.GetComponent<RectMask>(); mask && mask->Enabled()) {
            // Without a rectangle there is nothing to clip to, so the children are dropped. Under
            // an element with no mask they are still tried, each projected by itself.
            if (!onScreen) return;
            Draw2D::PushClip(r);
            clipped = true;
        }
    }
    for (const Transform* child : t.Children())
        DrawBranch(*child, pass, alpha, textScale);
    // Each clip pushed must be popped before the siblings are drawn, or it would cut them as well.
    if (clipped) Draw2D::PopClip();
}
} // namespace

// A reference to the live list: the next drawn frame empties and refills it, so copy what must
// last longer.
const std::vector<std::string>& UiRenderer::Crowded() {
    return CrowdedTexts();
}

void UiRenderer::Draw(Engine& engine) {
    // Leaving before the list is cleared keeps the last drawn frame's labels readable.
    if (!Draw2D::Available()) return;
    CrowdedTexts().clear();
    std::vector<Canvas*> screen, world;
    // Only root canvases are gathered; one nested in another is reached through its parent's
    // branch and would otherwise be drawn twice.
    for (Canvas* c : Canvas::Active())
        if (&c->Owner().GetEngine() == &engine && c->IsRoot() && c->Owner().ActiveInHierarchy())
            (c->renderMode == Canvas::RenderMode::WorldSpace ? world : screen).push_back(c);
    const Camera* camera = Camera::Main();
    // Without a main camera the world canvases are skipped, while the screen ones below are still
    // drawn.
    if (camera && !world.empty()) {
        // Far panels first, so near ones cover them.
        glm::vec3 eye = camera->GetTransform().Position();
        auto distance = [&](const Canvas* c) { return glm::distance(eye, c->GetTransform().Position()); };
        // Distance runs from the eye to each canvas's own position, not to its nearest edge.
        // Canvases equally far keep the order in which they were gathered.
        std::stable_sort(world.begin(), world.end(),
                         [&](const Canvas* a, const Canvas* b) { return distance(a) > distance(b); });
        for (const Canvas* c : world)
            DrawBranch(c->GetTransform(), Pass{camera}, 1.f, Text::Scale());
    }
    // The highest sorting order is drawn last and so lies on top; equal ones keep their order from
    // frame to frame as long as the active list does.
    std::stable_sort(screen.begin(), screen.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    for (const Canvas* c : screen)
        DrawBranch(c->GetTransform(), Pass{}, 1.f, Text::Scale());
}

} // namespace Orvane::Platform
