/*
 * Shapes are rasterised from their signed distance, negative inside, into floating-point
 * premultiplied pixels. The fills give Paint a coverage function and a colour function; Paint
 * walks the shape's bounds in tiles and passes covered pixels to Blend. Outline and Body are built
 * from those fills, and since each call composites over the earlier ones, call order is stacking
 * order. CopyTo turns the result into bytes at the end.
 */
#include "engine/ui/ShapePainter.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/UiTexture.h"

namespace Engine {

namespace {
constexpr int kTile = 8;
}

// Sizes below 1 are raised to 1, and the floor on designWidth prevents a division by zero. Width
// alone sets the scale: 200 pixels over 100 units gives 2 pixels per unit on both axes.
ShapePainter::ShapePainter(int width, int height, float designWidth)
    : _width(std::max(width, 1)), _height(std::max(height, 1)),
      _pixelsPerUnit(static_cast<float>(std::max(width, 1)) / std::max(designWidth, 1e-3f)),
      _pixels(static_cast<std::size_t>(_width) * _height, glm::vec4(0.f)) {}

glm::vec4 ShapePainter::Hex(std::uint32_t rgb, float alpha) {
    return {((rgb >> 16) & 0xFF) / 255.f, ((rgb >> 8) & 0xFF) / 255.f, (rgb & 0xFF) / 255.f, alpha};
}

glm::vec4 ShapePainter::Mix(const glm::vec4& a, const glm::vec4& b, float t) { return a + (b - a) * t; }

glm::vec4 ShapePainter::OutlineColor(const glm::vec4& fillColor) {
    const glm::vec4 navy = Hex(0x2A2547);
    // The fill is cut to 35% brightness and moved 55% of the way to navy, so white's red channel
    // ends near 0.25. Both inputs are opaque here; the fill's own alpha is put back afterwards.
    glm::vec4 shade = Mix(glm::vec4(glm::vec3(fillColor) * 0.35f, 1.f), navy, 0.55f);
    shade.a = fillColor.a;
    return shade;
}

// At one pixel per unit and 100 rows, row 0 maps to y = 99.5 and row 99 to 0.5. The arguments are
// floats so that Paint can also ask for tile centres lying between pixels.
glm::vec2 ShapePainter::DesignPoint(float px, float py) const {
    // Pixel centres; design y grows upwards while rows grow downwards.
    return {(px + 0.5f) / _pixelsPerUnit, (static_cast<float>(_height) - (py + 0.5f)) / _pixelsPerUnit};
}

void ShapePainter::Blend(int x, int y, const glm::vec4& straight, float coverage) {
    const float a = straight.a * coverage;
    if (a <= 0.f) return;
    glm::vec4& dst = _pixels[static_cast<std::size_t>(y) * _width + x];
    // Source-over in premultiplied form: opaque white at half coverage on an empty pixel stores
    // 0.5 in all four channels. The index is not checked here; Paint clips x and y to the picture.
    dst = glm::vec4(glm::vec3(straight) * a, a) + dst * (1.f - a);
}

template <class Coverage, class ColorAt>
void ShapePainter::Paint(const VectorShape& shape, float margin, Coverage&& coverage, ColorAt&& colorAt) {
    const Rect bounds = shape.Bounds();
    const int x0 = std::max(0, static_cast<int>(std::floor(bounds.x * _pixelsPerUnit)) - 2);
    const int x1 = std::min(_width, static_cast<int>(std::ceil(bounds.XMax() * _pixelsPerUnit)) + 2);
    // Rows run downwards, so the top of the bounds gives the first row. A shape wholly outside the
    // picture leaves an empty range and the loops do not run.
    const int y0 = std::max(0, static_cast<int>(std::floor(_height - bounds.YMax() * _pixelsPerUnit)) - 2);
    const int y1 = std::min(_height, static_cast<int>(std::ceil(_height - bounds.y * _pixelsPerUnit)) + 2);
    // A tile's pixels lie within this many pixels of its centre; the margin covers soft edges.
    const float reach = kTile * 0.7072f + 1.f + margin;
    for (int ty = y0; ty < y1; ty += kTile) {
        for (int tx = x0; tx < x1; tx += kTile) {
            const int ex = std::min(tx + kTile, x1);
            const int ey = std::min(ty + kTile, y1);
            // The last pixel is ex - 1, hence the half taken off: a tile over 0..7 has its centre
            // at 3.5.
            const float centreX = (tx + ex) * 0.5f - 0.5f;
            const float centreY = (ty + ey) * 0.5f - 0.5f;
            const float d = shape.Distance(DesignPoint(centreX, centreY)) * _pixelsPerUnit;
            // Skipping a tile relies on Distance never overstating how far away the shape is;
            // otherwise pieces of the edge would go missing.
            if (d > reach) continue;
            const bool solid = d < -reach;
            for (int y = ty; y < ey; ++y) {
                for (int x = tx; x < ex; ++x) {
                    const glm::vec2 p = DesignPoint(static_cast<float>(x), static_cast<float>(y));
                    const float c = solid ? 1.f : coverage(shape.Distance(p) * _pixelsPerUnit);
                    if (c > 0.f) Blend(x, y, colorAt(p), c);
                }
            }
        }
    }
}

void ShapePainter::Fill(const VectorShape& shape, const glm::vec4& color) {
    // The ramp is one pixel wide and centred on the edge: coverage is 1 at -0.5, 0.5 on the edge
    // and 0 at +0.5.
    Paint(shape, 0.f, [](float d) { return std::clamp(0.5f - d, 0.f, 1.f); }, [&](glm::vec2) { return color; });
}

void ShapePainter::FillVertical(const VectorShape& shape, const glm::vec4& bottomColor, const glm::vec4& topColor,
                                float y0, float y1) {
    // The sign of the span is kept, so y0 may lie above y1. When the two coincide, the small span
    // turns the gradient into a hard step instead of dividing by zero.
    const float span = std::abs(y1 - y0) > 1e-4f ? y1 - y0 : 1e-4f;
    Paint(shape, 0.f, [](float d) { return std::clamp(0.5f - d, 0.f, 1.f); },
          [&](glm::vec2 p) { return Mix(bottomColor, topColor, std::clamp((p.y - y0) / span, 0.f, 1.f)); });
}

void ShapePainter::FillSoft(const VectorShape& shape, const glm::vec4& color, float softness) {
    // The one-pixel minimum keeps the division below valid when softness is zero.
    const float band = std::max(softness * _pixelsPerUnit, 1.f);
    Paint(shape, 0.f, [band](float d) {
        const float t = std::clamp(-d / band, 0.f, 1.f);
        return t * t * (3.f - 2.f * t);
    }, [&](glm::vec2) { return color; });
}

void ShapePainter::Outline(const VectorShape& shape, const glm::vec4& fillColor) {
    // This fills the whole grown shape, not just a ring, so the body has to be drawn after it.
    Fill(shape.Grown(_outlineWidth), OutlineColor(fillColor));
}

void ShapePainter::Body(const VectorShape& shape, const glm::vec4& fillColor) {
    Fill(shape, fillColor);
    const Rect b = shape.Bounds();
    const float size = std::min(b.width, b.height);
    // Darker along the bottom: the shape minus itself moved up.
    const float shadeDepth = std::clamp(size * 0.12f, 1.5f, 6.f);
    glm::vec4 shade = glm::vec4(glm::vec3(fillColor) * 0.8f, fillColor.a);
    Fill(shape - shape.Moved({0.f, shadeDepth}), shade);
    // A soft light band just inside the top edge.
    const float inset = std::clamp(size * 0.07f, 1.f, 4.f);
    const float band = std::clamp(size * 0.14f, 1.5f, 7.f);
    const VectorShape inner = shape.Grown(-inset);
    // Subtracting the lowered copy leaves only the upper strip, and scaling by the fill's alpha
    // keeps the highlight faint on translucent shapes.
    FillSoft(inner - inner.Moved({0.f, -band}), glm::vec4(1.f, 1.f, 1.f, 0.45f * fillColor.a), band * 0.5f);
}

void ShapePainter::Styled(const VectorShape& shape, const glm::vec4& fillColor) {
    Outline(shape, fillColor);
    Body(shape, fillColor);
}

void ShapePainter::CopyTo(UiTexture& texture, int x, int y) const {
    for (int row = 0; row < _height; ++row) {
        const int ty = y + row;
        // Pixels outside the texture are dropped one by one, so x and y may be negative and a
        // picture may hang over an edge.
        if (ty < 0 || ty >= texture.Height()) continue;
        for (int col = 0; col < _width; ++col) {
            const int tx = x + col;
            if (tx < 0 || tx >= texture.Width()) continue;
            // Clamping first keeps the rounded value within a byte. The texture's pixels are
            // overwritten, not blended.
            const glm::vec4 p = glm::clamp(Pixel(col, row), 0.f, 1.f);
            std::uint8_t* out = texture.PixelAt(tx, ty);
            for (int i = 0; i < 4; ++i) out[i] = static_cast<std::uint8_t>(std::lround(p[i] * 255.f));
        }
    }
}

} // namespace Engine
