/*
 * Compares the scroll offset with how far the content overflows the view, and switches the two
 * edge signs to match.
 */
#include "ui/ScrollHint.h"

#include "platform/ui/RectTransform.h"

namespace Orvane {

using namespace Platform;

namespace {
// What the content holds beyond the view, down its length.
float Hidden(const ScrollView& scroll) {
    auto* view = scroll.GetComponent<RectTransform>();
    RectTransform* content = scroll.content.Get();
    if (!view || !content) return 0.f;
    // Negative when the content is shorter than the view, so no lower sign shows at offset 0.
    // Content of 500 in a view of 300 gives 200; at offset 199 only 1 is left, under Least.
    return content->Size().y - view->Size().y;
}

void Show(const Ref<SceneObject>& sign, bool shown) {
    if (SceneObject* o = sign.Get(); o && o->ActiveSelf() != shown) o->SetActive(shown);
}
} // namespace

bool ScrollHint::MoreBelow() const {
    const ScrollView* scroll = view.Get();
    return scroll && Hidden(*scroll) - scroll->Offset().y > Least;
}

bool ScrollHint::MoreAbove() const {
    const ScrollView* scroll = view.Get();
    return scroll && scroll->Offset().y > Least;
}

void ScrollHint::Refresh() {
    Show(below, MoreBelow());
    Show(above, MoreAbove());
}

} // namespace Orvane
