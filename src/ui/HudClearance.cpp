#include "ui/HudClearance.h"

#include "core/Utils.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SafeArea.h"
#include "ui/GameUI.h"
#include "ui/Popup.h"
#include "ui/Tutorial.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace Orvane {

using namespace Platform;

bool HudClearance::Overlap(const Rect& a, const Rect& b) {
    return a.XMin() < b.XMax() && b.XMin() < a.XMax() && a.YMin() < b.YMax() && b.YMin() < a.YMax();
}

namespace {

// The pieces anchored to a point of their parent, reached through the elements that only stretch
// to group them; pop-ups float over the world and are not bands, faded pieces are not shown.
void CollectPieces(Transform& t, std::vector<Rect>& out) {
    for (Transform* child : t.Children()) {
        SceneObject& o = child->Owner();
        if (!o.ActiveInHierarchy() || o.GetComponent<Popup>()) continue;
        if (auto* group = o.GetComponent<CanvasGroup>(); group && group->Alpha() <= 0.f) continue;
        auto* rect = o.GetComponent<RectTransform>();
        if (!rect) continue;
        if (rect->anchorMin == rect->anchorMax)
            out.push_back(rect->ScreenRect());
        else
            CollectPieces(*child, out);
    }
}
} // namespace

void HudClearance::Bands(std::vector<Rect>& bands) {
    bands.clear();
    if (GameUI* ui = GameUI::Instance(); ui && ui->Owner().ActiveInHierarchy())
        for (Transform* child : ui->GetTransform().Children())
            if (child->Owner().GetComponent<SafeArea>()) CollectPieces(*child, bands);
    if (Tutorial* tutorial = Tutorial::Instance())
        if (SceneObject* hint = tutorial->hintPanel.Get(); hint && hint->ActiveInHierarchy())
            if (auto* rect = hint->GetComponent<RectTransform>()) bands.push_back(rect->ScreenRect());
}

glm::vec2 HudClearance::Clearance(const Rect& r, const std::vector<Rect>& bands, const Rect& area) {
    auto clearAt = [&](glm::vec2 shift) {
        const Rect at{r.x + shift.x, r.y + shift.y, r.width, r.height};
        return std::none_of(bands.begin(), bands.end(), [&](const Rect& b) { return Overlap(at, b); });
    };
    if (clearAt({0.f, 0.f})) return {0.f, 0.f};
    // A rectangle clear of the bands sits against one of their edges on each axis (or where it was),
    // so those places are tried, the nearest clear one taken. One that lay on the area stays on it.
    constexpr float Slack = 0.5f; // the pixel grid's rounding
    auto within = [&](float dx, float dy) {
        return r.XMin() + dx >= area.XMin() - Slack && r.XMax() + dx <= area.XMax() + Slack &&
               r.YMin() + dy >= area.YMin() - Slack && r.YMax() + dy <= area.YMax() + Slack;
    };
    const bool inside = within(0.f, 0.f);
    // The moves tried on each axis: none, then against each band's two edges in turn (counted,
    // not listed, as a frame asks for every mark).
    const size_t moves = 1 + 2 * bands.size();
    auto moveX = [&](size_t i) {
        if (i == 0) return 0.f;
        const Rect& b = bands[(i - 1) / 2];
        return (i - 1) % 2 == 0 ? b.XMin() - r.XMax() : b.XMax() - r.XMin();
    };
    auto moveY = [&](size_t i) {
        if (i == 0) return 0.f;
        const Rect& b = bands[(i - 1) / 2];
        return (i - 1) % 2 == 0 ? b.YMin() - r.YMax() : b.YMax() - r.YMin();
    };
    glm::vec2 best(0.f);
    float bestLength = -1.f;
    for (size_t i = 0; i < moves; ++i)
        for (size_t j = 0; j < moves; ++j) {
            const float dx = moveX(i), dy = moveY(j);
            const float length = dx * dx + dy * dy;
            if (bestLength >= 0.f && length >= bestLength) continue;
            if (inside && !within(dx, dy)) continue;
            if (!clearAt({dx, dy})) continue;
            best = {dx, dy};
            bestLength = length;
        }
    return best;
}

void HudClearance::OnStart() {
    rest = GetTransform().LocalPosition();
}

Rect HudClearance::OnScreen() const {
    Camera* camera = Utils::MainCamera();
    if (!camera) return {};
    const glm::vec3 at = GetTransform().Position();
    const glm::vec3 s = camera->WorldToScreenPoint(at), top = camera->WorldToScreenPoint(at + Up);
    const float perUnit = top.y - s.y;
    if (s.z <= 0.f || perUnit <= 0.f) return {};
    return {s.x - halfWidth * perUnit, s.y - below * perUnit, 2.f * halfWidth * perUnit,
            (below + above) * perUnit};
}

void HudClearance::OnAfterUpdate() {
    Camera* camera = Utils::MainCamera();
    if (!camera) return;
    Transform& t = GetTransform();
    Transform* parent = t.Parent();
    const glm::vec3 place = parent ? parent->TransformPoint(rest) : rest;
    const glm::vec3 s = camera->WorldToScreenPoint(place), top = camera->WorldToScreenPoint(place + Up);
    const float perUnit = top.y - s.y;
    glm::vec3 want = place;
    bool clear = true;
    if (s.z > 0.f && perUnit > 1.f) {
        const Rect r{s.x - halfWidth * perUnit, s.y - below * perUnit, 2.f * halfWidth * perUnit,
                     (below + above) * perUnit};
        // A little room around it: moved at the same depth, it is drawn a shade larger or smaller.
        const float room = 0.1f * perUnit;
        const Rect padded{r.x - room, r.y - room, r.width + 2.f * room, r.height + 2.f * room};
        Bands(bands);
        const glm::vec2 shift = Clearance(padded, bands, Screen::SafeArea());
        if (glm::length(shift) > mostAway * perUnit) {
            clear = false;
        } else if (shift != glm::vec2(0.f)) {
            // The same depth, moved on the screen: the mark keeps its size.
            want = camera->ScreenToWorldPoint({s.x + shift.x, s.y + shift.y, s.z});
        }
    }
    if (t.Position() != want) t.SetPosition(want);
    if (SceneObject* part = shown.Get(); part && part->ActiveSelf() != clear) part->SetActive(clear);
}

void from_json(const Json& j, HudClearance& c) {
    Read(j, "halfWidth", c.halfWidth);
    Read(j, "below", c.below);
    Read(j, "above", c.above);
    Read(j, "mostAway", c.mostAway);
    Read(j, "shown", c.shown);
}

} // namespace Orvane
