/*
 * Describes shapes as trees of signed distance functions: negative inside, zero on the edge,
 * positive outside. The factories make leaves, and the operators and transforms wrap existing
 * nodes in new ones. Nodes are const and held by shared pointers, so shapes can share subtrees and
 * combining them copies no geometry. A call to Distance runs down the tree from the root, while
 * the bounds of combined and transformed nodes are worked out once, in their constructors. Those
 * bounds also let a union skip parts that are too far away to matter.
 */
#include "engine/ui/VectorShape.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace Engine {

// Bounds must enclose the whole shape and may be loose. If they were too small, a union could skip
// a part that is really the nearest.
class VectorShape::Node {
public:
    virtual ~Node() = default;
    virtual float Distance(glm::vec2 p) const = 0;
    virtual Rect Bounds() const = 0;
};

namespace {

using NodePtr = std::shared_ptr<const VectorShape::Node>;
// Stands for "endlessly far": the reach of a half plane, the distance to a polygon without area,
// and the place of an empty union.
constexpr float kHuge = 1e6f;

// Zero anywhere inside the box, never negative. For a box from (0, 0) to (10, 10), the point (13,
// 14) gives q = (3, 4) and so 5.
float BoxDistance(const Rect& box, glm::vec2 p) {
    const glm::vec2 q = glm::abs(p - box.Center()) - box.Size() * 0.5f;
    return glm::length(glm::max(q, glm::vec2(0.f)));
}

Rect Intersection(const Rect& a, const Rect& b) {
    const glm::vec2 min = glm::max(a.Min(), b.Min());
    // Raising the upper corner to the lower one keeps boxes that don't meet from getting a
    // negative size: 0 to 2 with 5 to 8 gives 5 to 5.
    const glm::vec2 max = glm::max(min, glm::min(a.Max(), b.Max()));
    return Rect::MinMax(min, max);
}

// Turns +x towards +y: (1, 0) by 90 degrees becomes (0, 1).
glm::vec2 Rotate(glm::vec2 v, float radians) {
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    return {c * v.x - s * v.y, s * v.x + c * v.y};
}

class CircleNode final : public VectorShape::Node {
public:
    CircleNode(glm::vec2 c, float r) : _c(c), _r(r) {}
    float Distance(glm::vec2 p) const override { return glm::length(p - _c) - _r; }
    Rect Bounds() const override { return Rect::MinMax(_c - _r, _c + _r); }

private:
    glm::vec2 _c;
    float _r;
};

class EllipseNode final : public VectorShape::Node {
public:
    // The tiny minimum keeps the divisions in Distance from dividing by zero.
    EllipseNode(glm::vec2 c, glm::vec2 r) : _c(c), _r(glm::max(r, glm::vec2(1e-4f))) {}
    float Distance(glm::vec2 p) const override {
        // The distance to the unit circle of the stretched space, corrected by the gradient's length.
        const glm::vec2 q = p - _c;
        // Exact along the axes and an approximation elsewhere. With radii (2, 1) and q = (4, 0),
        // k0 is 2 and k1 is 1, which gives 2, the true gap.
        const float k0 = glm::length(q / _r);
        const float k1 = glm::length(q / (_r * _r));
        // At the centre the gradient vanishes and the formula would divide by zero; the nearest
        // edge there is one short radius away.
        if (k1 < 1e-6f) return -std::min(_r.x, _r.y);
        return k0 * (k0 - 1.f) / k1;
    }
    Rect Bounds() const override { return Rect::MinMax(_c - _r, _c + _r); }

private:
    glm::vec2 _c, _r;
};

class BoxNode final : public VectorShape::Node {
public:
    BoxNode(glm::vec2 c, glm::vec2 half, float radius)
        : _c(c), _half(half), _radius(std::clamp(radius, 0.f, std::min(half.x, half.y))) {}
    float Distance(glm::vec2 p) const override {
        // Measures to a box shrunk by the radius, then takes the radius off again. With half size
        // (5, 5) and radius 2, the corner (5, 5) has q = (2, 2) and a distance of about 0.83, so
        // it is rounded away, while the side point (5, 0) gives exactly 0.
        const glm::vec2 q = glm::abs(p - _c) - _half + _radius;
        return glm::length(glm::max(q, glm::vec2(0.f))) + std::min(std::max(q.x, q.y), 0.f) - _radius;
    }
    Rect Bounds() const override { return Rect::MinMax(_c - _half, _c + _half); }

private:
    glm::vec2 _c, _half;
    float _radius;
};

class CapsuleNode final : public VectorShape::Node {
public:
    CapsuleNode(glm::vec2 a, glm::vec2 b, float r) : _a(a), _b(b), _r(r) {}
    float Distance(glm::vec2 p) const override {
        const glm::vec2 pa = p - _a;
        const glm::vec2 ba = _b - _a;
        const float len2 = glm::dot(ba, ba);
        // The share of the way from a to b where p projects. Clamping it to the ends makes the
        // round caps; when both ends coincide, 0 is used and the capsule becomes a circle.
        const float h = len2 > 0.f ? std::clamp(glm::dot(pa, ba) / len2, 0.f, 1.f) : 0.f;
        return glm::length(pa - ba * h) - _r;
    }
    Rect Bounds() const override { return Rect::MinMax(glm::min(_a, _b) - _r, glm::max(_a, _b) + _r); }

private:
    glm::vec2 _a, _b;
    float _r;
};

class PolygonNode final : public VectorShape::Node {
public:
    explicit PolygonNode(std::vector<glm::vec2> points) : _points(std::move(points)) {
        // Starts at the first corner, since starting from an empty rectangle at the origin would
        // stretch the bounds to include the origin.
        _bounds = Rect::MinMax(_points.empty() ? glm::vec2(0.f) : _points[0], _points.empty() ? glm::vec2(0.f) : _points[0]);
        for (const glm::vec2& p : _points) _bounds = _bounds.Encapsulate(Rect{p.x, p.y, 0.f, 0.f});
    }
    float Distance(glm::vec2 p) const override {
        const std::size_t n = _points.size();
        // Fewer than three corners enclose nothing, so every point counts as far outside.
        if (n < 3) return kHuge;
        float best = std::numeric_limits<float>::max();
        // Flips at each edge the ray crosses, so an odd count means inside. An edge is only
        // considered when its ends lie on different sides of p.y, which leaves out level edges and
        // with them a division by zero.
        bool inside = false;
        // j trails i by one and starts at the last corner, so the closing edge is covered too.
        for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
            const glm::vec2 a = _points[j];
            const glm::vec2 b = _points[i];
            const glm::vec2 e = b - a;
            const glm::vec2 w = p - a;
            const float len2 = glm::dot(e, e);
            const float h = len2 > 0.f ? std::clamp(glm::dot(w, e) / len2, 0.f, 1.f) : 0.f;
            const glm::vec2 d = w - e * h;
            // Squared distances are compared, so one square root after the loop is enough.
            best = std::min(best, glm::dot(d, d));
            // Even-odd crossing test of a ray towards +x.
            if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) * e.x / e.y) inside = !inside;
        }
        const float distance = std::sqrt(best);
        return inside ? -distance : distance;
    }
    Rect Bounds() const override { return _bounds; }

private:
    std::vector<glm::vec2> _points;
    Rect _bounds;
};

class ArcNode final : public VectorShape::Node {
public:
    ArcNode(glm::vec2 c, float r, float from, float to, float thickness)
        : _c(c), _r(r), _half(thickness * 0.5f), _from(glm::radians(from)) {
        // A negative sweep wraps forwards: 350 to 10 gives -340 and then 20 degrees. Equal angles
        // leave a dot, and more than a full turn is cut to 360.
        float sweep = to - from;
        while (sweep < 0.f) sweep += 360.f;
        _sweep = glm::radians(std::min(sweep, 360.f));
        _a = c + r * glm::vec2(std::cos(_from), std::sin(_from));
        _b = c + r * glm::vec2(std::cos(_from + _sweep), std::sin(_from + _sweep));
    }
    float Distance(glm::vec2 p) const override {
        const glm::vec2 q = p - _c;
        // The angle is counted from the start of the arc and wrapped into one turn, so it compares
        // directly with the sweep. For an arc from 350 to 10, a point at 5 degrees gives -345,
        // then 15, which is within 20.
        float angle = std::atan2(q.y, q.x) - _from;
        const float twoPi = 2.f * std::numbers::pi_v<float>;
        angle = std::fmod(angle, twoPi);
        if (angle < 0.f) angle += twoPi;
        if (angle <= _sweep) return std::abs(glm::length(q) - _r) - _half;
        // Past the sweep the nearer end point counts, which gives the arc round caps.
        return std::min(glm::length(p - _a), glm::length(p - _b)) - _half;
    }
    // The box of the full circle, even for a short arc: loose, but it encloses the stroke.
    Rect Bounds() const override { return Rect::MinMax(_c - (_r + _half), _c + (_r + _half)); }

private:
    glm::vec2 _c;
    float _r, _half, _from, _sweep = 0.f;
    glm::vec2 _a{0.f}, _b{0.f};
};

// The shape is the side that the normal points away from. The normal needs a length above zero; it
// is normalized so that the dot product is a true distance: normal (0, 2) at the origin puts (3,
// 5) at 5, outside.
class HalfPlaneNode final : public VectorShape::Node {
public:
    HalfPlaneNode(glm::vec2 point, glm::vec2 normal) : _point(point), _normal(glm::normalize(normal)) {}
    float Distance(glm::vec2 p) const override { return glm::dot(p - _point, _normal); }
    Rect Bounds() const override { return Rect::MinMax(glm::vec2(-kHuge), glm::vec2(kHuge)); }

private:
    glm::vec2 _point, _normal;
};

enum class Op { Union, Intersect, Subtract };

class CombineNode final : public VectorShape::Node {
public:
    CombineNode(Op op, NodePtr a, NodePtr b) : _op(op), _a(std::move(a)), _b(std::move(b)) {
        const Rect ra = _a->Bounds();
        const Rect rb = _b->Bounds();
        // Cutting can only remove area, so a subtraction keeps the bounds of its first part.
        _bounds = op == Op::Union ? ra.Encapsulate(rb) : op == Op::Intersect ? Intersection(ra, rb) : ra;
    }
    float Distance(glm::vec2 p) const override {
        switch (_op) {
        case Op::Union: return UnionDistance(p);
        case Op::Intersect: return std::max(_a->Distance(p), _b->Distance(p));
        // Negating a distance swaps inside and outside, so the larger value is negative only
        // inside a and outside b.
        case Op::Subtract: return std::max(_a->Distance(p), -_b->Distance(p));
        }
        return _a->Distance(p);
    }
    Rect Bounds() const override { return _bounds; }

private:
    // A part is at least as far as its bounds. Asking the nearer part first, the other one is
    // skipped when its bounds are farther than the answer so far (or the point is inside the
    // first part and outside the other's bounds), so a balanced union of many small parts costs
    // a few parts per point rather than all of them.
    float UnionDistance(glm::vec2 p) const {
        const float boxA = BoxDistance(_a->Bounds(), p);
        const float boxB = BoxDistance(_b->Bounds(), p);
        const NodePtr& first = boxA <= boxB ? _a : _b;
        const NodePtr& second = boxA <= boxB ? _b : _a;
        const float secondBox = std::max(boxA, boxB);
        const float d = first->Distance(p);
        // With d = 3 and the other box 5 away, the other part can't be nearer and 3 stands; with d
        // = 7 it has to be asked. A box distance of 0 means the point is within both boxes, which
        // rules nothing out.
        if (secondBox > 0.f && secondBox >= d) return d;
        return std::min(d, second->Distance(p));
    }

    Op _op;
    NodePtr _a, _b;
    Rect _bounds;
};

// Shifts the edge outwards by the amount, or inwards when it is negative: a circle of radius 5
// grown by 2 measures like one of radius 7.
class GrowNode final : public VectorShape::Node {
public:
    GrowNode(NodePtr inner, float amount) : _inner(std::move(inner)), _amount(amount) {}
    float Distance(glm::vec2 p) const override { return _inner->Distance(p) - _amount; }
    Rect Bounds() const override {
        const Rect r = _inner->Bounds();
        // Shrinking leaves the inner bounds as they are, which still enclose the smaller shape.
        const float g = std::max(_amount, 0.f);
        return Rect::MinMax(r.Min() - g, r.Max() + g);
    }

private:
    NodePtr _inner;
    float _amount;
};

// p -> inner(inverse(p)) for a similarity transform: rotation, uniform scale, translation.
class TransformNode final : public VectorShape::Node {
public:
    TransformNode(NodePtr inner, float radians, float scale, glm::vec2 about, glm::vec2 offset)
        : _inner(std::move(inner)), _radians(radians), _scale(scale), _about(about), _offset(offset) {
        const Rect r = _inner->Bounds();
        // All four corners are mapped, because a turned box needs a larger upright one: a half
        // size of 1 turned by 45 degrees needs about 1.41.
        const glm::vec2 corners[4] = {r.Min(), {r.XMax(), r.y}, r.Max(), {r.x, r.YMax()}};
        glm::vec2 min(kHuge), max(-kHuge);
        for (const glm::vec2& c : corners) {
            const glm::vec2 t = Forward(c);
            min = glm::min(min, t);
            max = glm::max(max, t);
        }
        _bounds = Rect::MinMax(min, max);
    }
    float Distance(glm::vec2 p) const override {
        // Undoes Forward in reverse order: offset, scale, then rotation. The scale must be above
        // zero, since it divides here and a negative one would swap inside and outside below.
        const glm::vec2 local = Rotate((p - _offset - _about) / _scale, -_radians) + _about;
        // Inner units are turned back into outer ones: a unit circle scaled by 2 and moved to (10,
        // 0) sees (14, 0) as (2, 0), at distance 1, which becomes 2.
        return _inner->Distance(local) * _scale;
    }
    Rect Bounds() const override { return _bounds; }

private:
    glm::vec2 Forward(glm::vec2 p) const { return Rotate(p - _about, _radians) * _scale + _about + _offset; }
    NodePtr _inner;
    float _radians, _scale;
    glm::vec2 _about, _offset;
    Rect _bounds;
};

} // namespace

VectorShape VectorShape::Circle(glm::vec2 center, float radius) {
    return VectorShape(std::make_shared<CircleNode>(center, radius));
}
VectorShape VectorShape::Ellipse(glm::vec2 center, glm::vec2 radii) {
    return VectorShape(std::make_shared<EllipseNode>(center, radii));
}
VectorShape VectorShape::Box(glm::vec2 center, glm::vec2 halfSize, float cornerRadius) {
    return VectorShape(std::make_shared<BoxNode>(center, halfSize, cornerRadius));
}
VectorShape VectorShape::Capsule(glm::vec2 a, glm::vec2 b, float radius) {
    return VectorShape(std::make_shared<CapsuleNode>(a, b, radius));
}
VectorShape VectorShape::Polyline(const std::vector<glm::vec2>& points, float radius) {
    // A single point becomes a dot, and an empty list a dot at the origin.
    if (points.size() < 2) return Circle(points.empty() ? glm::vec2(0.f) : points[0], radius);
    std::vector<VectorShape> strokes;
    // Neighbouring capsules share an end point, so their caps form round joints.
    for (std::size_t i = 1; i < points.size(); ++i) strokes.push_back(Capsule(points[i - 1], points[i], radius));
    return UnionOf(strokes);
}

VectorShape VectorShape::UnionOf(const std::vector<VectorShape>& parts) {
    // A circle without area, far from any usual drawing, stands for "nothing". The recursion below
    // also relies on this exit, as an empty range would never reach its end.
    if (parts.empty()) return Circle(glm::vec2(-kHuge), 0.f);
    // Halves at each level, so neighbouring parts share subtrees with tight bounds.
    auto build = [&](auto& self, std::size_t begin, std::size_t end) -> VectorShape {
        if (end - begin == 1) return parts[begin];
        // Five parts split into two and three, so the depth grows with the logarithm of the count.
        const std::size_t mid = begin + (end - begin) / 2;
        return self(self, begin, mid) | self(self, mid, end);
    };
    return build(build, 0, parts.size());
}
VectorShape VectorShape::Polygon(std::vector<glm::vec2> points) {
    return VectorShape(std::make_shared<PolygonNode>(std::move(points)));
}
VectorShape VectorShape::Arc(glm::vec2 center, float radius, float fromDegrees, float toDegrees, float thickness) {
    return VectorShape(std::make_shared<ArcNode>(center, radius, fromDegrees, toDegrees, thickness));
}
VectorShape VectorShape::Ring(glm::vec2 center, float radius, float thickness) {
    // Radius 10 with thickness 4 is a disc of 12 minus one of 8. When the inner radius falls below
    // zero it cuts nothing, and the ring is a full disc.
    return Circle(center, radius + thickness * 0.5f) - Circle(center, radius - thickness * 0.5f);
}
VectorShape VectorShape::Star(glm::vec2 center, float outerRadius, float innerRadius, int points,
                              float rotationDegrees) {
    std::vector<glm::vec2> corners;
    const int n = std::max(points, 2);
    for (int i = 0; i < n * 2; ++i) {
        // Corners alternate between the two radii at even steps: 5 points make 10 corners, 36
        // degrees apart, the first an outer one at the given rotation.
        const float a = glm::radians(rotationDegrees) + std::numbers::pi_v<float> * static_cast<float>(i) / n;
        const float r = (i % 2 == 0) ? outerRadius : innerRadius;
        corners.push_back(center + r * glm::vec2(std::cos(a), std::sin(a)));
    }
    return Polygon(std::move(corners));
}
VectorShape VectorShape::HalfPlane(glm::vec2 point, glm::vec2 normal) {
    return VectorShape(std::make_shared<HalfPlaneNode>(point, normal));
}

VectorShape VectorShape::operator|(const VectorShape& other) const {
    return VectorShape(std::make_shared<CombineNode>(Op::Union, _node, other._node));
}
VectorShape VectorShape::operator&(const VectorShape& other) const {
    return VectorShape(std::make_shared<CombineNode>(Op::Intersect, _node, other._node));
}
VectorShape VectorShape::operator-(const VectorShape& other) const {
    return VectorShape(std::make_shared<CombineNode>(Op::Subtract, _node, other._node));
}
VectorShape VectorShape::Grown(float amount) const { return VectorShape(std::make_shared<GrowNode>(_node, amount)); }
// The three transforms share one node type, each passing neutral values for the parts it leaves
// alone; chained calls nest, so the last one called applies last.
VectorShape VectorShape::Moved(glm::vec2 offset) const {
    return VectorShape(std::make_shared<TransformNode>(_node, 0.f, 1.f, glm::vec2(0.f), offset));
}
VectorShape VectorShape::Rotated(float degrees, glm::vec2 about) const {
    return VectorShape(std::make_shared<TransformNode>(_node, glm::radians(degrees), 1.f, about, glm::vec2(0.f)));
}
VectorShape VectorShape::Scaled(float factor, glm::vec2 about) const {
    return VectorShape(std::make_shared<TransformNode>(_node, 0.f, factor, about, glm::vec2(0.f)));
}

float VectorShape::Distance(glm::vec2 p) const { return _node->Distance(p); }
Rect VectorShape::Bounds() const { return _node->Bounds(); }

} // namespace Engine
