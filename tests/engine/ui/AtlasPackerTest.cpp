// The packer: every drawing gets its own place inside the texture, painted with its own pixels, with its
// border and aliases; a set that cannot fit is refused rather than cut.
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/AtlasPacker.h"
#include "engine/ui/ShapePainter.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/VectorShape.h"

using namespace Engine;

namespace {

// The colour is captured by value because the paint function outlives this call and runs later,
// when the drawing is packed.
AtlasPacker::Drawing Square(const char* name, int size, glm::vec4 color, std::vector<std::string> aliases = {}) {
    return {name, size, size, 10.f, glm::vec4(0.f),
            [color](ShapePainter& p) { p.Fill(VectorShape::Box({5.f, 5.f}, {6.f, 6.f}, 0.f), color); }, aliases};
}

// The comparisons are strict, so rectangles that only share an edge do not overlap: one ending at
// 64 and one starting at 64 are fine.
bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.XMax() && b.x < a.XMax() && a.y < b.YMax() && b.y < a.YMax();
}

TEST(AtlasPackerTest, EachDrawingHasItsOwnPaintedPlaceWithBorderAndAliases) {
    std::vector<AtlasPacker::Drawing> drawings{Square("Red", 64, {1, 0, 0, 1}, {"Crimson"}),
                                               Square("Blue", 32, {0, 0, 1, 1})};
    // The frame borrows the blue square's paint function but has its own size and a border of 8.
    // The temporary is complete before the vector grows, so reading drawings[1] here is valid.
    drawings.push_back({"Frame", 48, 24, 10.f, glm::vec4(8.f), drawings[1].paint, {}});
    const auto atlas = AtlasPacker::Pack(drawings);
    const UiTexture& texture = atlas->Texture();
    std::vector<const Sprite*> placed;
    for (const char* name : {"Red", "Blue", "Frame"}) {
        SCOPED_TRACE(name);
        const Sprite* s = atlas->Find(name);
        ASSERT_NE(s, nullptr);
        EXPECT_GE(s->pixelRect.x, 0.f);
        EXPECT_GE(s->pixelRect.y, 0.f);
        EXPECT_LE(s->pixelRect.XMax(), texture.Width());
        EXPECT_LE(s->pixelRect.YMax(), texture.Height());
        // Each sprite is compared with those placed before it, which covers all three pairs.
        for (const Sprite* other : placed) EXPECT_FALSE(Overlap(s->pixelRect, other->pixelRect));
        placed.push_back(s);
    }
    EXPECT_EQ(atlas->Find("Red")->pixelRect.width, 64.f);
    EXPECT_EQ(atlas->Find("Frame")->pixelRect.height, 24.f);
    EXPECT_EQ(atlas->Find("Frame")->border, glm::vec4(8.f));
    // An alias leads to the very same sprite, not to a copy, and an unknown name gives null.
    EXPECT_EQ(atlas->Find("Crimson"), atlas->Find("Red"));
    EXPECT_EQ(atlas->Find("Green"), nullptr);
    const Sprite& red = *atlas->Find("Red");
    // Half of 64 is 32, so this pixel is the square's middle, away from its edges. Red full and
    // blue zero show that the place holds its own drawing.
    const std::uint8_t* middle = texture.PixelAt(static_cast<int>(red.pixelRect.x) + 32, static_cast<int>(red.pixelRect.y) + 32);
    EXPECT_EQ(middle[0], 255);
    EXPECT_EQ(middle[2], 0);
    EXPECT_EQ(middle[3], 255);
}

TEST(AtlasPackerTest, ASetThatCannotFitIsRefused) {
    EXPECT_THROW(AtlasPacker::Pack({Square("Huge", 2000, {1, 1, 1, 1})}), std::runtime_error);
}

} // namespace
