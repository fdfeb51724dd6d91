#pragma once
// ---------------------------------------------------------------------------
// VectorShape: a 2D shape described by its signed distance — negative
// inside, positive outside, zero on the edge — for drawing the game's icons.
//
// Distances make anti-aliasing, outlines and rounding one-liners: a pixel's
// coverage follows from its distance to the edge, an outline is the shape
// grown by the outline's width, and growing a sharp polygon rounds its
// corners. Shapes combine by union, intersection and subtraction, and move,
// turn and scale (uniformly, which keeps distances true). Every distance is
// at most the true one and changes no faster than the point moves, which lets
// the painter skip whole tiles far from any edge. Bounds hold every inside
// point. Shapes are immutable values; combining shares the parts.
// ---------------------------------------------------------------------------
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/ui/Rect.h"

namespace Engine {

class VectorShape {
public:
    class Node;

    static VectorShape Circle(glm::vec2 center, float radius);
    // Close to the true distance; exact on the axes.
    static VectorShape Ellipse(glm::vec2 center, glm::vec2 radii);
    // A rectangle by centre and half size, corners rounded by cornerRadius.
    static VectorShape Box(glm::vec2 center, glm::vec2 halfSize, float cornerRadius = 0.f);
    // A stroke from a to b with round ends.
    static VectorShape Capsule(glm::vec2 a, glm::vec2 b, float radius);
    // Strokes through the points with round ends and joins.
    static VectorShape Polyline(const std::vector<glm::vec2>& points, float radius);
    // A filled polygon, any winding, self-intersections filled by the even-odd rule.
    static VectorShape Polygon(std::vector<glm::vec2> points);
    // A stroke along a circle from one angle to another, counter-clockwise, degrees, round ends.
    static VectorShape Arc(glm::vec2 center, float radius, float fromDegrees, float toDegrees, float thickness);
    static VectorShape Ring(glm::vec2 center, float radius, float thickness);
    // A star polygon with `points` tips; the first tip at rotationDegrees (90 points up).
    static VectorShape Star(glm::vec2 center, float outerRadius, float innerRadius, int points,
                            float rotationDegrees = 90.f);
    // The union of many parts as a balanced tree, which the painter evaluates much faster than a chain.
    static VectorShape UnionOf(const std::vector<VectorShape>& parts);
    // The side of a line through `point` that `normal` points away from.
    static VectorShape HalfPlane(glm::vec2 point, glm::vec2 normal);

    VectorShape operator|(const VectorShape& other) const; // union
    VectorShape operator&(const VectorShape& other) const; // intersection
    VectorShape operator-(const VectorShape& other) const; // this without other
    // Outward by `amount` (inward when negative); grows round corners.
    VectorShape Grown(float amount) const;
    VectorShape Moved(glm::vec2 offset) const;
    VectorShape Rotated(float degrees, glm::vec2 about) const;
    VectorShape Scaled(float factor, glm::vec2 about) const;

    float Distance(glm::vec2 p) const;
    Rect Bounds() const;

private:
    explicit VectorShape(std::shared_ptr<const Node> node) : _node(std::move(node)) {}
    std::shared_ptr<const Node> _node;
};

} // namespace Engine
