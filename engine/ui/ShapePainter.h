#pragma once
// ---------------------------------------------------------------------------
// ShapePainter: draws VectorShapes into a small picture with anti-aliased
// edges, in the one house style every icon of the game shares.
//
// Shapes are given in design units on a y-up grid (an icon is 100 x 100
// units whatever its pixel size), so icons are written once and rendered at
// any resolution. A pixel's coverage comes from its distance to the shape's
// edge, which gives smooth edges without supersampling; tiles far from any
// edge are filled or skipped whole.
//
// The house style (Styled): a dark outline around the shape, the flat fill,
// a slightly darker band along the bottom and a soft light band just inside
// the top, so every icon reads as the same chunky, friendly object. Parts of
// one icon share an outline by drawing all outlines first (Outline), then
// the bodies (Body).
// ---------------------------------------------------------------------------
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/ui/VectorShape.h"

namespace Engine {

class UiTexture;

class ShapePainter {
public:
    // A transparent picture of width x height pixels showing designWidth design units across.
    ShapePainter(int width, int height, float designWidth = 100.f);

    int Width() const { return _width; }
    int Height() const { return _height; }
    float PixelsPerUnit() const { return _pixelsPerUnit; }
    // Outline width of the house style, in design units.
    float OutlineWidth() const { return _outlineWidth; }
    void SetOutlineWidth(float units) { _outlineWidth = units; }

    // Plain fill, composited over what is there. Colours are straight RGBA.
    void Fill(const VectorShape& shape, const glm::vec4& color);
    // Fill blending from bottomColor at y0 to topColor at y1 (design units).
    void FillVertical(const VectorShape& shape, const glm::vec4& bottomColor, const glm::vec4& topColor, float y0,
                      float y1);
    // Fill whose edge fades over `softness` design units inwards (shadows, glows).
    void FillSoft(const VectorShape& shape, const glm::vec4& color, float softness);

    // House style.
    void Outline(const VectorShape& shape, const glm::vec4& fillColor);
    void Body(const VectorShape& shape, const glm::vec4& fillColor);
    void Styled(const VectorShape& shape, const glm::vec4& fillColor);
    // The outline colour of the house style for a fill colour: a deep shade leaning to navy.
    static glm::vec4 OutlineColor(const glm::vec4& fillColor);
    static glm::vec4 Hex(std::uint32_t rgb, float alpha = 1.f);
    static glm::vec4 Mix(const glm::vec4& a, const glm::vec4& b, float t);

    // Writes the picture (premultiplied RGBA8) into a texture at x, y (top row first).
    void CopyTo(UiTexture& texture, int x, int y) const;
    // Premultiplied pixel at column x, row y (row 0 at the top).
    glm::vec4 Pixel(int x, int y) const { return _pixels[static_cast<std::size_t>(y) * _width + x]; }

private:
    template <class Coverage, class ColorAt>
    void Paint(const VectorShape& shape, float margin, Coverage&& coverage, ColorAt&& colorAt);
    void Blend(int x, int y, const glm::vec4& straight, float coverage);
    glm::vec2 DesignPoint(float px, float py) const;

    int _width;
    int _height;
    float _pixelsPerUnit;
    float _outlineWidth = 4.5f;
    std::vector<glm::vec4> _pixels; // premultiplied, row 0 at the top
};

} // namespace Engine
