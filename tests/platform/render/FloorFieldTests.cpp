/*
 * Checks how a floor field merges its cells into rectangles and when its version moves on. The
 * first test lays out small letter maps, then counts the rectangles over each cell and looks at
 * the cells along each side. The second makes one change at a time and compares the version with
 * the last one seen, so its steps depend on the cells the earlier ones left.
 */
#include "TestWorld.h"
#include "platform/render/FloorField.h"
#include "platform/scene/SceneObject.h"

#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace Orvane::Platform;
using FloorFieldTest = Orvane::Testing::EngineTest;

// A field drawn from rows of letters: '.' a hole, any other letter a material.
FloorField& FieldOf(FloorField& field, const std::vector<std::string>& rows) {
    // The width comes from the first row, so there must be at least one row and none shorter than
    // it. The first string is y = 0.
    field.Reset({0.f, 0.f, 0.f}, 1.f, {static_cast<int>(rows[0].size()), static_cast<int>(rows.size())});
    for (int y = 0; y < static_cast<int>(rows.size()); ++y)
        for (int x = 0; x < static_cast<int>(rows[0].size()); ++x)
            if (char c = rows[static_cast<size_t>(y)][static_cast<size_t>(x)]; c != '.')
                field.Set({x, y}, field.MaterialIndex(std::string(1, c)), 0);
    return field;
}

TEST_F(FloorFieldTest, RectanglesCoverEachFloorCellOnceWithItsMaterialAndOverlapOnlyTheirOwn) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        // An upper bound, not an exact count: the map with a hole can be cut into the full rows
        // above and below, the cell left of the hole and the two right of it, which makes 4.
        size_t mostRects;
    } cases[] = {
        {"whole", {"aaaa", "aaaa", "aaaa"}, 1},
        {"a hole inside", {"aaaa", "a.aa", "aaaa"}, 4},
        {"two halves", {"aabb", "aabb"}, 2},
        {"a notch", {"aaaaaa", "aaaaaa", "aa...."}, 2},
        {"checks", {"ab", "ba"}, 4},
        {"nothing", {"...", "..."}, 0},
    };
    auto& field = engine.CreateObject("Field").AddComponent<FloorField>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FieldOf(field, c.rows);
        const auto& rects = field.Rects();
        EXPECT_LE(rects.size(), c.mostRects);
        std::vector<int> covered(field.Cells().size(), 0);
        for (const FloorField::Rect& r : rects)
            for (int y = r.from.y; y < r.from.y + r.size.y; ++y)
                for (int x = r.from.x; x < r.from.x + r.size.x; ++x) {
                    ++covered[static_cast<size_t>(y * field.Size().x + x)];
                    EXPECT_EQ(field.At({x, y}).material, r.material) << x << ", " << y;
                }
        for (size_t i = 0; i < covered.size(); ++i)
            EXPECT_EQ(covered[i], field.Cells()[i].material == FloorField::None ? 0 : 1) << i;
        // As drawn, a side reaches past its cells only into floor of the same material.
        for (const FloorField::Rect& r : rects) {
            const glm::ivec2 to = r.from + r.size;
            // Every cell from `start` on along `step`, as many as the side is long.
            auto same = [&](glm::ivec2 start, glm::ivec2 step, int count) {
                for (int i = 0; i < count; ++i)
                    if (field.At(start + step * i).material != r.material) return false;
                return true;
            };
            // A rectangle at the left edge asks for cells at x = -1, so At must accept cells
            // outside the field. In the notch map, a 2 by 1 rectangle at {0, 2} reaches up, as {0,
            // 1} and {1, 1} are both 'a', but a 6 by 2 one above it does not reach down, as {2, 2}
            // is a hole.
            EXPECT_EQ(r.lo.x < static_cast<float>(r.from.x),
                      same({r.from.x - 1, r.from.y}, {0, 1}, r.size.y));
            EXPECT_EQ(r.hi.x > static_cast<float>(to.x), same({to.x, r.from.y}, {0, 1}, r.size.y));
            EXPECT_EQ(r.lo.y < static_cast<float>(r.from.y),
                      same({r.from.x, r.from.y - 1}, {1, 0}, r.size.x));
            EXPECT_EQ(r.hi.y > static_cast<float>(to.y), same({r.from.x, to.y}, {1, 0}, r.size.x));
        }
    }
}

TEST_F(FloorFieldTest, EveryChangeMakesANewVersionAndOutOfFieldCellsAreIgnored) {
    auto& a = engine.CreateObject("A").AddComponent<FloorField>();
    auto& b = engine.CreateObject("B").AddComponent<FloorField>();
    a.Reset({0.f, 0.f, 0.f}, 1.f, {3, 3});
    b.Reset({0.f, 0.f, 0.f}, 1.f, {3, 3});
    EXPECT_NE(a.Version(), b.Version()) << "a cache keyed by the version tells the fields apart";
    const int rock = a.MaterialIndex("Rock");
    EXPECT_EQ(a.MaterialIndex("Rock"), rock);

    uint64_t seen = a.Version();
    // Compares with the version at the previous call and remembers the new one, so a second call
    // with no change between gives false.
    auto changed = [&] { return std::exchange(seen, a.Version()) != a.Version(); };
    a.Set({1, 1}, rock, 5);
    EXPECT_TRUE(changed());
    EXPECT_EQ(a.At({1, 1}).turn, 1);
    EXPECT_EQ(a.Rects().size(), 1u);
    EXPECT_TRUE(a.Turned(rock));
    a.Set({1, 1}, rock, 4);
    EXPECT_FALSE(a.Turned(rock)) << "a whole turn lies as drawn";
    a.Set({1, 1}, rock, 5);
    EXPECT_TRUE(changed());
    // Turns count modulo 4: 5 - 4 and -3 + 4 are both 1, which the cell already holds.
    a.Set({1, 1}, rock, -3);
    EXPECT_FALSE(changed()) << "the same turn";
    a.Set({3, 0}, rock, 0);
    a.Set({0, 0}, rock + 1, 0);
    a.Clear({2, 2});
    EXPECT_FALSE(changed()) << "outside, an unknown material, a bare cell";
    a.Clear({1, 1});
    EXPECT_TRUE(changed());
    EXPECT_TRUE(a.Rects().empty());
    EXPECT_EQ(FloorField::Enabled().size(), 2u);
}

} // namespace
