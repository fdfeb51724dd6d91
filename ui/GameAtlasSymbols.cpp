// Coloured symbols: stars, lock, cross, check, the tutorial's hand, coin and bell.
#include "engine/ui/ShapePainter.h"
#include "look/IconStyle.h"
#include "ui/GameAtlas.h"

namespace Scrumble::Game::UI {

namespace {
using V = Engine::VectorShape;
using P = Engine::ShapePainter;

// Both star icons use this one silhouette, so a filled star and an empty one match in size and
// position.
V StarShape() { return V::Star({50.f, 47.f}, 44.f, 21.f, 5).Grown(3.f); }

void PaintStarFilled(P& p) { p.Styled(StarShape(), P::Hex(0xFFD23F)); }

void PaintStarEmpty(P& p) {
    p.Outline(StarShape(), P::Hex(0xB5BCCB));
    p.Fill(StarShape(), P::Hex(0x8C93A8));
    // Cutting away the star moved 5 down leaves dark strips along its upper edges only.
    p.Fill(StarShape() - StarShape().Moved({0.f, -5.f}), P::Hex(0x737A90)); // recessed, lit from below
}

void PaintLock(P& p) {
    // The legs stand at x 31 and 69, the ends of the arc of radius 19, and are as wide as its
    // stroke of 10. They run down to y 45, below the body's top at 58, so the body painted later
    // covers their ends.
    const V shackle = V::Arc({50.f, 58.f}, 19.f, 0.f, 180.f, 10.f) | V::Box({31.f, 52.f}, {5.f, 7.f}) |
                      V::Box({69.f, 52.f}, {5.f, 7.f});
    const V body = V::Box({50.f, 34.f}, {30.f, 24.f}, 9.f);
    // The outline goes round the union and is painted first, so no outline runs between the
    // shackle and the body.
    p.Outline(shackle | body, P::Hex(0xFFC83D));
    p.Body(shackle, P::Hex(0xC8D0E0));
    p.Body(body, P::Hex(0xFFC83D));
    p.Fill(V::Circle({50.f, 38.f}, 6.f) | V::Capsule({50.f, 38.f}, {50.f, 24.f}, 3.f), P::Hex(0x2A2547));
}

void PaintCross(P& p) {
    p.Styled(V::Capsule({26.f, 26.f}, {74.f, 74.f}, 11.f) | V::Capsule({26.f, 74.f}, {74.f, 26.f}, 11.f),
             P::Hex(0xFF4D5A));
}

void PaintCheck(P& p) {
    p.Styled(V::Polyline({{22.f, 52.f}, {42.f, 30.f}, {78.f, 72.f}}, 11.f), P::Hex(0x3CCB6A));
}

void PaintHand(P& p) {
    const glm::vec4 skin = P::Hex(0xFFD3A8);
    const V finger = V::Capsule({42.f, 52.f}, {42.f, 82.f}, 8.5f);
    const V palm = V::Box({52.f, 38.f}, {20.f, 19.f}, 12.f);
    const V knuckles = V::Circle({56.f, 55.f}, 7.5f) | V::Circle({68.f, 51.f}, 7.f) | V::Circle({74.f, 41.f}, 6.5f);
    const V thumb = V::Capsule({34.f, 37.f}, {22.f, 51.f}, 7.5f);
    const V cuff = V::Box({52.f, 14.f}, {19.f, 7.f}, 4.f);
    // One outline wraps the whole hand, then the parts are painted from back to front. The finger
    // comes last because its lower end overlaps the palm; palm and knuckles share one call so that
    // no edge shows between them.
    p.Outline(finger | palm | knuckles | thumb | cuff, skin);
    p.Body(cuff, P::Hex(0x3D8BFF));
    p.Body(thumb, skin);
    p.Body(palm | knuckles, skin);
    p.Body(finger, skin);
    // Creases between the folded fingers keep them readable at small sizes.
    const glm::vec4 crease = P::Mix(skin, P::Hex(0x2A2547), 0.45f);
    p.Fill(V::Capsule({60.f, 47.f}, {61.f, 53.f}, 1.3f) | V::Capsule({69.f, 42.f}, {70.f, 47.f}, 1.3f), crease);
    p.Fill(V::Box({42.f, 76.f}, {4.f, 3.f}, 2.f), glm::vec4(1.f, 1.f, 1.f, 0.7f)); // fingernail
}

void PaintCoin(P& p) {
    p.Styled(V::Circle({50.f, 50.f}, 40.f), P::Hex(0xFFC83D));
    p.Fill(V::Ring({50.f, 50.f}, 30.f, 4.f), P::Hex(0xE09A1F));
    p.Styled(V::Star({50.f, 49.f}, 17.f, 8.f, 5).Grown(1.f), P::Hex(0xFFE27A));
}

void PaintBell(P& p) {
    // The flared part is 44 wide at y 60, the same as the circle's diameter there, so the round
    // top runs on into the sides without a step.
    const V dome = V::Circle({50.f, 60.f}, 22.f) |
                   V::Polygon({{28.f, 60.f}, {72.f, 60.f}, {80.f, 30.f}, {20.f, 30.f}}).Grown(1.f);
    const V rim = V::Capsule({16.f, 28.f}, {84.f, 28.f}, 6.5f);
    const V clapper = V::Circle({50.f, 16.f}, 7.5f);
    const V knob = V::Circle({50.f, 85.f}, 5.5f);
    p.Outline(dome | rim | clapper | knob, P::Hex(0xFFC83D));
    // The order hides the joints: the dome covers the foot of the knob, and the rim, painted last,
    // covers the top of the clapper and the dome's lower edge.
    p.Body(clapper, P::Hex(0xE09A1F));
    p.Body(knob, P::Hex(0xFFC83D));
    p.Body(dome, P::Hex(0xFFC83D));
    p.Body(rim, P::Hex(0xFFB020));
}

} // namespace

void GameAtlas::AddSymbols(std::vector<Engine::AtlasPacker::Drawing>& drawings) {
    // The extra name in the list gives the same picture a second name, so StarMain needs no
    // drawing of its own.
    drawings.push_back(Look::IconStyle::Icon("Star_Filled", PaintStarFilled, {"StarMain"}));
    drawings.push_back(Look::IconStyle::Icon("Star_Empty", PaintStarEmpty));
    drawings.push_back(Look::IconStyle::Icon("Lock", PaintLock));
    drawings.push_back(Look::IconStyle::Icon("Cross", PaintCross));
    drawings.push_back(Look::IconStyle::Icon("Check", PaintCheck));
    drawings.push_back(Look::IconStyle::Icon("Hand", PaintHand));
    drawings.push_back(Look::IconStyle::Icon("Coin", PaintCoin));
    drawings.push_back(Look::IconStyle::Icon("Bell", PaintBell));
}

} // namespace Scrumble::Game::UI
