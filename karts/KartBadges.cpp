// The kart badges: one per skin, each with its own pattern so the skins differ in more than hue.
#include "karts/KartBadges.h"

#include <cmath>

#include "engine/ui/ShapePainter.h"
#include "look/IconStyle.h"

namespace Scrumble::Game::Bunzo {

namespace {
using V = Engine::VectorShape;
using P = Engine::ShapePainter;

enum class Pattern { Stripes, Dots, Chevrons, Checks, Stars, Flames, Hearts, Waves };

struct Skin {
    const char* name;
    std::uint32_t color;
    Pattern pattern;
};

// AddTo appends in this order, and the names become the sprite names, so both must match what the
// header promises.
constexpr Skin kSkins[] = {
    {"Kart_Red", 0xFF4D5A, Pattern::Stripes},   {"Kart_Blue", 0x3D8BFF, Pattern::Dots},
    {"Kart_Green", 0x3CCB6A, Pattern::Chevrons}, {"Kart_Yellow", 0xFFC93C, Pattern::Checks},
    {"Kart_Purple", 0x9B5DE5, Pattern::Stars},   {"Kart_Orange", 0xFF8C42, Pattern::Flames},
    {"Kart_Pink", 0xFF6FB5, Pattern::Hearts},    {"Kart_Teal", 0x1FC8C0, Pattern::Waves},
};

// Two circles form the lobes and a triangle the point, all scaled by s about c. The lobes overlap
// in the middle because their radius, 0.55 s, exceeds their offset of 0.5 s. Y points up, so the
// tip lies s below c.
V Heart(glm::vec2 c, float s) {
    return (V::Circle(c + glm::vec2(-0.5f, 0.3f) * s, 0.55f * s) | V::Circle(c + glm::vec2(0.5f, 0.3f) * s, 0.55f * s) |
            V::Polygon({c + glm::vec2(-1.02f, 0.1f) * s, c + glm::vec2(1.02f, 0.1f) * s, c + glm::vec2(0.f, -1.f) * s}));
}

// Lays the pattern over the whole 100 by 100 field and a little beyond it. Shapes may stick out at
// the edges, since PaintKart cuts the result to the badge's circle.
V PatternShape(Pattern pattern) {
    std::vector<V> parts;
    auto add = [&parts](const V& part) { parts.push_back(part); };
    switch (pattern) {
    case Pattern::Stripes:
        // Box takes half sizes: stripes 11 wide at a spacing of 22 leave gaps as wide as
        // themselves. Their length of 140 still spans the field once tilted.
        for (float x = -10.f; x <= 110.f; x += 22.f) add(V::Box({x, 50.f}, {5.5f, 70.f}).Rotated(-35.f, {x, 50.f}));
        break;
    case Pattern::Dots:
        for (int row = 0; row < 6; ++row) {
            for (int col = 0; col < 6; ++col) {
                // Odd rows shift by half the spacing of 17, so row 0 starts at x 8 and row 1 at
                // 16.5.
                const float x = 8.f + col * 17.f + (row % 2) * 8.5f;
                add(V::Circle({x, 8.f + row * 17.f}, 4.5f));
            }
        }
        break;
    case Pattern::Chevrons:
        for (float y = 0.f; y <= 100.f; y += 20.f) {
            add(V::Polyline({{0.f, y}, {25.f, y + 10.f}, {50.f, y}, {75.f, y + 10.f}, {100.f, y}}, 3.5f));
        }
        break;
    case Pattern::Checks:
        for (int row = 0; row < 7; ++row) {
            for (int col = 0; col < 7; ++col) {
                // Squares of 16 on a grid of 16 touch at their corners, and those with an odd sum
                // are left open.
                if ((row + col) % 2 == 0) add(V::Box({col * 16.f + 2.f, row * 16.f + 2.f}, {8.f, 8.f}));
            }
        }
        break;
    case Pattern::Stars:
        for (int row = 0; row < 5; ++row) {
            for (int col = 0; col < 5; ++col) {
                const float x = 10.f + col * 22.f + (row % 2) * 11.f;
                add(V::Star({x, 8.f + row * 22.f}, 7.f, 3.f, 5));
            }
        }
        break;
    case Pattern::Flames:
        for (float y = 4.f; y <= 100.f; y += 18.f) {
            std::vector<glm::vec2> zig;
            // The cast cuts towards zero, so x = 14 gives 1 and is raised by 6, while x = 23 gives
            // 2 and stays low. The first two points, -4 and 5, both give 0; that flat piece lies
            // outside the circle.
            for (float x = -4.f; x <= 104.f; x += 9.f) zig.push_back({x, y + ((static_cast<int>(x / 9.f) % 2) ? 6.f : 0.f)});
            add(V::Polyline(zig, 2.8f));
        }
        break;
    case Pattern::Hearts:
        for (int row = 0; row < 5; ++row) {
            for (int col = 0; col < 5; ++col) add(Heart({10.f + col * 22.f + (row % 2) * 11.f, 8.f + row * 22.f}, 5.5f));
        }
        break;
    case Pattern::Waves:
        for (float y = 6.f; y <= 100.f; y += 16.f) {
            std::vector<glm::vec2> wave;
            // One wave is about 25 units long, so a point every 3 units gives some eight per wave,
            // enough to look round.
            for (float x = -4.f; x <= 104.f; x += 3.f) wave.push_back({x, y + 4.f * std::sin(x * 0.25f)});
            add(V::Polyline(wave, 2.6f));
        }
        break;
    }
    return V::UnionOf(parts);
}

// Paints from back to front, so the order of the calls decides what covers what.
void PaintKart(P& p, const Skin& skin) {
    const glm::vec4 color = P::Hex(skin.color);
    // A pale badge with the skin's pattern, so the saturated kart stands out on it.
    const glm::vec2 centre(50.f, 50.f);
    const V badge = V::Circle(centre, 44.f);
    p.Outline(badge, color);
    p.Fill(badge, P::Mix(color, glm::vec4(1.f), 0.72f));
    // The pattern is mixed less towards white than the field, so it shows darker. It is cut at
    // radius 40, and the ring, reaching from 38 to 44, hides the cut edge.
    p.Fill(PatternShape(skin.pattern) & V::Circle(centre, 40.f), P::Mix(color, glm::vec4(1.f), 0.3f));
    p.Fill(V::Ring(centre, 41.f, 6.f), color);

    // The kart, seen from the side, driving to the right: body, rear wing, driver's helmet, wheels.
    const V body = V::Polygon({{16.f, 30.f}, {84.f, 30.f}, {88.f, 40.f}, {70.f, 44.f}, {62.f, 50.f}, {30.f, 50.f},
                               {22.f, 44.f}, {14.f, 42.f}})
                       .Grown(2.f);
    // The strut reaches down to y 45, below the body's top edge, so the body painted later covers
    // its foot and no gap shows.
    const V wing = V::Box({20.f, 56.f}, {8.f, 3.5f}, 2.f) | V::Box({22.f, 50.f}, {2.5f, 5.f});
    const V helmet = V::Circle({46.f, 63.f}, 12.f);
    const V visor = V::Box({60.f, 63.5f}, {13.f, 5.f});
    const V wheels = V::Circle({30.f, 28.f}, 10.f) | V::Circle({72.f, 28.f}, 10.f);
    // One outline around the union, painted before the parts, gives the kart a single contour
    // without lines where the parts meet.
    p.Outline(body | wing | helmet | wheels, color);
    p.Body(wing, P::Hex(0x6B7390));
    p.Body(helmet, P::Hex(0xFFFFFF));
    // A wide dark visor across the helmet's front half.
    p.Fill(visor & helmet, P::Hex(0x2A2547));
    p.Fill(V::Capsule({51.f, 66.f}, {55.f, 66.f}, 1.1f), glm::vec4(1.f, 1.f, 1.f, 0.75f)); // glint
    // Painted after the helmet, whose lowest point at y 51 dips just under the grown body's top at
    // 52, so the driver sits in the kart.
    p.Body(body, color);
    p.Fill(V::Box({50.f, 40.f}, {22.f, 2.5f}, 2.5f), glm::vec4(1.f, 1.f, 1.f, 0.75f)); // racing trim
    p.Body(wheels, P::Hex(0x2F3347));
    p.Fill(V::Circle({30.f, 28.f}, 4.f) | V::Circle({72.f, 28.f}, 4.f), P::Hex(0xC8D0E0));
}

} // namespace

void KartBadges::AddTo(std::vector<Engine::AtlasPacker::Drawing>& drawings) {
    for (const Skin& skin : kSkins) {
        // The lambda holds its own copy of the skin, so the painting does not depend on this loop
        // still running.
        drawings.push_back(Look::IconStyle::Icon(skin.name, [skin](P& p) { PaintKart(p, skin); }));
    }
}

} // namespace Scrumble::Game::Bunzo
