// Button and panel backgrounds, and the utility sprites: plain white and a soft disc.
#include "engine/ui/ShapePainter.h"
#include "look/IconStyle.h"
#include "ui/GameAtlas.h"

namespace Scrumble::Game::UI {

namespace {
using V = Engine::VectorShape;
using P = Engine::ShapePainter;

// White with grey shading only, so an image's colour tints the whole button: the face keeps the
// colour, the lip and the outline become darker shades of it.
void PaintRoundedButton(P& p) {
    p.Fill(V::Box({48.f, 48.f}, {46.f, 46.f}, 38.f), P::Hex(0x565E73));
    p.Fill(V::Box({48.f, 45.f}, {40.f, 39.f}, 32.f), P::Hex(0xC3CAD8)); // the lip below the face
    p.Fill(V::Box({48.f, 50.f}, {40.f, 38.f}, 32.f), P::Hex(0xFFFFFF));
}

void PaintCircleButton(P& p) {
    p.Fill(V::Circle({50.f, 50.f}, 48.f), P::Hex(0x565E73));
    p.Fill(V::Circle({50.f, 47.f}, 42.f), P::Hex(0xC3CAD8));
    p.Fill(V::Circle({50.f, 52.f}, 41.f), P::Hex(0xFFFFFF));
}

void PaintPanel(P& p) {
    p.Fill(V::Box({64.f, 64.f}, {62.f, 62.f}, 44.f), P::Hex(0x6B7390));
    p.Fill(V::Box({64.f, 63.f}, {58.f, 58.f}, 40.f), P::Hex(0xDCE1EC));
    p.Fill(V::Box({64.f, 65.f}, {57.f, 56.f}, 39.f), P::Hex(0xFFFFFF));
}

} // namespace

void GameAtlas::AddFrames(std::vector<Engine::AtlasPacker::Drawing>& drawings) {
    drawings.push_back({"Button_Rounded", 96, 96, 96.f, glm::vec4(40.f), PaintRoundedButton, {}});
    drawings.push_back(Look::IconStyle::Icon("Button_Circle", PaintCircleButton));
    drawings.push_back({"Panel", 128, 128, 128.f, glm::vec4(48.f), PaintPanel, {}});
    drawings.push_back({"White", 8, 8, 8.f, glm::vec4(0.f),
                       [](P& p) { p.Fill(V::Box({4.f, 4.f}, {8.f, 8.f}), glm::vec4(1.f)); }, {}});
    drawings.push_back({"SoftCircle", 64, 64, 64.f, glm::vec4(0.f),
                       [](P& p) { p.FillSoft(V::Circle({32.f, 32.f}, 31.f), glm::vec4(1.f), 30.f); }, {}});
}

} // namespace Scrumble::Game::UI
