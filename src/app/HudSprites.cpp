/*
 * Paints the HUD's icons in code and registers them by name, so that the templates can ask for a
 * sprite such as "Icons/Gear" as a string. Each painter wraps its texture in a `SpritePaint` and
 * lays shapes from back to front, later ones covering earlier ones. A shape is a function from a
 * pixel to a signed distance, negative inside, with y pointing up. So `min` joins shapes, `max`
 * keeps their overlap, `max` with a negated shape cuts it out, `abs(d) - w` leaves a band 2w wide,
 * and `d - r` swells the outline by r. `RegisterHudSprites` pairs the painters with their names
 * and pixel sizes.
 */
#include "app/HudSprites.h"

#include "platform/ui/Sprites.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <vector>

namespace Orvane {

using namespace Platform;
using P = SpritePaint;
using glm::vec2;

namespace {
// Side of a square icon in pixels. The painters' coordinates are literals on this scale, so a
// change here means redrawing them and moving `Mid`.
constexpr int Icon = 128;
const vec2 Mid{64.f, 64.f};

// Gold, as the coin pickups: a rim, a raised face and a star stamped in it.
void Coin(Texture2D& t) {
    SpritePaint paint(t);
    const Color gold{1.f, 0.8f, 0.18f, 1.f};
    auto disc = [](vec2 p) { return P::Circle(p, Mid, 52.f); };
    paint.DropShadow(disc);
    paint.Shape(disc, P::Scaled(gold, 0.72f));
    // The face sits 2 px above the disc's centre, which makes the rim uneven: 8 px show below it
    // (12 to 20) and 4 px above (112 to 116), as if seen from a little below. The colour's weight
    // goes from 0 at y = 110 to 1 at y = 30, so the light falls from above.
    paint.Shape([](vec2 p) { return P::Circle(p, Mid + vec2(0.f, 2.f), 46.f); },
                [&](vec2 p) { return P::Mix(P::Scaled(gold, 1.15f), gold, (110.f - p.y) / 80.f); });
    // A band from radius 34 to 38, centred on the raised face and not on the disc.
    paint.Shape([](vec2 p) { return std::abs(P::Circle(p, Mid + vec2(0.f, 2.f), 36.f)) - 2.f; },
                P::Scaled(gold, 0.8f));
    std::vector<vec2> star;
    // Ten corners 36° apart, starting straight up, alternate between radius 24 and 10, which gives
    // five points. The first lies at (64, 90).
    for (int i = 0; i < 10; ++i) {
        float a = 3.14159265f / 2.f + 3.14159265f * static_cast<float>(i) / 5.f;
        star.push_back(Mid + vec2(0.f, 2.f) + vec2(std::cos(a), std::sin(a)) * (i % 2 ? 10.f : 24.f));
    }
    paint.Shape([&](vec2 p) { return P::Polygon(p, star); }, P::Scaled(gold, 0.78f));
    paint.Shape(
        [](vec2 p) {
            return P::Segment(p, {38.f, 92.f}, {52.f, 104.f}, 4.f);
        },
        {1.f, 1.f, 0.9f, 0.7f});
}

// Green cut stone, as the emerald pickups: an octagonal table with lit and shaded facets.
void Emerald(Texture2D& t) {
    SpritePaint paint(t);
    const Color green{0.15f, 0.85f, 0.4f, 1.f};
    std::vector<vec2> outline{{40.f, 112.f}, {88.f, 112.f}, {116.f, 80.f}, {64.f, 14.f}, {12.f, 80.f}};
    auto gem = [&](vec2 p) { return P::Polygon(p, outline); };
    paint.DropShadow(gem);
    paint.Shape(gem, P::Scaled(green, 0.6f));
    // The stone is split at y = 80, its widest line: the crown lies above it and the pavilion
    // below.
    std::vector<vec2> crown{{44.f, 106.f}, {84.f, 106.f}, {106.f, 80.f}, {22.f, 80.f}};
    paint.Shape([&](vec2 p) { return P::Polygon(p, crown); }, P::Scaled(green, 1.25f));
    // Only the left half below the widest line is lit. The right half stays in the darker base
    // colour, and that contrast makes the edge down the middle.
    std::vector<vec2> pavilionLit{{22.f, 80.f}, {64.f, 80.f}, {64.f, 24.f}};
    paint.Shape([&](vec2 p) { return P::Polygon(p, pavilionLit); }, green);
    std::vector<vec2> table{{52.f, 100.f}, {76.f, 100.f}, {86.f, 86.f}, {42.f, 86.f}};
    paint.Shape([&](vec2 p) { return P::Polygon(p, table); }, {0.75f, 1.f, 0.85f, 1.f});
}

// A glowing crystal, as the core pickups: a tall diamond with a halo, a hot heart and a glint. Its
// outline alone tells it from the round coin, the cut emerald and the lumpy stone.
void Core(Texture2D& t) {
    SpritePaint paint(t);
    const Color core{1.f, 0.38f, 0.12f, 1.f};
    std::vector<vec2> diamond{{64.f, 120.f}, {100.f, 64.f}, {64.f, 8.f}, {28.f, 64.f}};
    auto gem = [&](vec2 p) { return P::Polygon(p, diamond); };
    // The halo goes first, so that the crystal covers its inner part.
    paint.Glow(gem, {1.f, 0.55f, 0.2f, 0.8f}, 16.f);
    paint.Shape(gem, [&](vec2 p) {
        // Distance from a hot spot at (58, 74), up and left of the middle, as a share of 54 px.
        // The right corner (100, 64) is about 43 px away, so its weight is 0.8.
        float d = glm::length(p - (Mid + vec2(-6.f, 10.f))) / 54.f;
        return P::Mix({1.f, 0.95f, 0.6f, 1.f}, P::Scaled(core, 0.85f), d);
    });
    // The upper right quarter, half transparent, so that the heat gradient still shows through the
    // facet.
    std::vector<vec2> facet{{64.f, 120.f}, {100.f, 64.f}, {64.f, 64.f}};
    paint.Shape([&](vec2 p) { return P::Polygon(p, facet); }, {1.f, 0.85f, 0.5f, 0.45f});
    paint.Shape([](vec2 p) { return P::Circle(p, Mid + vec2(-10.f, 22.f), 6.f); }, {1.f, 1.f, 1.f, 0.85f});
}

// A grey rock, as the stone pickups: a lumpy outline, a lit top and a crack.
void Stone(Texture2D& t) {
    SpritePaint paint(t);
    const Color stone{0.55f, 0.52f, 0.5f, 1.f};
    std::vector<vec2> rock{{20.f, 42.f},  {14.f, 70.f},  {34.f, 100.f}, {66.f, 110.f},
                           {100.f, 96.f}, {116.f, 64.f}, {104.f, 30.f}, {60.f, 18.f}};
    // Taking 4 off the distance swells the rock by 4 px and rounds its corners.
    auto shape = [&](vec2 p) { return P::Polygon(p, rock) - 4.f; };
    paint.DropShadow(shape);
    paint.Shape(shape, [&](vec2 p) {
        return P::Mix(P::Scaled(stone, 1.3f), P::Scaled(stone, 0.7f), (112.f - p.y) / 96.f);
    });
    std::vector<vec2> facet{{34.f, 96.f}, {66.f, 104.f}, {94.f, 92.f}, {64.f, 76.f}};
    paint.Shape([&](vec2 p) { return P::Polygon(p, facet); }, P::Scaled(stone, 1.45f));
    paint.Shape(
        [](vec2 p) {
            // Two strokes that share the point (70, 60), so the crack forks there.
            return std::min(P::Segment(p, {70.f, 60.f}, {86.f, 44.f}, 2.f),
                            P::Segment(p, {70.f, 60.f}, {60.f, 40.f}, 2.f));
        },
        P::Scaled(stone, 0.6f));
}

// The head is painted after the handle and covers it where they cross. The shadow is cast once
// from both joined, so that neither part throws a shadow on the other.
void Pickaxe(Texture2D& t) {
    SpritePaint paint(t);
    auto handle = [](vec2 p) { return P::Segment(p, {26.f, 20.f}, {92.f, 96.f}, 7.f); };
    auto head = [](vec2 p) {
        // An arc of a ring, cut at its ends into points.
        float ring = std::abs(P::Circle(p, {40.f, 40.f}, 74.f)) - 8.f;
        // A box is given by its centre and half its size, so this one spans x 44 to 132 and y 62
        // to 122. Of the whole ring, 66 to 82 px from (40, 40), it keeps just the arc at the upper
        // right.
        float side = P::Box(p, {88.f, 92.f}, {44.f, 30.f}, 0.f);
        return std::max(ring, side);
    };
    paint.DropShadow([&](vec2 p) { return std::min(handle(p), head(p)); });
    paint.Shape(handle, {0.62f, 0.4f, 0.22f, 1.f});
    paint.Shape(
        [](vec2 p) {
            return P::Segment(p, {30.f, 26.f}, {88.f, 92.f}, 2.5f);
        },
        {0.78f, 0.55f, 0.32f, 1.f});
    paint.Shape(head, [](vec2 p) {
        return P::Mix({0.92f, 0.94f, 0.98f, 1.f}, {0.55f, 0.6f, 0.68f, 1.f}, (p.x - 50.f) / 80.f);
    });
}

// A sack tied at the neck.
void Bag(Texture2D& t) {
    SpritePaint paint(t);
    const Color sack{0.78f, 0.55f, 0.3f, 1.f};
    auto body = [](vec2 p) {
        // The round belly joined to a neck that reaches y = 94, where the gathered top begins.
        return std::min(P::Circle(p, {64.f, 50.f}, 40.f), P::Box(p, {64.f, 80.f}, {22.f, 14.f}, 6.f));
    };
    auto top = [](vec2 p) {
        return P::Polygon(p, {{38.f, 118.f}, {90.f, 118.f}, {74.f, 96.f}, {54.f, 96.f}}) - 2.f;
    };
    paint.DropShadow([&](vec2 p) { return std::min(body(p), top(p)); });
    paint.Shape(body, [&](vec2 p) {
        return P::Mix(P::Scaled(sack, 1.15f), P::Scaled(sack, 0.75f), (92.f - p.y) / 80.f);
    });
    paint.Shape(top, P::Scaled(sack, 1.05f));
    // The cord spans y 89 to 99 and is painted last, to hide the seam between the neck and the
    // top.
    paint.Shape([](vec2 p) { return P::Box(p, {64.f, 94.f}, {20.f, 5.f}, 4.f); }, {0.45f, 0.28f, 0.14f, 1.f});
}

void Gear(Texture2D& t) {
    SpritePaint paint(t);
    auto gear = [](vec2 p) {
        vec2 d = p - Mid;
        float a = std::atan2(d.y, d.x);
        // Eight teeth: the radius steps out where the cosine of 8a is high.
        float teeth = std::clamp(std::cos(8.f * a) * 3.f, -1.f, 1.f) * 7.f;
        // The radius swings between 33 and 47. The cosine is tripled before it is clamped, which
        // gives the teeth flat tops and steep sides instead of waves. The second term cuts the
        // axle hole of radius 16.
        return std::max(glm::length(d) - (40.f + teeth), -(glm::length(d) - 16.f));
    };
    paint.DropShadow(gear);
    paint.Shape(gear, {0.95f, 0.95f, 0.97f, 1.f});
}

void Arrow(Texture2D& t) {
    SpritePaint paint(t);
    auto arrow = [](vec2 p) {
        // The shaft ends at x = 78, past the head's base at 72, so the two join without a gap.
        return std::min(P::Box(p, {48.f, 64.f}, {30.f, 12.f}, 4.f),
                        P::Polygon(p, {{72.f, 100.f}, {112.f, 64.f}, {72.f, 28.f}}) - 2.f);
    };
    paint.DropShadow(arrow);
    paint.Shape(arrow, Color::White());
}

// Plain white, so that the image using it chooses the colour: the conversion clock's sweep, for
// one, makes it orange.
void Circle(Texture2D& t) {
    SpritePaint(t).Shape([](vec2 p) { return P::Circle(p, Mid, 62.f); }, Color::White());
}

// A clock's face: a pale dial in a dark rim, a tick at each quarter; the time left is swept over it.
void Clock(Texture2D& t) {
    SpritePaint paint(t);
    auto dial = [](vec2 p) { return P::Circle(p, Mid, 58.f); };
    paint.DropShadow(dial);
    paint.Shape(dial, {0.14f, 0.11f, 0.1f, 1.f});
    // The sweep laid over this face must stay inside the rim. On a 76-unit clock the face has a
    // radius of 50 / 128 × 76, about 29.7 units; the sweep's disc, 62 / 128 of 60 units, has about
    // 29.1.
    paint.Shape([](vec2 p) { return P::Circle(p, Mid, 50.f); }, {0.98f, 0.95f, 0.86f, 1.f});
    paint.Shape(
        [](vec2 p) {
            // The ticks run from 32 to 48 px out, just inside the face's edge at 50. The side ones
            // swap width and height so that they too point at the centre.
            float ticks = std::min(P::Box(p, Mid + vec2(0.f, 40.f), {4.f, 8.f}, 1.f),
                                   P::Box(p, Mid - vec2(0.f, 40.f), {4.f, 8.f}, 1.f));
            ticks = std::min(ticks, std::min(P::Box(p, Mid + vec2(40.f, 0.f), {8.f, 4.f}, 1.f),
                                             P::Box(p, Mid - vec2(40.f, 0.f), {8.f, 4.f}, 1.f)));
            return ticks;
        },
        {0.14f, 0.11f, 0.1f, 1.f});
}

// The band runs from radius 50 to 62, and its outer edge matches `Circle`, which lies behind it in
// a bonus timer.
void Ring(Texture2D& t) {
    SpritePaint(t).Shape([](vec2 p) { return std::abs(P::Circle(p, Mid, 56.f)) - 6.f; }, Color::White());
}

void Magnet(Texture2D& t) {
    SpritePaint paint(t);
    auto u = [](vec2 p) {
        // The lower half of a ring from radius 18 to 42. The legs start at the cut, y = 60, and
        // are as wide as the band (x 22 to 46 and 82 to 106), so a change to one needs the same
        // change to the other.
        float arc = std::max(std::abs(P::Circle(p, {64.f, 60.f}, 30.f)) - 12.f, p.y - 60.f);
        float legs = std::min(P::Box(p, {34.f, 88.f}, {12.f, 28.f}), P::Box(p, {94.f, 88.f}, {12.f, 28.f}));
        return std::min(arc, legs);
    };
    paint.Shape(u, Color::White());
    // The same outline kept only above y = 100, which darkens the last 16 px of each leg as the
    // poles.
    paint.Shape([&](vec2 p) { return std::max(u(p), -(p.y - 100.f)); }, {0.25f, 0.25f, 0.3f, 1.f});
}

void Strength(Texture2D& t) {
    SpritePaint paint(t);
    // A fist's worth of power: a bold upward arrow on a bar.
    paint.Shape(
        [](vec2 p) {
            return std::min(P::Polygon(p, {{64.f, 114.f},
                                           {104.f, 70.f},
                                           {80.f, 70.f},
                                           {80.f, 30.f},
                                           {48.f, 30.f},
                                           {48.f, 70.f},
                                           {24.f, 70.f}}) -
                                2.f,
                            P::Box(p, {64.f, 16.f}, {36.f, 6.f}, 3.f));
        },
        Color::White());
}

void Speed(Texture2D& t) {
    SpritePaint(t).Shape(
        [](vec2 p) {
            // A lightning bolt as one zigzag outline.
            return P::Polygon(p, {{74.f, 118.f},
                                  {28.f, 60.f},
                                  {60.f, 60.f},
                                  {50.f, 10.f},
                                  {100.f, 72.f},
                                  {68.f, 72.f}}) -
                   1.f;
        },
        Color::White());
}

void Dexterity(Texture2D& t) {
    SpritePaint(t).Shape(
        [](vec2 p) {
            float ring = std::abs(P::Circle(p, Mid, 34.f)) - 6.f;
            float cross = std::min(P::Box(p, Mid, {4.f, 52.f}), P::Box(p, Mid, {52.f, 4.f}));
            // The arms reach 52 px out, past the ring, and stop 12 px short of the centre, which
            // leaves a sight's open middle.
            return std::min(ring, std::max(cross, -(P::Circle(p, Mid, 12.f))));
        },
        Color::White());
}

void Shield(Texture2D& t) {
    SpritePaint(t).Shape(
        [](vec2 p) {
            float top = P::Box(p, {64.f, 88.f}, {40.f, 26.f}, 8.f);
            float point = P::Polygon(p, {{24.f, 90.f}, {104.f, 90.f}, {64.f, 12.f}}) - 4.f;
            // The two overlap between y = 62 and 90, so the plate runs into its point without a
            // seam.
            return std::min(top, point);
        },
        Color::White());
}

// A round bomb with its fuse burning.
void Bomb(Texture2D& t) {
    SpritePaint paint(t);
    auto ball = [](vec2 p) { return P::Circle(p, {60.f, 56.f}, 40.f); };
    paint.Shape([](vec2 p) { return P::Segment(p, {84.f, 90.f}, {100.f, 108.f}, 5.f); }, Color::White());
    paint.Shape(ball, Color::White());
    paint.Shape([](vec2 p) { return P::Circle(p, {46.f, 72.f}, 9.f); }, {0.75f, 0.75f, 0.8f, 1.f});
    // Unlike the other glows this one comes last: the spark shines over the fuse's end.
    paint.Glow([](vec2 p) { return P::Circle(p, {104.f, 112.f}, 6.f); }, {1.f, 0.8f, 0.3f, 0.9f}, 10.f);
}

// The cannon's upgrade: a barrel on its wheel, and an arrow going up beside it.
void CannonUpgrade(Texture2D& t) {
    SpritePaint paint(t);
    paint.Shape([](vec2 p) { return P::Segment(p, {30.f, 44.f}, {78.f, 84.f}, 14.f); }, Color::White());
    // The wheel is a band over the barrel's lower end, which shows through its open middle.
    paint.Shape(
        [](vec2 p) {
            return std::abs(P::Circle(p, {44.f, 36.f}, 20.f)) - 5.f;
        },
        {0.85f, 0.62f, 0.2f, 1.f});
    paint.Shape(
        [](vec2 p) {
            float head = P::Polygon(p, {{84.f, 60.f}, {120.f, 60.f}, {102.f, 88.f}}) - 1.f;
            return std::min(head, P::Box(p, {102.f, 44.f}, {7.f, 18.f}));
        },
        {0.35f, 0.95f, 0.45f, 1.f});
}

// The open portal: a glowing ring with a whirl inside.
void PortalIcon(Texture2D& t) {
    SpritePaint paint(t);
    auto ring = [](vec2 p) { return std::abs(P::Circle(p, Mid, 44.f)) - 8.f; };
    paint.Glow(ring, {0.3f, 0.7f, 1.f, 0.7f}, 14.f);
    paint.Shape(ring, {0.55f, 0.85f, 1.f, 1.f});
    // Radius 30 leaves 6 px clear inside the ring, whose inner edge is at 36, so the glow shows
    // between them.
    paint.Shape([](vec2 p) { return P::Circle(p, Mid, 30.f); }, {0.2f, 0.35f, 0.8f, 1.f});
    for (int i = 0; i < 3; ++i) {
        // A third of a turn, in radians, between the three arms.
        float a = 2.0944f * static_cast<float>(i);
        vec2 d{std::cos(a), std::sin(a)};
        paint.Shape(
            [&](vec2 p) {
                // Each arm starts 6 px out and runs mostly sideways, which makes the whirl. The
                // first goes from (70, 64) to (74, 88), ending 26 px from the centre, inside the
                // disc.
                return P::Segment(p, Mid + d * 6.f, Mid + vec2(-d.y, d.x) * 24.f + d * 10.f, 4.f);
            },
            {0.85f, 0.95f, 1.f, 1.f});
    }
}

// The stick: a dark glass disc with a bright rim, and a knob that reads as pressable.
void JoyBackground(Texture2D& t) {
    SpritePaint paint(t);
    // This sprite is registered at 256 px, so it has a centre of its own; `Mid` would fall in a
    // quarter of it.
    vec2 c{128.f, 128.f};
    paint.Shape([&](vec2 p) { return P::Circle(p, c, 124.f); }, {0.05f, 0.05f, 0.08f, 0.35f});
    paint.Shape([&](vec2 p) { return std::abs(P::Circle(p, c, 118.f)) - 4.f; }, {1.f, 1.f, 1.f, 0.7f});
    for (int i = 0; i < 4; ++i) {
        float a = 3.14159265f * 0.5f * static_cast<float>(i);
        vec2 d{std::cos(a), std::sin(a)}, n{-d.y, d.x};
        // An arrowhead pointing outwards, with `n` at right angles to `d`. The first has its tip
        // at (232, 128) and its base corners at (214, 140) and (214, 116), inside the rim's inner
        // edge at 114.
        std::vector<vec2> tip{c + d * 104.f, c + d * 86.f + n * 12.f, c + d * 86.f - n * 12.f};
        // `tip` lives for one turn of the loop and is held by reference, so this function is valid
        // only during the call.
        paint.Shape([&](vec2 p) { return P::Polygon(p, tip); }, {1.f, 1.f, 1.f, 0.55f});
    }
}

void JoyKnob(Texture2D& t) {
    SpritePaint paint(t);
    auto knob = [](vec2 p) { return P::Circle(p, Mid, 56.f); };
    // A black glow serves as a soft shadow on all sides of the knob.
    paint.Glow(knob, {0.f, 0.f, 0.f, 0.3f}, 6.f);
    paint.Shape(knob, [](vec2 p) {
        return P::Mix({1.f, 1.f, 1.f, 0.95f}, {0.78f, 0.8f, 0.86f, 0.95f}, (110.f - p.y) / 100.f);
    });
    paint.Shape([](vec2 p) { return std::abs(P::Circle(p, Mid, 50.f)) - 2.f; }, {1.f, 1.f, 1.f, 0.9f});
}
} // namespace

// `RegisterHudTemplates` calls this before it registers its own templates. Nothing but the
// spelling ties these names to the strings used there, so rename both together.
void RegisterHudSprites() {
    struct Named {
        const char* name;
        // A plain function pointer: a painter can't carry state and must draw from its texture
        // alone.
        void (*paint)(Texture2D&);
        int size;
    };
    static constexpr Named sprites[] = {
        {"Icons/Coins", Coin, Icon},
        {"Icons/Emeralds", Emerald, Icon},
        {"Icons/Core", Core, Icon},
        {"Icons/Stone", Stone, Icon},
        {"Icons/Pickaxe", Pickaxe, Icon},
        {"Icons/Bag", Bag, Icon},
        {"Icons/Gear", Gear, Icon},
        {"Icons/Arrow", Arrow, Icon},
        {"Icons/Circle", Circle, Icon},
        {"Icons/Ring", Ring, Icon},
        {"Icons/Clock", Clock, Icon},
        {"Icons/Magnet", Magnet, Icon},
        {"Icons/Strength", Strength, Icon},
        {"Icons/Speed", Speed, Icon},
        {"Icons/Dexterity", Dexterity, Icon},
        {"Icons/Shield", Shield, Icon},
        {"Icons/Bomb", Bomb, Icon},
        {"Icons/Portal", PortalIcon, Icon},
        {"Icons/CannonUpgrade", CannonUpgrade, Icon},
        {"JoyBackground", JoyBackground, 256},
        {"JoyKnob", JoyKnob, Icon},
    };
    for (const Named& s : sprites)
        Sprites::Register(s.name, s.size, s.paint);
    // The resource catalogue names its icons this way.
    Sprites::Register("IconCoins", Icon, Coin);
    // The same painters under second names, so a change to a resource's picture reaches both.
    Sprites::Register("IconEmeralds", Icon, Emerald);
    Sprites::Register("IconCore", Icon, Core);
    Sprites::Register("IconStone", Icon, Stone);
}

} // namespace Orvane
