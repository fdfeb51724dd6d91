#pragma once
// ---------------------------------------------------------------------------
// ConvexPolytope: a small convex solid given by its corners, edges and face
// planes, for exact queries against box and prism colliders.
//
// Bullet answers contacts with shapes whose edges are rounded by a collision
// margin; queries instead meet the true solid: a ray enters it where its faces
// say, a swept sphere touches its faces, edges or corners exactly, and the
// distance from a point is exact too. Everything is in the caller's frame.
// Fixed capacity, so building one and asking it never allocates.
// ---------------------------------------------------------------------------
#include <array>

#include <glm/glm.hpp>

namespace Engine {

class ConvexPolytope {
public:
    static constexpr int kMaxCorners = 12;
    static constexpr int kMaxEdges = 18;
    static constexpr int kMaxFaces = 8;

    // An axis-aligned box centred on the origin.
    static ConvexPolytope Box(const glm::vec3& halfExtents);
    // An upright hexagonal prism centred on the origin, pointy-top (corners toward ±z),
    // with the given corner distances along x and z.
    static ConvexPolytope HexPrism(float radiusX, float radiusZ, float halfHeight);

    // Where a ray (unit direction) enters the solid: distance and outward normal. A ray starting inside misses.
    bool IntersectRay(const glm::vec3& origin, const glm::vec3& direction, float& distance, glm::vec3& normal) const;
    // Where a sphere moving from origin along a unit direction first touches the solid: the distance its
    // centre travelled, the touched point and the solid's normal there. A sphere overlapping at its start misses.
    bool SweepSphere(const glm::vec3& origin, const glm::vec3& direction, float radius, float& distance,
                     glm::vec3& point, glm::vec3& normal) const;
    // Distance from a point to the solid (0 inside).
    float Distance(const glm::vec3& point) const;

private:
    struct Edge {
        int a, b;
    };
    int AddCorner(const glm::vec3& corner);
    void AddEdge(int a, int b);
    // Outward unit normal n; the face's plane is n·p = offset.
    void AddFace(const glm::vec3& normal, float offset);
    bool InsideAllBut(const glm::vec3& point, int face) const;

    std::array<glm::vec3, kMaxCorners> _corners{};
    std::array<Edge, kMaxEdges> _edges{};
    std::array<glm::vec4, kMaxFaces> _faces{};
    float _bound = 0.f; // radius of a ball around the origin holding every corner
    int _cornerCount = 0;
    int _edgeCount = 0;
    int _faceCount = 0;
};

} // namespace Engine
