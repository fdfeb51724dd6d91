// The game's atlas: every documented sprite is there, drawn, and different from the others.
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/engine/ui/AtlasPreview.h"
#include "ui/GameAtlas.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteAtlas.h"
#include "tests/support/TempDir.h"

using namespace Engine;

namespace {

// Looks sprites up by name in the shared atlas and checks their rectangles and pixels. The first
// two tests walk this list: one asks that each sprite lies inside the texture and has enough
// opaque pixels, the other that no two separate sprites have the same pixels. Coverage and
// PixelsOf both read a sprite's rectangle straight from the atlas texture. A sprite added to the
// atlas gets these checks only once its name stands in this list.
const std::vector<std::string> kDocumentedNames = {
    "PowerUp_None", "PowerUp_SpeedBoost", "PowerUp_Giant", "PowerUp_Jump", "PowerUp_Projectile",
    "PowerUp_Trampoline", "PowerUp_Random", "Kart_Red", "Kart_Blue", "Kart_Green", "Kart_Yellow", "Kart_Purple",
    "Kart_Orange", "Kart_Pink", "Kart_Teal", "Star_Filled", "Star_Empty", "StarMain", "Logo", "Lock", "Cross",
    "Check", "Hand", "Coin", "Bell", "Pause", "Play", "Settings", "Home", "Retry", "Sound_On", "Sound_Off",
    "Music_On", "Music_Off", "Arrow_Up", "Arrow_Down", "Arrow_Left", "Arrow_Right", "Button_Rounded",
    "Button_Circle", "Panel", "White", "SoftCircle"};

// Share of the sprite's pixels that are at least half opaque.
double Coverage(const SpriteAtlas& atlas, const Sprite& s) {
    const UiTexture& t = atlas.Texture();
    int solid = 0;
    for (int y = 0; y < static_cast<int>(s.pixelRect.height); ++y) {
        for (int x = 0; x < static_cast<int>(s.pixelRect.width); ++x) {
            // A pixel is four bytes with the alpha last, so index 3 is the opacity; 128 of 255 is
            // the first value above one half.
            if (t.PixelAt(static_cast<int>(s.pixelRect.x) + x, static_cast<int>(s.pixelRect.y) + y)[3] >= 128) ++solid;
        }
    }
    // A 100 by 100 sprite with 6000 solid pixels gives 0.6. A sprite of zero size gives 0/0, which
    // is not a number and so fails the caller's lower bound as well.
    return static_cast<double>(solid) / (s.pixelRect.width * s.pixelRect.height);
}

// Copies row by row, since a sprite's rows are separated by the rest of the texture's width. A 64
// by 64 sprite yields 64 * 64 * 4 = 16384 bytes, without any pixels of its neighbours.
std::vector<std::uint8_t> PixelsOf(const SpriteAtlas& atlas, const Sprite& s) {
    std::vector<std::uint8_t> out;
    const UiTexture& t = atlas.Texture();
    for (int y = 0; y < static_cast<int>(s.pixelRect.height); ++y) {
        const std::uint8_t* row = t.PixelAt(static_cast<int>(s.pixelRect.x), static_cast<int>(s.pixelRect.y) + y);
        out.insert(out.end(), row, row + static_cast<int>(s.pixelRect.width) * 4);
    }
    return out;
}

} // namespace

TEST(GameAtlasTest, EveryDocumentedSpriteIsDrawnInsideTheTexture) {
    const auto atlas = Scrumble::Game::UI::GameAtlas::Shared();
    const UiTexture& texture = atlas->Texture();
    for (const std::string& name : kDocumentedNames) {
        // Adds the sprite's name to every failure in this pass, as the checks below do not print
        // it themselves.
        SCOPED_TRACE(name);
        const Sprite* s = atlas->Find(name);
        // The checks below dereference the sprite, so the first name that is not found ends the
        // whole test.
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->texture, &texture);
        EXPECT_GE(s->pixelRect.x, 0.f);
        EXPECT_GE(s->pixelRect.y, 0.f);
        EXPECT_LE(s->pixelRect.XMax(), texture.Width());
        EXPECT_LE(s->pixelRect.YMax(), texture.Height());
        // Something real is drawn: not empty, and not a filled square either (except the white block).
        const double coverage = Coverage(*atlas, *s);
        EXPECT_GT(coverage, 0.05);
        // These four names are let off the upper bound, but must still pass the lower one.
        if (name != "White" && name != "Panel" && name != "Button_Rounded" && name != "Logo") {
            EXPECT_LT(coverage, 0.9);
        }
    }
    // An unknown name must give null and not some substitute picture.
    EXPECT_EQ(atlas->Find("NoSuchSprite"), nullptr);
}

TEST(GameAtlasTest, SpritesAreDistinctAndAliasesShareTheirSprite) {
    const auto atlas = Scrumble::Game::UI::GameAtlas::Shared();
    std::set<std::vector<std::uint8_t>> seen;
    std::set<const Sprite*> sprites;
    for (const std::string& name : kDocumentedNames) {
        const Sprite* s = atlas->Find(name);
        ASSERT_NE(s, nullptr) << name;
        // An alias returns the same Sprite pointer as its first name. Without this skip, its
        // pixels would already be in the set and it would be reported as a copy of itself.
        if (!sprites.insert(s).second) continue; // an alias
        EXPECT_TRUE(seen.insert(PixelsOf(*atlas, *s)).second) << name << " looks exactly like another sprite";
    }
    EXPECT_EQ(atlas->Find("StarMain"), atlas->Find("Star_Filled"));
}

TEST(GameAtlasTest, NineSliceFramesHaveBordersAndWhiteIsOpaque) {
    const auto atlas = Scrumble::Game::UI::GameAtlas::Shared();
    // glm::vec4(40.f) fills all four components, so the border must be 40 on every side.
    EXPECT_EQ(atlas->Find("Button_Rounded")->border, glm::vec4(40.f));
    EXPECT_EQ(atlas->Find("Panel")->border, glm::vec4(48.f));
    const Sprite& white = *atlas->Find("White");
    // Samples 4 pixels in from the corner on both axes, so the sprite has to be at least 5 pixels
    // wide and high for the sample to be its own.
    const std::uint8_t* p = atlas->Texture().PixelAt(static_cast<int>(white.pixelRect.x) + 4,
                                                       static_cast<int>(white.pixelRect.y) + 4);
    EXPECT_EQ(p[0], 255);
    EXPECT_EQ(p[3], 255);
}

// Leaves the atlas as a picture at $SCRUMBLE_ATLAS_PNG when set; otherwise writes it to a folder of its own and removes it.
TEST(GameAtlasTest, DumpsToPng) {
    const auto atlas = Scrumble::Game::UI::GameAtlas::Shared();
    const char* wanted = std::getenv("SCRUMBLE_ATLAS_PNG");
    // Declared before the path and alive until the test ends, so the folder still exists when the
    // file is written and measured.
    const TestSupport::TempDir dir;
    const std::string path = wanted ? wanted : (dir / "atlas.png").string();
    AtlasPreview::Write(path, atlas->Texture());
    // file_size throws if no file was written; the limit also rules out a file that is nearly
    // empty.
    EXPECT_GT(std::filesystem::file_size(path), 1000u);
}
