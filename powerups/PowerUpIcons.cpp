// The power-up icons of the HUD's power-up button.
#include "powerups/PowerUpIcons.h"

#include <cmath>

#include "engine/ui/ShapePainter.h"
#include "look/IconStyle.h"

namespace Scrumble::Game {

namespace {
using V = Engine::VectorShape;
using P = Engine::ShapePainter;

// Uses only translucent fills, without the Outline, Body or Styled calls of the other icons, so an
// empty slot stays faint.
void PaintEmptySlot(P& p) {
    p.Fill(V::Circle({50.f, 50.f}, 34.f), P::Hex(0x2A2547, 0.25f));
    p.Fill(V::Ring({50.f, 50.f}, 32.f, 5.f), glm::vec4(1.f, 1.f, 1.f, 0.6f));
}

void PaintSpeedBoost(P& p) {
    // The move shifts the flame left and down, so it shows from behind the bolt: its tip goes from
    // (50, 96) to about (38, 90), y pointing up.
    const V flame = V::Polygon({{50.f, 96.f}, {30.f, 70.f}, {36.f, 74.f}, {30.f, 52.f}, {40.f, 60.f}, {42.f, 40.f},
                                {56.f, 62.f}, {60.f, 48.f}, {70.f, 72.f}, {72.f, 60.f}, {78.f, 80.f}, {66.f, 94.f}})
                        .Grown(2.f)
                        .Moved({-12.f, -6.f});
    const V bolt = V::Polygon({{62.f, 94.f}, {24.f, 46.f}, {47.f, 46.f}, {36.f, 6.f}, {80.f, 58.f}, {56.f, 58.f},
                               {70.f, 94.f}})
                       .Grown(1.5f);
    // The union is outlined in one call, before the bodies, so that they are painted over it; the
    // bolt comes last and covers the flame.
    p.Outline(flame | bolt, P::Hex(0xFF8C42));
    p.Body(flame, P::Hex(0xFF8C42));
    p.Styled(bolt, P::Hex(0xFFD23F));
}

void PaintGiant(P& p) {
    // The half-plane cuts the ellipse at y = 46 and keeps the upper part; growing it by 2 lowers
    // the edge to 44. The stem reaches up to 48, so the cap, painted after it, hides the joint.
    const V cap = (V::Ellipse({50.f, 52.f}, {42.f, 34.f}) & V::HalfPlane({0.f, 46.f}, {0.f, -1.f})).Grown(2.f);
    const V stem = V::Box({50.f, 30.f}, {14.f, 18.f}, 9.f);
    p.Outline(cap | stem, P::Hex(0xFF4D5A));
    p.Body(stem, P::Hex(0xFFF1D6));
    p.Body(cap, P::Hex(0xFF4D5A));
    // Intersecting with the shrunken cap keeps the spots 3 units inside its edge. That area begins
    // at 46 - 2 + 3 = 47, just where the lowest spot ends (52 - 5), so a lower or larger one would
    // be clipped.
    const V spots = (V::Circle({34.f, 66.f}, 8.f) | V::Circle({58.f, 74.f}, 7.f) | V::Circle({72.f, 56.f}, 6.f) |
                     V::Circle({22.f, 52.f}, 5.f) | V::Circle({48.f, 56.f}, 5.f)) &
                    cap.Grown(-3.f);
    p.Fill(spots, P::Hex(0xFFFFFF));
    // Eyes on the stem make it a friendly character rather than a food.
    p.Fill(V::Capsule({44.f, 30.f}, {44.f, 24.f}, 2.6f) | V::Capsule({56.f, 30.f}, {56.f, 24.f}, 2.6f),
           P::Hex(0x2A2547));
}

void PaintJump(P& p) {
    const V coil = V::Polyline({{32.f, 24.f}, {68.f, 32.f}, {32.f, 41.f}, {68.f, 50.f}, {32.f, 59.f}, {68.f, 68.f}},
                               4.5f);
    const V pad = V::Box({50.f, 78.f}, {28.f, 7.f}, 6.f);
    const V base = V::Box({50.f, 16.f}, {28.f, 6.f}, 5.f);
    p.Outline(coil | pad | base, P::Hex(0x9AA5BC));
    // The coil goes first so that the base and the pad lie over its two ends.
    p.Body(coil, P::Hex(0xC8D0E0));
    p.Body(base, P::Hex(0x6B7390));
    p.Body(pad, P::Hex(0x3CCB6A));
    // Lift marks above the pad.
    const V marks = V::Polyline({{38.f, 89.f}, {44.f, 95.f}}, 2.5f) | V::Polyline({{62.f, 89.f}, {56.f, 95.f}}, 2.5f);
    p.Styled(marks, P::Hex(0xFFFFFF));
}

void PaintProjectile(P& p) {
    const V ball = V::Circle({62.f, 50.f}, 26.f);
    // The middle line stops at 28 rather than 30 because the ball bulges furthest left there: the
    // rounded tip reaches 32.5 and the ball starts at 62 - 26 = 36.
    const V lines = V::Capsule({12.f, 66.f}, {30.f, 66.f}, 4.5f) | V::Capsule({6.f, 50.f}, {28.f, 50.f}, 4.5f) |
                    V::Capsule({12.f, 34.f}, {30.f, 34.f}, 4.5f);
    p.Outline(ball | lines, P::Hex(0x3D8BFF));
    p.Body(lines, P::Hex(0xFFFFFF));
    p.Body(ball, P::Hex(0x3D8BFF));
    p.Fill(V::Circle({70.f, 60.f}, 6.f), glm::vec4(1.f, 1.f, 1.f, 0.85f));
    // A seam so the ball reads as a ball rather than a dot.
    p.Fill(V::Arc({62.f, 50.f}, 19.f, 200.f, 320.f, 3.f), glm::vec4(1.f, 1.f, 1.f, 0.5f));
}

void PaintTrampoline(P& p) {
    const V legs = V::Capsule({24.f, 46.f}, {16.f, 14.f}, 5.f) | V::Capsule({76.f, 46.f}, {84.f, 14.f}, 5.f) |
                   V::Capsule({50.f, 40.f}, {50.f, 10.f}, 5.f);
    const V rim = V::Ellipse({50.f, 50.f}, {44.f, 18.f});
    const V mat = V::Ellipse({50.f, 52.f}, {33.f, 11.f});
    const V bounce = V::Polyline({{38.f, 74.f}, {50.f, 86.f}, {62.f, 74.f}}, 4.5f);
    p.Outline(legs | rim | bounce, P::Hex(0xFF8C42));
    p.Body(legs, P::Hex(0x9AA5BC));
    p.Body(rim, P::Hex(0xFF8C42));
    p.Fill(mat, P::Hex(0x3B4A8F));
    // Subtracting a copy moved down by 4 leaves a dark crescent along the mat's upper edge, from
    // 59 to 63 at the middle, which makes the mat look sunk into the rim.
    p.Fill(mat - mat.Moved({0.f, -4.f}), P::Hex(0x2A3370));
    p.Body(bounce, P::Hex(0xFFFFFF));
}

void PaintRandom(P& p) {
    const V box = V::Box({50.f, 50.f}, {38.f, 38.f}, 14.f);
    p.Styled(box, P::Hex(0x9B5DE5));
    const float r = 14.f;
    const glm::vec2 c(50.f, 62.f);
    // The hook's arc runs from -70 to 180 degrees, and its lower end has to be computed so that
    // the stem can start there: about (54.8, 48.8). The stem's radius of 5 is half the arc's width
    // of 10, so the stroke keeps its thickness through the join.
    const float endAngle = glm::radians(-70.f);
    const glm::vec2 end = c + r * glm::vec2(std::cos(endAngle), std::sin(endAngle));
    const V mark = V::Arc(c, r, -70.f, 180.f, 10.f) | V::Capsule(end, {50.f, 42.f}, 5.f) |
                   V::Circle({50.f, 27.f}, 6.5f);
    p.Styled(mark, P::Hex(0xFFFFFF));
}

} // namespace

// The painters are local to this source file, so a new one reaches the atlas only through an entry
// in this table.
void PowerUpIcons::AddTo(std::vector<Engine::AtlasPacker::Drawing>& drawings) {
    Look::IconStyle::AddIcons(drawings, {
        {"PowerUp_None", PaintEmptySlot}, {"PowerUp_SpeedBoost", PaintSpeedBoost},
        {"PowerUp_Giant", PaintGiant}, {"PowerUp_Jump", PaintJump},
        {"PowerUp_Projectile", PaintProjectile}, {"PowerUp_Trampoline", PaintTrampoline},
        {"PowerUp_Random", PaintRandom},
    });
}

} // namespace Scrumble::Game
