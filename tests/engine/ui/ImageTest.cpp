// Image geometry in the draw list: fills (horizontal, vertical, radial), nine-slicing, tiling and
// preserved proportions, all in screen pixels.
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTexture.h"

using namespace Engine;

namespace {

struct Coverage {
    float area = 0.f;
    glm::vec2 centroid{0.f};
    int triangles = 0;
};

// Area and centroid of everything in the list, from its triangles.
Coverage Measure(const UiDrawList& list) {
    Coverage c;
    const auto& v = list.Vertices();
    const auto& idx = list.Indices();
    glm::vec2 weighted(0.f);
    for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
        const glm::vec2 a = v[idx[i]].position, b = v[idx[i + 1]].position, d = v[idx[i + 2]].position;
        const float area = std::abs((b.x - a.x) * (d.y - a.y) - (d.x - a.x) * (b.y - a.y)) * 0.5f;
        c.area += area;
        weighted += area * (a + b + d) / 3.f;
        ++c.triangles;
    }
    if (c.area > 0.f) c.centroid = weighted / c.area;
    return c;
}

class ImageTest : public UiTest::Scene {
protected:
    // A 200 x 200 image with its centre at (500, 500).
    Image* Square() { return MakeImage("image", MakeCanvas(), {400.f, 400.f}, {200.f, 200.f}); }
    const UiDrawList& Build() { return UiSystem::Of(world).BuildDrawList(); }
    // A sprite covering the whole of `texture`, v running top (0) to bottom (1) as in the atlases.
    static Sprite Whole(UiTexture& texture) {
        Sprite sprite;
        sprite.texture = &texture;
        sprite.pixelRect = {0.f, 0.f, static_cast<float>(texture.Width()), static_cast<float>(texture.Height())};
        sprite.uvMin = {0.f, 1.f};
        sprite.uvMax = {1.f, 0.f};
        return sprite;
    }
};

// Fills sweep angles in the picture's square, so shares of area equal shares of the turn at
// multiples of an eighth (the square's corners), which is what these cases use.
struct RadialCase {
    int origin;
    bool clockwise;
    float amount;
    float areaShare;
    glm::vec2 centroidSide; // sign of the centroid's offset from the centre on each axis (0: centred)
};

TEST_F(ImageTest, RadialFillCoversItsShareSweepingFromItsOrigin) {
    Image* image = Square();
    image->type = ImageType::Filled;
    image->fillMethod = FillMethod::Radial360;
    const RadialCase cases[] = {
        {Image::kRadialTop, true, 0.25f, 0.25f, {1.f, 1.f}},      // one quadrant: top-right
        {Image::kRadialTop, false, 0.25f, 0.25f, {-1.f, 1.f}},    // top-left
        {Image::kRadialBottom, true, 0.5f, 0.5f, {-1.f, 0.f}},    // bottom going clockwise: the left half
        {Image::kRadialBottom, false, 0.5f, 0.5f, {1.f, 0.f}},
        {Image::kRadialRight, true, 0.125f, 0.125f, {1.f, -1.f}}, // an eighth: right edge down to the corner
        {Image::kRadialLeft, true, 0.75f, 0.75f, {1.f, 1.f}},     // all but the bottom-left quadrant
        {Image::kRadialTop, true, 0.875f, 0.875f, {1.f, -1.f}},   // all but the top-left corner's eighth
        {Image::kRadialTop, true, 1.f, 1.f, {0.f, 0.f}},
    };
    for (const RadialCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "origin " << c.origin << (c.clockwise ? " cw " : " ccw ") << c.amount);
        image->fillOrigin = c.origin;
        image->fillClockwise = c.clockwise;
        image->fillAmount = c.amount;
        const Coverage cov = Measure(Build());
        EXPECT_NEAR(cov.area, 200.f * 200.f * c.areaShare, 1.f);
        for (int axis = 0; axis < 2; ++axis) {
            const float offset = cov.centroid[axis] - 500.f;
            if (c.centroidSide[axis] == 0.f) EXPECT_NEAR(offset, 0.f, 0.5f) << "axis " << axis;
            else EXPECT_GT(offset * c.centroidSide[axis], 1.f) << "axis " << axis;
        }
    }
    image->fillAmount = 0.f;
    EXPECT_TRUE(Build().Empty());
}

TEST_F(ImageTest, LinearFillsCutThePictureAndItsTextureTogether) {
    Image* image = Square();
    UiTexture texture(64, 64);
    Sprite sprite = Whole(texture);
    image->sprite = &sprite;
    image->type = ImageType::Filled;
    image->fillAmount = 0.3f;

    image->fillMethod = FillMethod::Horizontal;
    image->fillOrigin = Image::kOriginRight;
    const UiDrawList& fromRight = Build();
    ASSERT_EQ(fromRight.Vertices().size(), 4u);
    EXPECT_NEAR(fromRight.Vertices()[0].position.x, 540.f, 1e-3f); // bottom-left corner
    EXPECT_NEAR(fromRight.Vertices()[0].uv.x, 0.7f, 1e-5f);
    EXPECT_NEAR(fromRight.Vertices()[2].position.x, 600.f, 1e-3f);
    EXPECT_EQ(fromRight.Commands()[0].texture, &texture);

    image->fillMethod = FillMethod::Vertical;
    image->fillOrigin = Image::kOriginBottom;
    const UiDrawList& fromBottom = Build();
    EXPECT_NEAR(fromBottom.Vertices()[2].position.y, 460.f, 1e-3f); // top-right corner
    EXPECT_NEAR(fromBottom.Vertices()[2].uv.y, 0.7f, 1e-5f);         // v runs top (0) to bottom (1)
    EXPECT_NEAR(Measure(fromBottom).area, 200.f * 60.f, 1e-2f);
}

TEST_F(ImageTest, SlicedKeepsCornersAndStretchesTheMiddle) {
    Image* image = Square();
    UiTexture texture(32, 32);
    Sprite sprite = Whole(texture);
    sprite.border = glm::vec4(8.f);
    image->sprite = &sprite;
    image->type = ImageType::Sliced;

    const UiDrawList& list = Build();
    ASSERT_EQ(list.Vertices().size(), 9u * 4u);
    const UiVertex& corner = list.Vertices()[2]; // top-right of the bottom-left cell
    EXPECT_NEAR(corner.position.x, 408.f, 1e-3f);
    EXPECT_NEAR(corner.position.y, 408.f, 1e-3f);
    EXPECT_NEAR(corner.uv.x, 0.25f, 1e-5f);
    EXPECT_NEAR(corner.uv.y, 0.75f, 1e-5f);
    EXPECT_NEAR(Measure(list).area, 200.f * 200.f, 1e-2f);

    // Half the pixels per unit doubles the corners; a hollow frame has eight cells.
    image->pixelsPerUnitMultiplier = 0.5f;
    image->fillCenter = false;
    const UiDrawList& frame = Build();
    EXPECT_EQ(frame.Vertices().size(), 8u * 4u);
    EXPECT_NEAR(frame.Vertices()[2].position.x, 416.f, 1e-3f);

    // A rectangle smaller than both corners shrinks them together; nothing overlaps.
    image->pixelsPerUnitMultiplier = 1.f;
    image->fillCenter = true;
    image->GetRectTransform()->sizeDelta = {10.f, 200.f};
    EXPECT_NEAR(Measure(Build()).area, 10.f * 200.f, 1e-2f);
}

TEST_F(ImageTest, PreserveAspectFitsThePictureAtThePivotAndTiledRepeatsIt) {
    Image* image = Square();
    UiTexture texture(64, 32);
    Sprite sprite = Whole(texture); // twice as wide as tall
    image->sprite = &sprite;
    image->preserveAspect = true;
    const UiDrawList& atBottom = Build(); // the pivot is the bottom-left corner
    EXPECT_NEAR(atBottom.Vertices()[0].position.y, 400.f, 1e-3f);
    EXPECT_NEAR(atBottom.Vertices()[2].position.y, 500.f, 1e-3f);
    RectTransform* rt = image->GetRectTransform();
    rt->pivot = glm::vec2(0.5f);
    rt->anchoredPosition = glm::vec2(500.f);
    const UiDrawList& centred = Build();
    EXPECT_NEAR(centred.Vertices()[0].position.y, 450.f, 1e-3f);
    EXPECT_NEAR(centred.Vertices()[2].position.y, 550.f, 1e-3f);
    EXPECT_NEAR(centred.Vertices()[2].position.x, 600.f, 1e-3f);
    rt->pivot = glm::vec2(0.f);
    rt->anchoredPosition = glm::vec2(400.f);

    image->preserveAspect = false;
    image->type = ImageType::Tiled;
    image->GetRectTransform()->sizeDelta = {100.f, 40.f}; // one and a half tiles across, 1.25 up
    const UiDrawList& tiled = Build();
    EXPECT_EQ(tiled.Vertices().size(), 4u * 4u);
    EXPECT_NEAR(Measure(tiled).area, 100.f * 40.f, 1e-2f);
    EXPECT_NEAR(tiled.Vertices().back().uv.x, 0.f, 1e-5f);
    EXPECT_NEAR(tiled.Vertices()[6].uv.x, 36.f / 64.f, 1e-5f); // the cut-off last column
}

} // namespace
