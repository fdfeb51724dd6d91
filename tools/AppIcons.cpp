// AppIcons: draws the pictures the browser build's page needs, with the game's
// own drawing code, so the home-screen icon and the loading splash show the
// same art as the game.
//
//   scrumble_icons DIR
//
// writes into DIR:
//   icon-192.png, icon-512.png   the red kart's badge on a rounded navy square
//   icon-maskable-512.png        the badge on a full navy square, inside the
//                                central circle a launcher may cut an icon to
//   logo.png                     the game's logo sprite, as the splash shows it
// Exits 1 with one line when a file cannot be written.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/PngWriter.h"
#include "engine/ui/AtlasPacker.h"
#include "engine/ui/ShapePainter.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/UiTexture.h"
#include "engine/ui/VectorShape.h"
#include "karts/KartBadges.h"
#include "ui/GameAtlas.h"
#include "ui/UiFactory.h"

namespace {

using Engine::ShapePainter;
using Engine::VectorShape;

// Straight RGBA8 from a premultiplied colour.
void PutStraight(std::uint8_t* out, const glm::vec4& premultiplied) {
    const float a = std::clamp(premultiplied.a, 0.f, 1.f);
    for (int c = 0; c < 3; ++c) {
        const float straight = a > 0.f ? premultiplied[c] / a : 0.f;
        out[c] = static_cast<std::uint8_t>(std::clamp(straight, 0.f, 1.f) * 255.f + 0.5f);
    }
    out[3] = static_cast<std::uint8_t>(a * 255.f + 0.5f);
}

const Engine::AtlasPacker::Drawing& FindDrawing(const std::vector<Engine::AtlasPacker::Drawing>& drawings,
                                                const std::string& name) {
    for (const auto& drawing : drawings)
        if (drawing.name == name) return drawing;
    throw std::runtime_error("no drawing named " + name);
}

// The badge, badgeShare of the icon wide, centred on a navy square with corners of cornerUnits
// (design units of a 100-unit icon; 0 fills the square to its corners).
void WriteIcon(const std::filesystem::path& file, int size, float badgeShare, float cornerUnits) {
    std::vector<Engine::AtlasPacker::Drawing> drawings;
    Scrumble::Game::Bunzo::KartBadges::AddTo(drawings);
    const auto& kart = FindDrawing(drawings, "Kart_Red");

    ShapePainter background(size, size, 100.f);
    background.Fill(VectorShape::Box({50.f, 50.f}, {50.f, 50.f}, cornerUnits), Scrumble::Game::UI::UiFactory::kNavy);
    const int badgeSize = static_cast<int>(static_cast<float>(size) * badgeShare + 0.5f);
    ShapePainter badge(badgeSize, badgeSize * kart.height / kart.width, kart.designWidth);
    kart.paint(badge);

    const int offsetX = (size - badge.Width()) / 2;
    const int offsetY = (size - badge.Height()) / 2;
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(size) * size * 4);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            glm::vec4 colour = background.Pixel(x, y);
            const int bx = x - offsetX;
            const int by = y - offsetY;
            if (bx >= 0 && by >= 0 && bx < badge.Width() && by < badge.Height()) {
                const glm::vec4 over = badge.Pixel(bx, by);
                colour = over + colour * (1.f - over.a);
            }
            // The writer takes the bottom row first.
            PutStraight(&rgba[(static_cast<std::size_t>(size - 1 - y) * size + x) * 4], colour);
        }
    }
    Engine::WritePng(file, size, size, rgba);
}

void WriteLogo(const std::filesystem::path& file) {
    const auto atlas = Scrumble::Game::UI::GameAtlas::Generate();
    const Engine::Sprite* logo = atlas->Find("Logo");
    if (!logo) throw std::runtime_error("the game's atlas has no Logo sprite");
    const Engine::UiTexture& texture = atlas->Texture();
    const auto& pixels = texture.Pixels();
    const int x0 = static_cast<int>(logo->pixelRect.x);
    const int y0 = static_cast<int>(logo->pixelRect.y);
    const int width = static_cast<int>(logo->pixelRect.width);
    const int height = static_cast<int>(logo->pixelRect.height);
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::uint8_t* p = &pixels[(static_cast<std::size_t>(y0 + y) * texture.Width() + x0 + x) * 4];
            const glm::vec4 premultiplied(p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, p[3] / 255.f);
            PutStraight(&rgba[(static_cast<std::size_t>(height - 1 - y) * width + x) * 4], premultiplied);
        }
    }
    Engine::WritePng(file, width, height, rgba);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: scrumble_icons DIR\n");
        return 1;
    }
    const std::filesystem::path dir = argv[1];
    try {
        WriteIcon(dir / "icon-192.png", 192, 0.94f, 22.f);
        WriteIcon(dir / "icon-512.png", 512, 0.94f, 22.f);
        WriteIcon(dir / "icon-maskable-512.png", 512, 0.76f, 0.f);
        WriteLogo(dir / "logo.png");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "scrumble_icons: %s\n", e.what());
        return 1;
    }
    return 0;
}
