// Text layout and drawing: wrapping, alignment, best fit and truncation keep the text in its box;
// colour tags; outline and shadow under the letters, rasterised at the on-screen size.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiSystem.h"

using namespace Engine;

namespace {

constexpr float kSlack = 1e-3f;

std::string LineText(const TextGenerator& g, const TextLine& line) {
    std::string out;
    for (std::uint32_t i = line.firstGlyph; i < line.firstGlyph + line.glyphCount; ++i) {
        out += static_cast<char>(g.Glyphs()[i].codepoint);
    }
    return out;
}

void ExpectInside(const Rect& inner, const Rect& outer) {
    EXPECT_GE(inner.x, outer.x - kSlack);
    EXPECT_GE(inner.y, outer.y - kSlack);
    EXPECT_LE(inner.XMax(), outer.XMax() + kSlack);
    EXPECT_LE(inner.YMax(), outer.YMax() + kSlack);
}

class TextTest : public ::testing::Test {
protected:
    void SetUp() override {
        font = Font::Default(FontStyle::Bold);
        ASSERT_NE(font, nullptr);
        settings.font = font.get();
        settings.fontSize = 32.f;
    }
    std::shared_ptr<Font> font;
    TextSettings settings;
    TextGenerator generator;
};

TEST_F(TextTest, WrapsAtSpacesAndKeepsEveryLineInsideTheWidth) {
    const Rect box{0.f, 0.f, 300.f, 1000.f};
    const std::string text = "Push the other karts into the water before the tiles crumble away";
    generator.Generate(text, settings, box);
    ASSERT_GT(generator.Lines().size(), 2u);
    std::string joined;
    for (const TextLine& line : generator.Lines()) {
        EXPECT_LE(line.width, box.width + kSlack);
        const std::string s = LineText(generator, line);
        EXPECT_NE(s.front(), ' ');
        joined += s;
    }
    EXPECT_EQ(joined, text); // nothing lost, nothing added; breaks only after spaces
    ExpectInside(generator.TextBounds(), box);

    // A word longer than the whole line breaks between letters.
    generator.Generate("Supercalifragilistic", settings, Rect{0.f, 0.f, 100.f, 1000.f});
    EXPECT_GT(generator.Lines().size(), 2u);
    for (const TextLine& line : generator.Lines()) EXPECT_LE(line.width, 100.f + kSlack);

    // Newlines always break; without wrapping nothing else does.
    settings.horizontalOverflow = HorizontalWrapMode::Overflow;
    generator.Generate(text + "\nsecond", settings, box);
    ASSERT_EQ(generator.Lines().size(), 2u);
    EXPECT_GT(generator.Lines()[0].width, box.width);
    EXPECT_NEAR(generator.PreferredWidth(text, settings), generator.Lines()[0].width, kSlack);
}

TEST_F(TextTest, NineAlignmentsPlaceTheBlockOfLines) {
    const Rect box{100.f, 200.f, 400.f, 300.f};
    settings.horizontalOverflow = HorizontalWrapMode::Overflow;
    for (int anchor = 0; anchor < 9; ++anchor) {
        SCOPED_TRACE(anchor);
        settings.alignment = static_cast<TextAnchor>(anchor);
        generator.Generate("Play\nSettings", settings, box);
        const Rect b = generator.TextBounds();
        ExpectInside(b, box);
        const int column = anchor % 3;
        const int row = anchor / 3;
        const float x = column == 0 ? b.x - box.x : column == 1 ? b.Center().x - box.Center().x : b.XMax() - box.XMax();
        const float y = row == 0 ? b.YMax() - box.YMax() : row == 1 ? b.Center().y - box.Center().y : b.y - box.y;
        EXPECT_NEAR(x, 0.f, 0.01f);
        EXPECT_NEAR(y, 0.f, 0.01f);
        // Each line is aligned on its own: the short line is indented unless aligned left.
        const auto& lines = generator.Lines();
        if (column == 0) EXPECT_EQ(lines[0].left, lines[1].left);
        else EXPECT_GT(lines[0].left, lines[1].left);
    }
}

TEST_F(TextTest, BestFitPicksTheLargestSizeThatFits) {
    const Rect box{0.f, 0.f, 240.f, 90.f};
    settings.bestFit = true;
    settings.bestFitMinSize = 8;
    settings.bestFitMaxSize = 80;
    const std::string text = "Tap left or right to steer your kart";
    generator.Generate(text, settings, box);
    const float size = generator.FontSize();
    EXPECT_GT(size, 8.f);
    EXPECT_LT(size, 80.f);
    EXPECT_FALSE(generator.Truncated());
    ExpectInside(generator.TextBounds(), box);
    // One size more would not fit.
    TextSettings bigger = settings;
    bigger.bestFit = false;
    bigger.verticalOverflow = VerticalWrapMode::Overflow;
    bigger.fontSize = size + 1.f;
    generator.Generate(text, bigger, box);
    EXPECT_GT(generator.TextBounds().height, box.height);

    // A short word gets the maximum; one that fits nowhere stays at the minimum and is truncated.
    generator.Generate("Go!", settings, Rect{0.f, 0.f, 1000.f, 1000.f});
    EXPECT_EQ(generator.FontSize(), 80.f);
    generator.Generate(text, settings, Rect{0.f, 0.f, 240.f, 4.f});
    EXPECT_EQ(generator.FontSize(), 8.f);
    EXPECT_TRUE(generator.Truncated());
}

TEST_F(TextTest, TruncationDropsTheLinesThatCrossTheBottom) {
    const Rect box{0.f, 0.f, 200.f, 100.f};
    const std::string text = "one two three four five six seven eight nine ten";
    generator.Generate(text, settings, box);
    EXPECT_TRUE(generator.Truncated());
    EXPECT_GE(generator.Lines().size(), 1u);
    ExpectInside(generator.TextBounds(), box);
    const std::size_t kept = generator.Lines().size();
    settings.verticalOverflow = VerticalWrapMode::Overflow;
    generator.Generate(text, settings, box);
    EXPECT_FALSE(generator.Truncated());
    EXPECT_GT(generator.Lines().size(), kept);
    EXPECT_NEAR(generator.PreferredHeight(text, settings, box.width), generator.TextBounds().height, kSlack);
}

TEST_F(TextTest, ColourTagsColourTheirLettersAndOtherTagsStayText) {
    settings.color = {1.f, 1.f, 1.f, 0.5f};
    generator.Generate("<color=#FF0000>ab<color=blue>c</color>d</color>e<b>", settings, Rect{0.f, 0.f, 1000.f, 100.f});
    const auto& g = generator.Glyphs();
    ASSERT_EQ(g.size(), 8u); // a b c d e < b >
    EXPECT_EQ(g[0].color, glm::vec4(1.f, 0.f, 0.f, 0.5f)); // the tag's colour, the label's alpha
    EXPECT_EQ(g[2].color, glm::vec4(0.f, 0.f, 1.f, 0.5f));
    EXPECT_EQ(g[3].color, glm::vec4(1.f, 0.f, 0.f, 0.5f));
    EXPECT_EQ(g[4].color, settings.color);
    EXPECT_EQ(g[5].codepoint, U'<');
    settings.richText = false;
    generator.Generate("<color=#FF0000>x", settings, Rect{0.f, 0.f, 1000.f, 100.f});
    EXPECT_EQ(generator.Glyphs().size(), 16u);
    // UTF-8 letters are single glyphs.
    generator.Generate("¡Olé!", settings, Rect{0.f, 0.f, 1000.f, 100.f});
    ASSERT_EQ(generator.Glyphs().size(), 5u);
    EXPECT_EQ(generator.Glyphs()[3].codepoint, U'é');
}

class TextDrawTest : public UiTest::Scene {};

TEST_F(TextDrawTest, OutlineAndShadowDrawUnderTheLettersAtScreenResolution) {
    GameObject* canvas = MakeCanvas();
    auto* scaler = canvas->AddComponent<CanvasScaler>();
    scaler->referenceResolution = {500.f, 1000.f}; // two pixels per canvas unit on this screen
    RectTransform* rt = MakeRect("label", canvas, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.f, 0.f}, {400.f, 100.f}});
    auto* text = rt->gameObject()->AddComponent<Text>();
    text->text = "GO GO";
    text->fontSize = 40;
    text->color = {1.f, 1.f, 0.f, 1.f};
    text->outline = true;
    text->outlineColor = {0.f, 0.f, 0.f, 1.f};
    text->shadow = true;

    const UiDrawList& list = UiSystem::Of(world).BuildDrawList();
    ASSERT_EQ(list.Vertices().size(), 3u * 4u * 4u); // shadow, outline, fill for four letters
    const auto colourOfQuad = [&](int quad) { return list.Vertices()[static_cast<std::size_t>(quad) * 4].color; };
    EXPECT_EQ(colourOfQuad(0), text->shadowColor);
    EXPECT_EQ(colourOfQuad(4), text->outlineColor);
    EXPECT_EQ(colourOfQuad(8), text->color);
    EXPECT_EQ(list.Commands().back().texture, &text->ResolvedFont()->Texture());

    // Crisp: one glyph-image pixel per screen pixel (rasterised at 40 x 2 = 80 pixels).
    const Font::Glyph g = Font::Default(FontStyle::Bold)->GetGlyph('G', 80);
    const glm::vec2 bl = list.Vertices()[8 * 4].position;
    const glm::vec2 tr = list.Vertices()[8 * 4 + 2].position;
    EXPECT_NEAR(tr.x - bl.x, static_cast<float>(g.width), 1e-2f);
    EXPECT_NEAR(tr.y - bl.y, static_cast<float>(g.height), 1e-2f);
    // The outline image is the glyph grown by the outline's width in screen pixels (3 x 2).
    const glm::vec2 obl = list.Vertices()[4 * 4].position;
    EXPECT_NEAR(bl.x - obl.x, 6.f, 1.f);

    // Every quad's texture rectangle holds ink in the font's atlas, even after the atlas had to
    // grow while the frame was gathered (which moves texture coordinates).
    for (int size = 10; size < 130; size += 3) {
        text->fontSize = size;
        const UiDrawList& again = UiSystem::Of(world).BuildDrawList();
        const UiTexture& atlas = text->ResolvedFont()->Texture();
        for (std::size_t q = 0; q < again.Vertices().size(); q += 4) {
            const glm::vec2 a = again.Vertices()[q].uv * glm::vec2(atlas.Width(), atlas.Height());
            const glm::vec2 b = again.Vertices()[q + 2].uv * glm::vec2(atlas.Width(), atlas.Height());
            int ink = 0;
            for (int y = static_cast<int>(std::min(a.y, b.y)); y < static_cast<int>(std::max(a.y, b.y)); ++y) {
                for (int x = static_cast<int>(a.x); x < static_cast<int>(b.x); ++x) ink += atlas.PixelAt(x, y)[3] > 0;
            }
            ASSERT_GT(ink, 0) << "size " << size << " quad " << q / 4;
        }
    }
}

TEST_F(TextDrawTest, MeasuringNeedsNoRenderer) {
    GameObject* canvas = MakeCanvas();
    RectTransform* rt = MakeRect("label", canvas, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.f, 0.f}, {150.f, 60.f}});
    auto* text = rt->gameObject()->AddComponent<Text>();
    text->text = "Level 12";
    text->bestFit = true;
    text->bestFitMaxSize = 60;
    const TextGenerator& layout = text->Layout();
    EXPECT_LE(layout.FontSize(), 60.f);
    ExpectInside(layout.TextBounds(), rt->GetLocalRect());
    EXPECT_GT(text->PreferredWidth(), 0.f);
    EXPECT_GT(text->PreferredHeight(), 0.f);
}

} // namespace
