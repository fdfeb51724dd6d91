/*
 * Builds boxes and hexagonal prisms as lists of corners, edges and face planes, and answers ray,
 * sphere and distance queries from those lists alone. The ray test needs only the planes, clipping
 * the ray against one after another. The sphere sweep and the distance also look at edges, because
 * the nearest feature may be one, and keep the smallest result over all candidates. Every plane
 * needs an outward unit normal, and directions must be unit length, or the results are no longer
 * distances. The shape is centred on the origin, which the sweep's early exit relies on to stay
 * tight.
 */
#include "engine/physics/ConvexPolytope.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Engine {

namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();
// Slack for points computed to lie on a face, so that rounding does not push one on a shared edge
// out of both faces.
constexpr float kPlaneTolerance = 1e-5f;

// First time t >= 0 at which the ray reaches distance `radius` from the point, if it ever does.
bool RayToSphere(const glm::vec3& origin, const glm::vec3& direction, const glm::vec3& center, float radius, float& t) {
    const glm::vec3 m = origin - center;
    const float b = glm::dot(m, direction);
    const float c = glm::dot(m, m) - radius * radius;
    const float discriminant = b * b - c;
    if (discriminant < 0.f) return false;
    // The smaller root is the first contact. From 5 units away, heading straight at a radius of 1,
    // b = -5 and c = 24, so t = 5 - 1 = 4. A start inside the sphere, or a sphere behind, makes t
    // negative and counts as a miss.
    t = -b - std::sqrt(discriminant);
    return t >= 0.f;
}

glm::vec3 ClosestOnSegment(const glm::vec3& a, const glm::vec3& b, const glm::vec3& p) {
    const glm::vec3 ab = b - a;
    const float lengthSquared = glm::dot(ab, ab);
    // A segment of no length would divide by zero; s = 0 returns its single point instead.
    const float s = lengthSquared > 0.f ? std::clamp(glm::dot(p - a, ab) / lengthSquared, 0.f, 1.f) : 0.f;
    return a + s * ab;
}

} // namespace

ConvexPolytope ConvexPolytope::Box(const glm::vec3& h) {
    ConvexPolytope box;
    for (int i = 0; i < 8; ++i) {
        // Each bit of i picks the sign on one axis: corner 5 (binary 101) is (h.x, -h.y, h.z).
        box.AddCorner({(i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z});
    }
    // Corners i and j share an edge when their indices differ in exactly one bit.
    for (int i = 0; i < 8; ++i) {
        for (int bit = 1; bit < 8; bit <<= 1) {
            // Starting only from the end with the clear bit adds each of the 12 edges once.
            if (!(i & bit)) box.AddEdge(i, i | bit);
        }
    }
    for (int axis = 0; axis < 3; ++axis) {
        glm::vec3 n(0.f);
        n[axis] = 1.f;
        box.AddFace(n, h[axis]);
        box.AddFace(-n, h[axis]);
    }
    return box;
}

ConvexPolytope ConvexPolytope::HexPrism(float radiusX, float radiusZ, float halfHeight) {
    ConvexPolytope prism;
    // cos and sin of 30°, 90°, ..., 330°: the corner at 90° points along +z.
    constexpr float kHalfRoot3 = 0.866025403784f;
    constexpr float kCos[6] = {kHalfRoot3, 0.f, -kHalfRoot3, -kHalfRoot3, 0.f, kHalfRoot3};
    constexpr float kSin[6] = {0.5f, 1.f, 0.5f, -0.5f, -1.f, -0.5f};
    for (int i = 0; i < 6; ++i) {
        const float x = radiusX * kCos[i];
        const float z = radiusZ * kSin[i];
        prism.AddCorner({x, halfHeight, z});  // 2i: top
        prism.AddCorner({x, -halfHeight, z}); // 2i + 1: bottom
    }
    for (int i = 0; i < 6; ++i) {
        const int next = (i + 1) % 6;
        prism.AddEdge(2 * i, 2 * next);
        prism.AddEdge(2 * i + 1, 2 * next + 1);
        // Three edges per turn make 18 in all, which fills kMaxEdges exactly.
        prism.AddEdge(2 * i, 2 * i + 1);
        // The side between corners i and next faces away from the axis.
        const glm::vec3 along = prism._corners[2 * next] - prism._corners[2 * i];
        glm::vec3 n = glm::normalize(glm::vec3(along.z, 0.f, -along.x));
        // The axis passes through the origin, so an outward normal has a positive product with any
        // corner of its side. Taking the offset from a corner keeps it right for unequal radii
        // too; with both radii 1 it is 0.866.
        if (glm::dot(n, prism._corners[2 * i]) < 0.f) n = -n;
        prism.AddFace(n, glm::dot(n, prism._corners[2 * i]));
    }
    prism.AddFace({0, 1, 0}, halfHeight);
    prism.AddFace({0, -1, 0}, halfHeight);
    return prism;
}

int ConvexPolytope::AddCorner(const glm::vec3& corner) {
    _corners[static_cast<std::size_t>(_cornerCount)] = corner;
    // SweepSphere rejects far sweeps by this bound, so corners must be added through here and not
    // written straight into the array.
    _bound = std::max(_bound, glm::length(corner));
    return _cornerCount++;
}

void ConvexPolytope::AddEdge(int a, int b) { _edges[static_cast<std::size_t>(_edgeCount++)] = {a, b}; }

void ConvexPolytope::AddFace(const glm::vec3& normal, float offset) {
    _faces[static_cast<std::size_t>(_faceCount++)] = glm::vec4(normal, offset);
}

bool ConvexPolytope::InsideAllBut(const glm::vec3& point, int face) const {
    for (int j = 0; j < _faceCount; ++j) {
        // The point was projected onto this face's plane, so testing that plane again would tell
        // nothing.
        if (j == face) continue;
        const glm::vec4& f = _faces[static_cast<std::size_t>(j)];
        if (glm::dot(glm::vec3(f), point) > f.w + kPlaneTolerance) return false;
    }
    return true;
}

// Keeps the latest entry and the earliest exit over all planes; the ray hits if it enters before
// it leaves. For a box of half extent 1 and a ray from z = -5 along +z, the near face gives enter
// = 4 and the far face leave = 6, so the hit is at 4 with normal -z.
bool ConvexPolytope::IntersectRay(const glm::vec3& origin, const glm::vec3& direction, float& distance,
                                  glm::vec3& normal) const {
    float enter = 0.f;
    float leave = kInfinity;
    bool inside = true;
    glm::vec3 enterNormal(0.f);
    for (int j = 0; j < _faceCount; ++j) {
        const glm::vec4& f = _faces[static_cast<std::size_t>(j)];
        const glm::vec3 n(f);
        const float height = glm::dot(n, origin) - f.w; // > 0: outside this face
        const float along = glm::dot(n, direction);
        if (height > 0.f) inside = false;
        if (std::abs(along) < 1e-12f) {
            if (height > 0.f) return false; // parallel, outside
            continue;
        }
        const float t = -height / along;
        if (along < 0.f) {
            // enter starts at 0, so planes crossed behind the origin never supply the normal.
            if (t > enter) {
                enter = t;
                enterNormal = n;
            }
        } else {
            leave = std::min(leave, t);
        }
    }
    // With no faces at all, inside stays true, so an empty polytope is never hit.
    if (inside || enter > leave || enterNormal == glm::vec3(0.f)) return false;
    distance = enter;
    normal = enterNormal;
    return true;
}

bool ConvexPolytope::SweepSphere(const glm::vec3& origin, const glm::vec3& direction, float radius, float& distance,
                                 glm::vec3& point, glm::vec3& normal) const {
    // Most sweeps pass far from the solid: the ball around it settles them cheaply.
    const float reach = _bound + radius;
    const float towards = glm::dot(origin, direction);
    const float beyond = glm::dot(origin, origin) - reach * reach;
    // Outside the ball, the sweep misses if it heads away or if its line passes further out than
    // reach. With reach 2.2, a start at (0, 3, -10) moving along +z has towards² = 100 and beyond
    // of about 104, so it is dropped.
    if (beyond > 0.f && (towards > 0.f || towards * towards < beyond)) return false;
    // Only a start within the ball can overlap, so the costlier Distance is spared for all others.
    if (beyond <= 0.f && Distance(origin) < radius) return false; // overlapping at the start
    float best = kInfinity;
    // Faces: the centre reaches the face's plane pushed out by the radius, over the face itself.
    for (int j = 0; j < _faceCount; ++j) {
        const glm::vec4& f = _faces[static_cast<std::size_t>(j)];
        const glm::vec3 n(f);
        const float along = glm::dot(n, direction);
        if (along >= 0.f) continue;
        // With the face at 1, a radius of 0.5 and a start 5 out, moving straight in, t = (1 + 0.5
        // - 5) / -1 = 3.5.
        const float t = (f.w + radius - glm::dot(n, origin)) / along;
        if (t < 0.f || t >= best) continue;
        const glm::vec3 touch = origin + t * direction - radius * n;
        // A touch beside the face means that an edge or corner is met instead, which the later
        // passes find.
        if (!InsideAllBut(touch, j)) continue;
        best = t;
        point = touch;
        normal = n;
    }
    // Edges: the centre reaches the cylinder of the radius around the edge, between its ends.
    for (int e = 0; e < _edgeCount; ++e) {
        const glm::vec3& a = _corners[static_cast<std::size_t>(_edges[static_cast<std::size_t>(e)].a)];
        const glm::vec3& b = _corners[static_cast<std::size_t>(_edges[static_cast<std::size_t>(e)].b)];
        const float length = glm::length(b - a);
        if (length <= 0.f) continue;
        const glm::vec3 axis = (b - a) / length;
        const glm::vec3 m = origin - a;
        // Removing the parts along the edge leaves a ray against a circle; dAcross is not unit
        // length, hence the qa in the quadratic.
        const glm::vec3 dAcross = direction - glm::dot(direction, axis) * axis;
        const glm::vec3 mAcross = m - glm::dot(m, axis) * axis;
        const float qa = glm::dot(dAcross, dAcross);
        if (qa < 1e-12f) continue; // moving along the edge: its ends or faces come first
        const float qb = glm::dot(mAcross, dAcross);
        const float qc = glm::dot(mAcross, mAcross) - radius * radius;
        const float discriminant = qb * qb - qa * qc;
        if (discriminant < 0.f) continue;
        const float t = (-qb - std::sqrt(discriminant)) / qa;
        if (t < 0.f || t >= best) continue;
        const float s = glm::dot(m + t * direction, axis);
        // Past either end the cylinder is not part of the solid's surround; the corner spheres
        // cover that region.
        if (s < 0.f || s > length) continue;
        best = t;
        point = a + s * axis;
        // From the touched point towards the sphere's centre, so point must be set first.
        normal = glm::normalize(origin + t * direction - point);
    }
    // Corners.
    for (int i = 0; i < _cornerCount; ++i) {
        const glm::vec3& corner = _corners[static_cast<std::size_t>(i)];
        float t = 0.f;
        if (!RayToSphere(origin, direction, corner, radius, t) || t >= best) continue;
        best = t;
        point = corner;
        normal = glm::normalize(origin + t * direction - corner);
    }
    // point and normal are written only together with best, so a miss leaves all outputs
    // untouched.
    if (best == kInfinity) return false;
    distance = best;
    return true;
}

float ConvexPolytope::Distance(const glm::vec3& p) const {
    bool inside = true;
    float best = kInfinity;
    for (int j = 0; j < _faceCount; ++j) {
        const glm::vec4& f = _faces[static_cast<std::size_t>(j)];
        const float height = glm::dot(glm::vec3(f), p) - f.w;
        if (height <= 0.f) continue;
        inside = false;
        // Straight above the face: that is the nearest point.
        if (InsideAllBut(p - height * glm::vec3(f), j)) best = std::min(best, height);
    }
    if (inside) return 0.f;
    // Clamping to the segment ends covers the corners too. For a box of half extent 1 and the
    // point (2, 2, 0), neither face lies straight below, and the edge through (1, 1, 0) gives
    // 1.414.
    for (int e = 0; e < _edgeCount; ++e) {
        const glm::vec3& a = _corners[static_cast<std::size_t>(_edges[static_cast<std::size_t>(e)].a)];
        const glm::vec3& b = _corners[static_cast<std::size_t>(_edges[static_cast<std::size_t>(e)].b)];
        best = std::min(best, glm::length(p - ClosestOnSegment(a, b, p)));
    }
    return best;
}

} // namespace Engine
