// White control symbols (pause, play, gear, home, retry, sound, music, arrows), tinted by their images.
#include <cmath>

#include "engine/ui/ShapePainter.h"
#include "look/IconStyle.h"
#include "ui/GameAtlas.h"

namespace Scrumble::Game::UI {

namespace {
using V = Engine::VectorShape;
using P = Engine::ShapePainter;

const glm::vec4 kWhite(1.f);

void PaintPause(P& p) {
    p.Styled(V::Box({35.f, 50.f}, {10.f, 30.f}, 6.f) | V::Box({65.f, 50.f}, {10.f, 30.f}, 6.f), kWhite);
}

// Growing the triangle by 6 rounds its corners and widens its reach to x 28 to 84.
void PaintPlay(P& p) { p.Styled(V::Polygon({{34.f, 24.f}, {34.f, 76.f}, {78.f, 50.f}}).Grown(6.f), kWhite); }

void PaintSettings(P& p) {
    const glm::vec2 c(50.f, 50.f);
    V gear = V::Circle(c, 28.f);
    // A tooth spans radius 22 to 40 from the centre, so its inner 6 units sink into the disc of
    // radius 28 and no gap shows. Eight turns of 45 degrees close the circle.
    for (int i = 0; i < 8; ++i) gear = gear | V::Box({50.f, 81.f}, {8.f, 9.f}, 3.f).Rotated(45.f * i, c);
    p.Styled(gear - V::Circle(c, 11.f), kWhite);
}

void PaintHome(P& p) {
    const V roof = V::Polygon({{50.f, 86.f}, {12.f, 52.f}, {88.f, 52.f}}).Grown(3.f);
    const V chimney = V::Box({70.f, 74.f}, {5.f, 10.f}, 2.f);
    const V walls = V::Box({50.f, 36.f}, {27.f, 22.f}, 5.f);
    // The door reaches down to y 8 while the walls end at 14, so the cut runs out through the
    // bottom edge and the door's lower rounded corners do not show.
    const V door = V::Box({50.f, 22.f}, {8.f, 14.f}, 4.f);
    p.Styled((roof | chimney | walls) - door, kWhite);
}

// The point at is the middle of the base, and the tip lies size further along direction. The
// direction must not be zero, since normalizing divides by its length.
V ArrowHead(glm::vec2 at, glm::vec2 direction, float size) {
    const glm::vec2 d = glm::normalize(direction);
    const glm::vec2 n(-d.y, d.x);
    return V::Polygon({at + d * size, at - n * size, at + n * size}).Grown(2.f);
}

void PaintRetry(P& p) {
    const glm::vec2 c(50.f, 48.f);
    const float r = 27.f;
    // A clockwise turn with a gap at the top right; the head ends the turn, pointing into the gap.
    const float end = glm::radians(120.f);
    // Angles run counter-clockwise with y up, so 120 degrees puts the head at about (36.5, 71.4),
    // and along is the clockwise tangent there, about (0.87, 0.5).
    const glm::vec2 at = c + r * glm::vec2(std::cos(end), std::sin(end));
    const glm::vec2 along(std::sin(end), -std::cos(end));
    const V arc = V::Arc(c, r, 120.f, 390.f, 11.f);
    // The head's base is set back 2 units into the stroke, so the two overlap and join.
    p.Styled(arc | ArrowHead(at - along * 2.f, along, 14.f), kWhite);
}

V Speaker() {
    return V::Box({26.f, 50.f}, {10.f, 13.f}, 3.f) |
           V::Polygon({{28.f, 62.f}, {52.f, 80.f}, {52.f, 20.f}, {28.f, 38.f}}).Grown(2.5f);
}

void PaintSoundOn(P& p) {
    const V waves = V::Arc({54.f, 50.f}, 14.f, -48.f, 48.f, 7.f) | V::Arc({54.f, 50.f}, 28.f, -48.f, 48.f, 7.f);
    p.Styled(Speaker() | waves, kWhite);
}

void PaintSoundOff(P& p) {
    const V cross = V::Capsule({64.f, 38.f}, {86.f, 62.f}, 5.f) | V::Capsule({64.f, 62.f}, {86.f, 38.f}, 5.f);
    p.Styled(Speaker() | cross, kWhite);
}

V Notes() {
    const V heads = V::Ellipse({30.f, 26.f}, {12.f, 9.f}).Rotated(20.f, {30.f, 26.f}) |
                    V::Ellipse({70.f, 34.f}, {12.f, 9.f}).Rotated(20.f, {70.f, 34.f});
    const V stems = V::Box({39.f, 52.f}, {3.5f, 26.f}) | V::Box({79.f, 60.f}, {3.5f, 26.f});
    const V beam = V::Polygon({{35.5f, 78.f}, {82.5f, 86.f}, {82.5f, 72.f}, {35.5f, 64.f}});
    return heads | stems | beam;
}

void PaintMusicOn(P& p) { p.Styled(Notes(), kWhite); }

void PaintMusicOff(P& p) {
    const V slash = V::Capsule({16.f, 84.f}, {84.f, 16.f}, 5.f);
    // The slash is first cut out 5 units wider on either side, which leaves a gap between it and
    // notes of the same white.
    p.Styled((Notes() - slash.Grown(5.f)) | slash, kWhite);
}

V ArrowUp() {
    return (V::Polygon({{50.f, 88.f}, {14.f, 50.f}, {86.f, 50.f}}) | V::Box({50.f, 32.f}, {13.f, 22.f})).Grown(3.f);
}

} // namespace

void GameAtlas::AddControls(std::vector<Engine::AtlasPacker::Drawing>& drawings) {
    Look::IconStyle::AddIcons(drawings, {
        {"Pause", PaintPause}, {"Play", PaintPlay}, {"Settings", PaintSettings}, {"Home", PaintHome},
        {"Retry", PaintRetry}, {"Sound_On", PaintSoundOn}, {"Sound_Off", PaintSoundOff},
        {"Music_On", PaintMusicOn}, {"Music_Off", PaintMusicOff},
    });
    // Turns are counter-clockwise, so 90 degrees takes the upward arrow to the left and 270 to the
    // right.
    const std::pair<const char*, float> arrows[] = {
        {"Arrow_Up", 0.f}, {"Arrow_Left", 90.f}, {"Arrow_Down", 180.f}, {"Arrow_Right", 270.f}};
    for (const auto& [name, degrees] : arrows) {
        // The lambda captures a copy because the painter is stored in drawings and outlives this
        // loop's variables.
        const float turn = degrees;
        drawings.push_back(Look::IconStyle::Icon(
            name, [turn](P& p) { p.Styled(ArrowUp().Rotated(turn, {50.f, 50.f}), kWhite); }));
    }
}

} // namespace Scrumble::Game::UI
