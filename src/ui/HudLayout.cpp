#include "ui/HudLayout.h"

#include "platform/scene/SceneObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/StackLayout.h"

#include <algorithm>
#include <array>
#include <glm/geometric.hpp>
#include <optional>

namespace Orvane {

using namespace Platform;

namespace {

using Box = HudLayout::Box;

// Puts `rect` on `box`, keeping its anchor and pivot (its children are laid out from them).
void Place(RectTransform& rect, const Box& box, glm::vec2 room) {
    const glm::vec2 size = rect.Size();
    const glm::vec2 pivot{box.x + rect.pivot.x * size.x, room.y - box.Bottom() + rect.pivot.y * size.y};
    const glm::vec2 at = pivot - rect.anchorMin * room;
    if (glm::distance(rect.AnchoredPosition(), at) > 1e-3f) rect.SetAnchoredPosition(at);
}

void ArrangeItsLayout(RectTransform& rect) {
    if (auto* column = rect.GetComponent<VerticalLayout>()) column->Arrange();
    if (auto* row = rect.GetComponent<HorizontalLayout>()) row->Arrange();
}

} // namespace

void HudLayout::Arrange() {
    auto* own = GetComponent<RectTransform>();
    if (!own) return;
    const glm::vec2 room = own->Size();
    std::vector<Box>& taken = placed;
    taken.clear();
    if (RectTransform* area = stick.Get(); area && area->Owner().ActiveInHierarchy()) {
        // The stick lies under a safe area of its own that does not grow: its rectangle comes over
        // through the screen.
        Rect s = area->ScreenRect(), safe = own->ScreenRect();
        const float k = room.x > 0.f ? safe.width / room.x : 1.f;
        if (k > 0.f)
            taken.push_back({(s.x - safe.x) / k, (safe.YMax() - s.YMax()) / k, s.width / k, s.height / k});
    }
    auto free = [&](const Box& b) {
        if (b.x < -0.5f || b.y < -0.5f || b.x + b.w > room.x + 0.5f || b.Bottom() > room.y + 0.5f)
            return false;
        return std::none_of(taken.begin(), taken.end(), [&](const Box& t) { return t.Meets(b); });
    };
    // Per side: where the next piece goes under the column, and how far the top row reaches in.
    std::array<float, 2> below{Margin, Margin}, across{Margin, Margin};
    for (Piece& piece : pieces) {
        RectTransform* rect = piece.rect.Get();
        if (!rect || !rect->Owner().ActiveSelf()) continue;
        // Faded out of the way (the mining pieces during a battle): no room kept for it.
        if (auto* group = rect->GetComponent<CanvasGroup>(); group && group->Alpha() <= 0.f) continue;
        // A centre band wraps its row rather than run past the corners' margins.
        if (auto* row = rect->GetComponent<HorizontalLayout>(); row && piece.side == Side::Centre)
            row->wrapAt = room.x - 2.f * Margin;
        ArrangeItsLayout(*rect);
        const glm::vec2 size = rect->Size();
        if (piece.side == Side::Centre) {
            // Down from the top centre until nothing placed is in the way.
            Box b{(room.x - size.x) * 0.5f, Margin, size.x, size.y};
            for (bool moved = true; moved && !free(b);) {
                moved = false;
                for (const Box& t : taken)
                    if (t.Meets(b)) {
                        b.y = t.Bottom() + Gap;
                        moved = true;
                    }
            }
            if (!free(b)) b.y = Margin;
            Place(*rect, b, room);
            taken.push_back(b);
            if (RectTransform* next = piece.follower.Get(); next && !next->Owner().ActiveSelf()) {
                // Only while hidden: once shown it rises from where it started.
                Box f{(room.x - next->Size().x) * 0.5f, b.Bottom() + piece.followerGap, next->Size().x,
                      next->Size().y};
                Place(*next, f, room);
            }
            continue;
        }
        const int home = piece.side == Side::Left ? 0 : 1;
        auto xFrom = [&](int side, float inset) { return side == 0 ? inset : room.x - inset - size.x; };
        struct Option {
            int side;
            bool inRow;
        };
        std::optional<Option> chosen;
        Box b{};
        for (Option option :
             {Option{home, false}, Option{1 - home, false}, Option{home, true}, Option{1 - home, true}}) {
            Box at = option.inRow ? Box{xFrom(option.side, across[option.side]), Margin, size.x, size.y}
                                  : Box{xFrom(option.side, Margin), below[option.side], size.x, size.y};
            if (free(at)) {
                chosen = option;
                b = at;
                break;
            }
        }
        if (!chosen) {
            chosen = Option{home, false};
            b = Box{xFrom(home, Margin), below[home], size.x, size.y};
        }
        const int side = chosen->side;
        if (chosen->inRow) {
            across[side] += size.x + Margin;
        } else {
            if (b.y <= Margin) across[side] = std::max(across[side], Margin + size.x + Margin);
            below[side] = b.Bottom() + Gap;
        }
        Place(*rect, b, room);
        taken.push_back(b);
    }
}

} // namespace Orvane
