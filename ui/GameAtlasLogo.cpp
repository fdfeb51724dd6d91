// The game's logo: "SCRUMBLE" in chunky rounded strokes on a badge.
#include <algorithm>

#include "engine/ui/ShapePainter.h"
#include "ui/GameAtlas.h"

namespace Scrumble::Game::UI {

namespace {
using V = Engine::VectorShape;
using P = Engine::ShapePainter;

// Letters are strokes along centre lines inside a box of kLetterHeight, stroke radius kStroke.
constexpr float kLetterHeight = 96.f;
// Capsules and polylines take this radius as it is; arcs take the full stroke width, hence the
// kStroke * 2 in the letters below.
constexpr float kStroke = 9.f;

// A shape already placed at its own x, with the width it takes up from there. The gap to the next
// letter is not included; Word adds it.
struct Letter {
    V shape;
    float width;
};

// Centre-line frame of a letter starting at x: left, bottom, top, middle and the bowl radius.
struct Frame {
    // The lines are inset by one stroke radius so that the painted edges land on the box: b is 9
    // and t is 87, which the stroke widens to 0 and 96. The middle m is then 48 and q is 19.5, a
    // quarter of the 78 between b and t, so two bowls stacked exactly fill the height.
    float l, b, t, m, q;
    explicit Frame(float x) : l(x + kStroke), b(kStroke), t(kLetterHeight - kStroke) {
        m = (b + t) * 0.5f;
        q = (t - b) * 0.25f;
    }
};

Letter S(float x) {
    const Frame f(x);
    const float cx = f.l + f.q;
    // The upper arc ends at 270 degrees and the lower one at 90, which is the same point (cx,
    // f.m), so the two bowls join in the middle.
    const V shape = V::Arc({cx, f.m + f.q}, f.q, 25.f, 270.f, kStroke * 2.f) |
                    V::Arc({cx, f.m - f.q}, f.q, 205.f, 90.f, kStroke * 2.f);
    return {shape, 2.f * f.q + 2.f * kStroke};
}

Letter C(float x) {
    const Frame f(x);
    const float cx = f.l + f.q;
    const V shape = V::Arc({cx, f.m + f.q}, f.q, 25.f, 180.f, kStroke * 2.f) |
                    V::Capsule({f.l, f.m + f.q}, {f.l, f.m - f.q}, kStroke) |
                    V::Arc({cx, f.m - f.q}, f.q, 180.f, 335.f, kStroke * 2.f);
    return {shape, 2.f * f.q + 2.f * kStroke};
}

Letter R(float x) {
    const Frame f(x);
    const float a = 14.f;
    // The bowl's centre lies q below the top, so its half circle ends on the middle bar. The leg
    // starts 2 units back inside that bar and its foot lands 2 units beyond the bowl, which is why
    // the width has an extra 2: 14 + 19.5 + 2 + 18 = 53.5.
    const V shape = V::Capsule({f.l, f.b}, {f.l, f.t}, kStroke) | V::Capsule({f.l, f.t}, {f.l + a, f.t}, kStroke) |
                    V::Arc({f.l + a, f.t - f.q}, f.q, -90.f, 90.f, kStroke * 2.f) |
                    V::Capsule({f.l, f.m}, {f.l + a, f.m}, kStroke) |
                    V::Capsule({f.l + a - 2.f, f.m}, {f.l + a + f.q + 2.f, f.b}, kStroke);
    return {shape, a + f.q + 2.f + 2.f * kStroke};
}

Letter U(float x) {
    const Frame f(x);
    const float r = f.q;
    const V shape = V::Capsule({f.l, f.t}, {f.l, f.b + r}, kStroke) |
                    V::Arc({f.l + r, f.b + r}, r, 180.f, 360.f, kStroke * 2.f) |
                    V::Capsule({f.l + 2.f * r, f.b + r}, {f.l + 2.f * r, f.t}, kStroke);
    return {shape, 2.f * r + 2.f * kStroke};
}

Letter M(float x) {
    const Frame f(x);
    const float w = 48.f;
    const V shape = V::Polyline({{f.l, f.b}, {f.l, f.t}, {f.l + w * 0.5f, f.m - 4.f}, {f.l + w, f.t}, {f.l + w, f.b}},
                                kStroke);
    return {shape, w + 2.f * kStroke};
}

Letter B(float x) {
    const Frame f(x);
    const float a = 10.f;
    const float lower = a + 3.f; // the lower bowl is a little wider, as in most type
    // The middle bar takes the longer lower length, 13 instead of 10, so that it meets both bowls.
    const V shape = V::Capsule({f.l, f.b}, {f.l, f.t}, kStroke) | V::Capsule({f.l, f.t}, {f.l + a, f.t}, kStroke) |
                    V::Arc({f.l + a, f.m + f.q}, f.q, -90.f, 90.f, kStroke * 2.f) |
                    V::Capsule({f.l, f.m}, {f.l + lower, f.m}, kStroke) |
                    V::Arc({f.l + lower, f.m - f.q}, f.q, -90.f, 90.f, kStroke * 2.f) |
                    V::Capsule({f.l, f.b}, {f.l + lower, f.b}, kStroke);
    return {shape, lower + f.q + 2.f * kStroke};
}

Letter L(float x) {
    const Frame f(x);
    return {V::Polyline({{f.l, f.t}, {f.l, f.b}, {f.l + 32.f, f.b}}, kStroke), 32.f + 2.f * kStroke};
}

Letter E(float x) {
    const Frame f(x);
    const V shape = V::Capsule({f.l, f.b}, {f.l, f.t}, kStroke) | V::Capsule({f.l, f.t}, {f.l + 32.f, f.t}, kStroke) |
                    V::Capsule({f.l, f.m}, {f.l + 26.f, f.m}, kStroke) |
                    V::Capsule({f.l, f.b}, {f.l + 32.f, f.b}, kStroke);
    return {shape, 32.f + 2.f * kStroke};
}

// The word laid out from x = 0, baseline 0; returns the shape and its width.
Letter Word() {
    Letter (*const letters[])(float) = {S, C, R, U, M, B, L, E};
    constexpr float kGap = 5.f;
    float x = 0.f;
    std::vector<V> shapes;
    for (auto* make : letters) {
        const Letter letter = make(x);
        shapes.push_back(letter.shape);
        x += letter.width + kGap;
    }
    // The loop adds a gap after the last letter too, so one is taken off again. The letters add up
    // to 441 and seven gaps to 35, giving a width of 476.
    return {V::UnionOf(shapes), x - kGap};
}

void PaintLogo(P& p) {
    // Design units are pixels here: 512 x 224.
    const glm::vec2 centre(256.f, 112.f);
    const V badge = V::Box(centre, {244.f, 100.f}, 64.f);
    p.Fill(badge.Grown(8.f), P::Hex(0x2A2547));
    p.FillVertical(badge, P::Hex(0x2F6BFF), P::Hex(0x62B8FF), 12.f, 212.f);
    // One box minus another 4 units smaller on every side leaves a thin rim, 14 units in from the
    // badge's edge.
    p.Fill(V::Box(centre, {230.f, 86.f}, 52.f) - V::Box(centre, {226.f, 82.f}, 48.f), glm::vec4(1.f, 1.f, 1.f, 0.35f));

    const Letter word = Word();
    // The word is fitted to 400 units, and the cap of 1.3 keeps a short one from growing too
    // large. For 476 the scale is about 0.84, which makes the letters about 81 high.
    const float scale = std::min(400.f / word.width, 1.3f);
    const glm::vec2 origin(centre.x - word.width * 0.5f, centre.y - kLetterHeight * 0.5f);
    // The word is centred first, because the scaling and the tilt both turn on centre; in another
    // order it would drift off the badge.
    const V letters = word.shape.Moved(origin).Scaled(scale, centre).Rotated(4.f, centre);
    p.Fill(letters.Grown(8.f).Moved({0.f, -8.f}), P::Hex(0x1B1733, 0.55f)); // drop shadow
    // The width stays set on the painter until it is changed, so it must come before the outline
    // and is set again for the stars.
    p.SetOutlineWidth(8.f);
    p.Outline(letters, P::Hex(0xFFC83D));
    p.FillVertical(letters, P::Hex(0xFFA41F), P::Hex(0xFFE05A), centre.y - 50.f, centre.y + 50.f);
    const V inner = letters.Grown(-3.f);
    // Taking away the same letters moved 9 down leaves a band along their upper edges, a soft
    // shine kept 3 units inside the outline.
    p.FillSoft(inner - inner.Moved({0.f, -9.f}), glm::vec4(1.f, 1.f, 1.f, 0.5f), 4.f);

    // Two little stars for sparkle.
    p.SetOutlineWidth(4.f);
    p.Styled(V::Star({50.f, 178.f}, 18.f, 8.f, 5).Grown(1.5f), P::Hex(0xFFD23F));
    p.Styled(V::Star({466.f, 44.f}, 14.f, 6.f, 5).Grown(1.5f), P::Hex(0xFFD23F));
}

} // namespace

void GameAtlas::AddLogo(std::vector<Engine::AtlasPacker::Drawing>& drawings) {
    drawings.push_back({"Logo", 512, 224, 512.f, glm::vec4(0.f), PaintLogo, {}});
}

} // namespace Scrumble::Game::UI
