#pragma once
// ---------------------------------------------------------------------------
// Physics: the static face of the current world's physics (PhysicsWorld).
//
// Queries look only at solid colliders — never at triggers — on the layers
// picked by the mask (bit n = layer n), and always see the transforms as they
// are now, even between physics steps. A ray or sphere cast starting inside a
// collider does not hit that collider, and the closest hit wins. Directions
// need not be unit length; a zero direction hits nothing. Queries meet the
// exact shapes (solid contacts see box and prism edges rounded by Bullet's
// collision margin, at most 0.04 units).
//
// Layers 0–31 meet as the layer matrix says (assets/Physics.json, changeable
// at run time); names are those of the asset. The world's gravity starts at
// (0, -9.81, 0).
// ---------------------------------------------------------------------------
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/physics/RaycastHit.h"

namespace Engine {

class Collider;

class Physics {
public:
    static constexpr std::uint32_t AllLayers = 0xFFFFFFFFu;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    // The first collider along the ray within maxDistance.
    static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
                        float maxDistance = Infinity, std::uint32_t layerMask = AllLayers);
    static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance = Infinity,
                        std::uint32_t layerMask = AllLayers);
    // As Raycast, against the world as the last sync left it (moves made since are not seen). It
    // changes nothing in the physics world, so what drawing asks (where a shadow falls) can never
    // change play: a window and a headless run keep the same physics, step for step.
    static bool RaycastAsStepped(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
                                 float maxDistance = Infinity, std::uint32_t layerMask = AllLayers);
    // The first collider a sphere moving from origin along direction touches; colliders the sphere
    // already overlaps at its start are not reported (CheckSphere finds those).
    static bool SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction, RaycastHit& hit,
                           float maxDistance = Infinity, std::uint32_t layerMask = AllLayers);
    // Whether any collider overlaps the sphere.
    static bool CheckSphere(const glm::vec3& center, float radius, std::uint32_t layerMask = AllLayers);
    // The colliders that overlap the sphere, in the order they were first enabled.
    static std::vector<Collider*> OverlapSphere(const glm::vec3& center, float radius,
                                                std::uint32_t layerMask = AllLayers);
    // As OverlapSphere, into `out` without allocating; returns how many were written (at most out.size()).
    static int OverlapSphereNonAlloc(const glm::vec3& center, float radius, std::span<Collider*> out,
                                     std::uint32_t layerMask = AllLayers);

    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    static bool GetIgnoreLayerCollision(int a, int b);
    // "" for an unnamed layer.
    static const std::string& LayerToName(int layer);
    // -1 for an unknown name.
    static int NameToLayer(std::string_view name);
    // The mask of the named layers; unknown names add nothing.
    static std::uint32_t GetMask(std::initializer_list<std::string_view> layerNames);

    static glm::vec3 Gravity();
    static void SetGravity(const glm::vec3& gravity);
    // Brings moved transforms into the physics world now; queries do this by themselves.
    static void SyncTransforms();
};

} // namespace Engine
