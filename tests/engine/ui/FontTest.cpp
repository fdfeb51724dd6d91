// Fonts: found through fontconfig, measured from their metrics, glyph images cached per size.
#include <gtest/gtest.h>

#include "engine/ui/Font.h"

using namespace Engine;

namespace {

class FontTest : public ::testing::Test {
protected:
    void SetUp() override {
        font = Font::Default(FontStyle::Bold);
        ASSERT_NE(font, nullptr) << "no TrueType font found through fontconfig";
    }
    std::shared_ptr<Font> font;
};

TEST_F(FontTest, DefaultFamilyIsFoundInEachStyle) {
    EXPECT_NE(Font::FindFile(Font::kDefaultFamily, FontStyle::Bold).find(".ttf"), std::string::npos);
    EXPECT_NE(Font::FindFile(Font::kDefaultFamily, FontStyle::Normal), Font::FindFile(Font::kDefaultFamily, FontStyle::Bold));
    EXPECT_EQ(Font::Default(FontStyle::Bold), font); // loaded once, shared
    EXPECT_THROW(Font::Load("/no/such/font.ttf"), std::runtime_error);
}

TEST_F(FontTest, MetricsScaleWithSizeAndDifferPerLetter) {
    EXPECT_GT(font->Ascent(32.f), 0.f);
    EXPECT_LT(font->Descent(32.f), 0.f);
    EXPECT_GE(font->LineHeight(32.f), font->Ascent(32.f) - font->Descent(32.f));
    EXPECT_NEAR(font->Advance('W', 64.f), 2.f * font->Advance('W', 32.f), 1e-3f);
    EXPECT_GT(font->Advance('W', 32.f), font->Advance('i', 32.f));
    EXPECT_TRUE(font->HasGlyph('A'));
    EXPECT_FALSE(font->HasGlyph(0x10FFFD)); // a private-use code point no font draws
}

TEST_F(FontTest, GlyphImagesAreCachedPerSizeAndOutlineGrowsThem) {
    const Font::Glyph small = font->GetGlyph('O', 20);
    const Font::Glyph big = font->GetGlyph('O', 40);
    const Font::Glyph outlined = font->GetGlyph('O', 40, 3);
    EXPECT_GE(big.height, 2 * small.height - 2);
    EXPECT_GE(outlined.width, big.width + 4); // grown by about the outline on both sides
    EXPECT_LT(outlined.offsetX, big.offsetX);
    const std::uint32_t version = font->Texture().Version();
    const Font::Glyph again = font->GetGlyph('O', 40);
    EXPECT_EQ(again.x, big.x);
    EXPECT_EQ(again.y, big.y);
    EXPECT_EQ(font->Texture().Version(), version); // nothing rasterised twice
    EXPECT_TRUE(font->GetGlyph(' ', 40).Empty());
    // The image is white, premultiplied: the centre of the O's ring is ink.
    const std::uint8_t* ink = font->Texture().PixelAt(big.x + 2, big.y + big.height / 2);
    EXPECT_GT(ink[3], 100);
    EXPECT_EQ(ink[0], ink[3]);
}

} // namespace
