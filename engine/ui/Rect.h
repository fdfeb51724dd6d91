#pragma once
// ---------------------------------------------------------------------------
// Rect: an axis-aligned rectangle of the interface, y up.
//
// The interface lays out in rectangles whose origin is their bottom-left
// corner, the same way the screen counts pixels, so the numbers read the same
// in layout, drawing and hit tests. A point on the left or bottom edge is
// inside, one on the right or top edge is not: two rectangles that share an
// edge never both claim the same pixel.
// ---------------------------------------------------------------------------
#include <algorithm>

#include <glm/glm.hpp>

namespace Engine {

struct Rect {
    float x = 0.f;
    float y = 0.f;
    float width = 0.f;
    float height = 0.f;

    static Rect MinMax(glm::vec2 min, glm::vec2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }

    glm::vec2 Min() const { return {x, y}; }
    glm::vec2 Max() const { return {x + width, y + height}; }
    glm::vec2 Size() const { return {width, height}; }
    glm::vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    float XMax() const { return x + width; }
    float YMax() const { return y + height; }

    bool Contains(glm::vec2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    // The smallest rectangle holding both.
    Rect Encapsulate(const Rect& other) const {
        return MinMax(glm::min(Min(), other.Min()), glm::max(Max(), other.Max()));
    }
    bool operator==(const Rect&) const = default;
};

} // namespace Engine
