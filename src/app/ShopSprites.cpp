/*
 * Draws the shop's pictures from code and registers each under a name. Each painter builds
 * outlines as distance functions, negative inside and positive outside, so `min` joins two shapes,
 * `max` keeps their overlap and `abs(d) - w` leaves a ring. It then lays a shadow and the coloured
 * shapes on the texture, later ones covering earlier ones. RegisterShopSprites ties the painters
 * to their colours and sizes; other code finds the results by name alone, as the shop windows do
 * with "Icons/Lock" or "Gun1".
 */
#include "app/ShopSprites.h"

#include "platform/ui/Sprites.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <glm/geometric.hpp>
#include <vector>

namespace Orvane {

using namespace Platform;
using P = SpritePaint;
using glm::vec2;

namespace {
// Side of each square picture in pixels. The coordinates in the painters are written out for 128,
// with y growing upwards, so another size means redrawing them.
constexpr int Size = 128;
const vec2 Mid{64.f, 64.f};

// A pickaxe whose head is of the level's metal; the better ones are bigger and shine.
void Pickaxe(Texture2D& t, Color metal, float scale, bool gem) {
    SpritePaint paint(t);
    // Scales the drawing by mapping the pixel back to the unscaled design. At 0.86, a pixel 43
    // from the centre reads the design 50 from it, so the shape shrinks. Distances come back in
    // design units, hence the `* scale` on each result, which keeps edges equally soft at every
    // size.
    auto s = [scale](vec2 p) { return Mid + (p - Mid) / scale; };
    auto handle = [&](vec2 p) { return P::Segment(s(p), {30.f, 22.f}, {90.f, 94.f}, 7.f) * scale; };
    auto head = [&](vec2 p) {
        vec2 q = s(p);
        // The head is an arc: a band from 65 to 83 around (40, 40), cut by the box below to its
        // upper right part.
        float ring = std::abs(P::Circle(q, {40.f, 40.f}, 74.f)) - 9.f;
        float side = P::Box(q, {88.f, 92.f}, {44.f, 30.f}, 0.f);
        return std::max(ring, side) * scale;
    };
    // One shadow for the joined outline, laid before any shape; a shadow for each part would fall
    // on the parts already painted.
    paint.DropShadow([&](vec2 p) { return std::min(handle(p), head(p)); });
    paint.Shape(handle, {0.55f, 0.36f, 0.2f, 1.f});
    paint.Shape(head, [&](vec2 p) {
        return P::Mix(P::Scaled(metal, 1.35f), P::Scaled(metal, 0.7f), (p.x - 40.f) / 90.f);
    });
    if (gem)
        paint.Shape(
            [&](vec2 p) {
                // Sits on the handle at the inner edge of the head, so it has to be painted after
                // both.
                return P::Circle(s(p), {84.f, 84.f}, 9.f) * scale;
            },
            {1.f, 1.f, 1.f, 0.9f});
}

// A sack that grows with its capacity; the larger ones get straps.
void Sack(Texture2D& t, Color cloth, float scale, bool straps) {
    SpritePaint paint(t);
    // Scales about a point near the bottom instead of the centre, so sacks of all sizes stand on
    // nearly the same line and grow upwards.
    auto s = [scale](vec2 p) { return vec2(64.f, 20.f) + (p - vec2(64.f, 20.f)) / scale; };
    auto body = [&](vec2 p) {
        vec2 q = s(p);
        return std::min(P::Circle(q, {64.f, 52.f}, 36.f), P::Box(q, {64.f, 80.f}, {20.f, 14.f}, 6.f)) * scale;
    };
    auto top = [&](vec2 p) {
        // The open mouth, flaring from the neck up to the rim; taking 2 off the distance swells
        // the polygon and rounds its corners.
        return (P::Polygon(s(p), {{40.f, 112.f}, {88.f, 112.f}, {74.f, 94.f}, {54.f, 94.f}}) - 2.f) * scale;
    };
    paint.DropShadow([&](vec2 p) { return std::min(body(p), top(p)); });
    paint.Shape(body, [&](vec2 p) {
        return P::Mix(P::Scaled(cloth, 1.2f), P::Scaled(cloth, 0.7f), (96.f - p.y) / 90.f);
    });
    paint.Shape(top, P::Scaled(cloth, 1.05f));
    // The tie round the neck, painted last of the three so that it hides the seam between body and
    // mouth.
    paint.Shape(
        [&](vec2 p) {
            return P::Box(s(p), {64.f, 92.f}, {18.f, 5.f}, 4.f) * scale;
        },
        P::Scaled(cloth, 0.5f));
    if (straps)
        paint.Shape(
            [&](vec2 p) {
                return std::min(P::Segment(s(p), {46.f, 84.f}, {44.f, 24.f}, 4.f),
                                P::Segment(s(p), {82.f, 84.f}, {84.f, 24.f}, 4.f)) *
                       scale;
            },
            P::Scaled(cloth, 0.45f));
}

// A cannon on a wheel; `barrels` side by side.
void Cannon(Texture2D& t, Color body, int barrels, float bore) {
    SpritePaint paint(t);
    auto barrel = [&](vec2 p) {
        // Starts far outside everything, so the first barrel always replaces it.
        float d = 1e9f;
        for (int i = 0; i < barrels; ++i) {
            // Spreads the barrels evenly about the middle, 20 apart in height: one gets 0, two get
            // -10 and 10, three get -20, 0 and 20. `bore` is the half-width of a barrel, so two of
            // 8 stay apart while two of 11 run into each other.
            float off = (static_cast<float>(i) - static_cast<float>(barrels - 1) * 0.5f) * 20.f;
            d = std::min(d, P::Segment(p, vec2(34.f, 52.f + off), vec2(104.f, 84.f + off), bore));
        }
        return d;
    };
    auto wheel = [](vec2 p) { return P::Circle(p, {48.f, 38.f}, 24.f); };
    paint.DropShadow([&](vec2 p) { return std::min(barrel(p), wheel(p)); });
    paint.Shape(barrel, [&](vec2 p) {
        return P::Mix(P::Scaled(body, 1.4f), P::Scaled(body, 0.7f), (90.f - p.y) / 60.f);
    });
    paint.Shape(wheel, {0.45f, 0.3f, 0.18f, 1.f});
    paint.Shape(
        [](vec2 p) {
            // A darker ring from 12 to 18 within the wheel's radius of 24; the hub of 6 goes on
            // after it.
            return std::abs(P::Circle(p, {48.f, 38.f}, 15.f)) - 3.f;
        },
        {0.3f, 0.2f, 0.12f, 1.f});
    paint.Shape([](vec2 p) { return P::Circle(p, {48.f, 38.f}, 6.f); }, {0.75f, 0.75f, 0.78f, 1.f});
}

// A character's head: face, helmet or hood, eyes; a beard or a visor where the skin has one.
struct Portrait {
    Color face, helmet, eyes;
    // The order matters, since the skins are filled in by position: a lone `true` is a beard,
    // `false, true` a square head, `false, false, true` a hood.
    bool beard = false, box = false, hood = false;
};

void Head(Texture2D& t, const Portrait& look) {
    SpritePaint paint(t);
    auto face = [&](vec2 p) {
        return look.box ? P::Box(p, {64.f, 58.f}, {36.f, 34.f}, 10.f) : P::Circle(p, {64.f, 58.f}, 38.f);
    };
    paint.DropShadow(face);
    paint.Shape(face, [&](vec2 p) {
        // Runs from light to dark over the round face exactly: y 96 at its top gives 0, y 20 at
        // its bottom gives 1.
        return P::Mix(P::Scaled(look.face, 1.1f), P::Scaled(look.face, 0.8f), (96.f - p.y) / 76.f);
    });
    if (look.hood)
        paint.Shape(
            [](vec2 p) {
                // The hood is a thick ring round the face, kept only from y 50 up, which leaves
                // the face open.
                return std::max(std::abs(P::Circle(p, {64.f, 60.f}, 40.f)) - 8.f, -(p.y - 50.f));
            },
            look.helmet);
    else
        paint.Shape(
            [](vec2 p) {
                // The helmet is a disc kept only from y 74 up, so its straight lower edge is the
                // brim, well above the eyes at 56.
                return std::max(P::Circle(p, {64.f, 66.f}, 42.f), -(p.y - 74.f));
            },
            look.helmet);
    for (float x : {50.f, 78.f})
        paint.Shape(
            [x, &look](vec2 p) {
                return look.box ? P::Box(p, {x, 56.f}, {8.f, 4.f}) : P::Circle(p, {x, 56.f}, 5.f);
            },
            look.eyes);
    if (look.beard)
        paint.Shape(
            [](vec2 p) {
                // Keeps the disc's part below y 44, clear of the eyes, whose lower edge is at 51.
                return std::max(P::Circle(p, {64.f, 40.f}, 30.f), p.y - 44.f);
            },
            {0.62f, 0.36f, 0.18f, 1.f});
}

void Lock(Texture2D& t) {
    SpritePaint paint(t);
    auto body = [](vec2 p) { return P::Box(p, {64.f, 48.f}, {36.f, 30.f}, 8.f); };
    auto shackle = [](vec2 p) {
        // The upper half of a ring of radius 24; its ends come down at x 40 and 88, where the legs
        // carry them on into the body.
        return std::max(std::abs(P::Circle(p, {64.f, 80.f}, 24.f)) - 7.f, -(p.y - 76.f));
    };
    auto legs = [](vec2 p) {
        return std::min(P::Box(p, {40.f, 74.f}, {7.f, 6.f}), P::Box(p, {88.f, 74.f}, {7.f, 6.f}));
    };
    paint.DropShadow([&](vec2 p) { return std::min(body(p), std::min(shackle(p), legs(p))); });
    paint.Shape([&](vec2 p) { return std::min(shackle(p), legs(p)); }, {0.8f, 0.82f, 0.86f, 1.f});
    // Painted after the shackle and legs, so that the body covers the legs' lower ends.
    paint.Shape(body, [](vec2 p) {
        return P::Mix({1.f, 0.85f, 0.3f, 1.f}, {0.8f, 0.55f, 0.1f, 1.f}, (78.f - p.y) / 60.f);
    });
    paint.Shape(
        [](vec2 p) {
            return std::min(P::Circle(p, {64.f, 54.f}, 7.f), P::Box(p, {64.f, 40.f}, {3.f, 10.f}));
        },
        {0.35f, 0.22f, 0.05f, 1.f});
}

// A green arrow pointing up in a light ring: there is a better one to buy.
void LevelUp(Texture2D& t) {
    SpritePaint paint(t);
    auto disc = [](vec2 p) { return P::Circle(p, Mid, 52.f); };
    paint.DropShadow(disc);
    paint.Shape(disc, {0.2f, 0.7f, 0.25f, 1.f});
    paint.Shape([](vec2 p) { return std::abs(P::Circle(p, Mid, 48.f)) - 3.f; }, {0.8f, 1.f, 0.8f, 1.f});
    paint.Shape(
        [](vec2 p) {
            // The shaft reaches y 72, a little into the head that begins at 68, so the two join
            // without a gap.
            return std::min(P::Polygon(p, {{64.f, 104.f}, {96.f, 68.f}, {32.f, 68.f}}) - 2.f,
                            P::Box(p, {64.f, 50.f}, {12.f, 22.f}, 3.f));
        },
        Color::White());
}

// The tutorial's pointer: a fat arrow pointing up at the control below which it stands.
void PointUp(Texture2D& t) {
    SpritePaint paint(t);
    auto arrow = [](vec2 p) {
        return std::min(P::Box(p, {64.f, 40.f}, {18.f, 28.f}, 4.f),
                        P::Polygon(p, {{20.f, 66.f}, {64.f, 114.f}, {108.f, 66.f}}) - 3.f);
    };
    // A dark halo on all sides rather than a drop shadow, so the outline stands out against
    // whatever lies behind it.
    paint.Glow(arrow, {0.f, 0.f, 0.f, 0.5f}, 8.f);
    paint.Shape(arrow, {1.f, 0.85f, 0.2f, 1.f});
}

void Close(Texture2D& t) {
    SpritePaint(t).Shape(
        [](vec2 p) {
            return std::min(P::Segment(p, {36.f, 36.f}, {92.f, 92.f}, 9.f),
                            P::Segment(p, {36.f, 92.f}, {92.f, 36.f}, 9.f));
        },
        Color::White());
}

// The sign that a window holds more past its edge: a white chevron on a dark disc, pointing the way
// the rest lies (down, or up when `up`).
void More(Texture2D& t, bool up) {
    SpritePaint paint(t);
    auto disc = [](vec2 p) { return P::Circle(p, Mid, 54.f); };
    paint.DropShadow(disc);
    paint.Shape(disc, {0.1f, 0.08f, 0.13f, 0.92f});
    // With y growing upwards, the tip lies above the arms for `up` (80 over 52) and below them
    // otherwise (48 under 76).
    const float tip = up ? 80.f : 48.f, arms = up ? 52.f : 76.f;
    paint.Shape(
        [=](vec2 p) {
            return std::min(P::Segment(p, {34.f, arms}, {64.f, tip}, 9.f),
                            P::Segment(p, {94.f, arms}, {64.f, tip}, 9.f));
        },
        Color::White());
}

// `paint` may outlive RegisterShopSprites, so the lambdas given here must hold copies of what they
// use, as those below do; a reference to a loop's variable would dangle.
void Register(const std::string& name, std::function<void(Texture2D&)> paint) {
    Sprites::Register(name, Size, std::move(paint));
}
} // namespace

void RegisterShopSprites() {
    // Wood, stone, iron, gold, crystal, ruby, obsidian: in the order the catalogue sells them.
    const Color metals[] = {{0.7f, 0.5f, 0.3f, 1.f},  {0.6f, 0.58f, 0.56f, 1.f}, {0.78f, 0.8f, 0.86f, 1.f},
                            {1.f, 0.78f, 0.2f, 1.f},  {0.45f, 0.85f, 1.f, 1.f},  {0.95f, 0.25f, 0.3f, 1.f},
                            {0.35f, 0.25f, 0.5f, 1.f}};
    for (int i = 0; i < 7; ++i) {
        Color metal = metals[i];
        // From 0.86 for the first to 1.01 for the seventh; the gem starts with the fifth, where
        // `i` is 4.
        float scale = 0.86f + 0.025f * static_cast<float>(i);
        Register(fmt::format("Pickaxe{}", i + 1),
                 [metal, scale, i](Texture2D& t) { Pickaxe(t, metal, scale, i >= 4); });
    }
    const Color cloths[] = {{0.78f, 0.6f, 0.38f, 1.f}, {0.7f, 0.45f, 0.25f, 1.f}, {0.3f, 0.55f, 0.3f, 1.f},
                            {0.3f, 0.45f, 0.75f, 1.f}, {0.7f, 0.3f, 0.3f, 1.f},   {0.5f, 0.35f, 0.6f, 1.f},
                            {0.85f, 0.65f, 0.2f, 1.f}};
    for (int i = 0; i < 7; ++i) {
        Color cloth = cloths[i];
        // From 0.72 for the first to 1.02 for the seventh; the straps start with the third.
        float scale = 0.72f + 0.05f * static_cast<float>(i);
        Register(fmt::format("Bag{}", i + 1),
                 [cloth, scale, i](Texture2D& t) { Sack(t, cloth, scale, i >= 2); });
    }
    struct Gun {
        Color body;
        int barrels;
        float bore;
    };
    const Gun guns[] = {{{0.45f, 0.45f, 0.5f, 1.f}, 1, 12.f}, {{0.55f, 0.6f, 0.7f, 1.f}, 2, 8.f},
                        {{0.3f, 0.3f, 0.32f, 1.f}, 1, 17.f},  {{0.85f, 0.65f, 0.25f, 1.f}, 3, 6.f},
                        {{0.6f, 0.3f, 0.3f, 1.f}, 2, 11.f},   {{0.3f, 0.6f, 0.5f, 1.f}, 1, 14.f}};
    // Six pictures, as many as the cannon window's limit on cards; raising that limit calls for
    // more entries here.
    for (int i = 0; i < 6; ++i) {
        Gun gun = guns[i];
        Register(fmt::format("Gun{}", i + 1),
                 [gun](Texture2D& t) { Cannon(t, gun.body, gun.barrels, gun.bore); });
    }
    // The skins in the order the miner wears them.
    const Portrait skins[] = {
        {{0.96f, 0.76f, 0.6f, 1.f}, {1.f, 0.8f, 0.1f, 1.f}, {0.1f, 0.08f, 0.08f, 1.f}},
        {{0.94f, 0.7f, 0.56f, 1.f}, {0.78f, 0.2f, 0.16f, 1.f}, {0.1f, 0.08f, 0.08f, 1.f}, true},
        {{0.72f, 0.76f, 0.8f, 1.f}, {0.35f, 0.75f, 0.9f, 1.f}, {0.2f, 0.95f, 1.f, 1.f}, false, true},
        {{0.93f, 0.74f, 0.6f, 1.f}, {0.2f, 0.17f, 0.3f, 1.f}, {0.1f, 0.08f, 0.08f, 1.f}, false, false, true},
        {{0.85f, 0.62f, 0.48f, 1.f}, {0.35f, 0.55f, 0.25f, 1.f}, {0.1f, 0.08f, 0.08f, 1.f}},
        {{0.9f, 0.72f, 0.62f, 1.f}, {0.75f, 0.9f, 1.f, 1.f}, {0.1f, 0.2f, 0.4f, 1.f}, true},
        {{0.95f, 0.8f, 0.35f, 1.f}, {0.75f, 0.2f, 0.2f, 1.f}, {1.f, 0.3f, 0.2f, 1.f}, false, true},
        {{0.93f, 0.74f, 0.6f, 1.f}, {0.7f, 0.1f, 0.12f, 1.f}, {0.1f, 0.08f, 0.08f, 1.f}, false, false, true},
    };
    // Eight looks, matching the skin window's limit of eight cards. The bound is written out, so a
    // new entry in `skins` needs it raised too.
    for (int i = 0; i < 8; ++i) {
        Portrait look = skins[i];
        Register(fmt::format("Skin{}", i + 1), [look](Texture2D& t) { Head(t, look); });
    }
    Register("Icons/Lock", Lock);
    Register("Icons/LevelUp", LevelUp);
    Register("Icons/PointUp", PointUp);
    Register("Icons/Close", Close);
    Register("Icons/MoreBelow", [](Texture2D& t) { More(t, false); });
    Register("Icons/MoreAbove", [](Texture2D& t) { More(t, true); });
}

} // namespace Orvane
