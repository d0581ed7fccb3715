#pragma once

#include "platform/resources/Json.h"
#include "platform/scene/Component.h"

#include <cstddef>
#include <vector>

namespace Orvane::Platform {

class RectTransform;

// Stacks the active children of its element in hierarchy order, from the top (a column) or from
// the left (a row), and can fit the element's length to them: a list whose hidden entries leave
// no gaps.
template <bool Row> class StackLayout : public Component {
public:
    float padding = 0.f;
    float spacing = 0.f;
    // The element's height (a column) or width (a row) follows what is shown.
    bool fit = false;
    // A row longer than this (when above 0) goes on in further lines under the first, each
    // `spacing` apart, and a fitting element grows by the lines it adds; its first line keeps the
    // height the element has with one.
    float wrapAt = 0.f;
    // A shorter line of a wrapped row stands in the middle of the longest, not at its start.
    bool centreLines = false;

    // Runs every frame after the updates; call it to see a change at once.
    void Arrange();

protected:
    void OnAfterUpdate() override { Arrange(); }

private:
    // The element's height while it holds one line.
    float oneLine = -1.f;
    // Kept between frames, so that arranging allocates nothing once they have grown.
    std::vector<RectTransform*> shown;
    std::vector<size_t> lineStarts;
};

using VerticalLayout = StackLayout<false>;
using HorizontalLayout = StackLayout<true>;

template <bool Row> void from_json(const Json& j, StackLayout<Row>& layout) {
    Read(j, "padding", layout.padding);
    Read(j, "spacing", layout.spacing);
    Read(j, Row ? "fitWidth" : "fitHeight", layout.fit);
}

extern template class StackLayout<false>;
extern template class StackLayout<true>;

} // namespace Orvane::Platform
