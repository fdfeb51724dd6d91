// The particle shapes' texels are laid out as the particle shader reads them: one layer per shape in
// ParticleShape's order, rows from the quad's bottom up, corners on the edge texels, shading stored as
// the shader decodes it; and every shape is empty at the quad's corners, so a turned puff reading past
// its layer's edge (clamped) reads nothing.
#include <gtest/gtest.h>

#include "engine/render/ParticleShapeAtlas.h"

using namespace Engine;

namespace {

constexpr int kSize = ParticleShapeAtlas::kSize;

glm::vec3 TexelAt(const std::vector<std::uint8_t>& texels, ParticleShape shape, int x, int y) {
    const std::size_t i = ((static_cast<std::size_t>(shape) * kSize + y) * kSize + x) * 4;
    return glm::vec3(texels[i], texels[i + 1], texels[i + 2]) / 255.f;
}

TEST(ParticleShapeAtlasTest, LayersHoldEachShapeUprightWithItsShadingAndEmptyCorners) {
    const std::vector<std::uint8_t> texels = ParticleShapeAtlas::Texels();
    ASSERT_EQ(texels.size(), static_cast<std::size_t>(ParticleShapeAtlas::kShapes) * kSize * kSize * 4);
    EXPECT_FLOAT_EQ(ParticleShapeAtlas::TexelPoint(0), -1.f);
    EXPECT_FLOAT_EQ(ParticleShapeAtlas::TexelPoint(kSize - 1), 1.f);

    const int mid = kSize / 2, last = kSize - 1;
    for (int s = 0; s < ParticleShapeAtlas::kShapes; ++s) {
        const auto shape = static_cast<ParticleShape>(s);
        for (const auto& [x, y] : {std::pair{0, 0}, {last, 0}, {0, last}, {last, last}}) {
            EXPECT_EQ(TexelAt(texels, shape, x, y).x, 0.f) << "shape " << s << " corner " << x << "," << y;
        }
        EXPECT_GT(TexelAt(texels, shape, mid, mid).x, 0.5f) << "shape " << s << " covers its centre";
    }
    // Rows run from the bottom up: a flame's tongue is cut off by the quad's top edge, not its bottom one.
    EXPECT_GT(TexelAt(texels, ParticleShape::Flame, mid, last).x, 0.3f);
    EXPECT_EQ(TexelAt(texels, ParticleShape::Flame, mid, 0).x, 0.f);
    // A droplet darkens towards its rim, decoded as the shader does; its highlight sits up and to the left.
    const auto shade = [&](int x, int y) {
        return ParticleShapeAtlas::kShadeFloor + ParticleShapeAtlas::kShadeRange * TexelAt(texels, ParticleShape::Droplet, x, y).y;
    };
    EXPECT_NEAR(shade(mid, mid), 1.f, 0.01f);
    EXPECT_NEAR(shade(last, mid), 0.85f, 0.01f);
    EXPECT_NEAR(shade(0, mid), 0.85f, 0.01f);
    const int highlightX = static_cast<int>((1.f - 0.3f) * 0.5f * last + 0.5f), highlightY = static_cast<int>((1.f + 0.35f) * 0.5f * last + 0.5f);
    EXPECT_GT(TexelAt(texels, ParticleShape::Droplet, highlightX, highlightY).z, 0.8f);
    EXPECT_LT(TexelAt(texels, ParticleShape::Droplet, last - highlightX, last - highlightY).z, 0.05f);
    // Shapes without a shading of their own keep the colour as it is.
    EXPECT_NEAR(ParticleShapeAtlas::kShadeFloor + ParticleShapeAtlas::kShadeRange * TexelAt(texels, ParticleShape::Soft, mid, mid).y, 1.f, 0.01f);
}

} // namespace
