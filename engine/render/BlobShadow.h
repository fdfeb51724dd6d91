#pragma once
// ---------------------------------------------------------------------------
// BlobShadow: a soft round shadow under a moving object, the friendly
// stand-in for real shadows.
//
// Each frame the shadow is laid flat on the ground straight below the
// object, a little above it so it never fights with the ground's surface.
// The ground height comes from this shadow's own groundProvider if it has
// one, else from the render system's (the physics layer can provide one that
// casts down into the scene), else from the groundHeight field. A provider
// returning nothing means there is no ground below (the object is over the
// water): no shadow. The shadow is an ellipse, `stretch` times longer along
// the object's forward axis (a kart is longer than it is wide); it shrinks
// and fades as the object rises, and is gone beyond maxDistance.
// PhysicsGround makes a provider that finds the ground with a ray cast down
// against the physics world as the last step left it: drawing never syncs
// the physics world, so a window plays exactly as a headless run.
// ---------------------------------------------------------------------------
#include <cstdint>
#include <functional>
#include <optional>

#include <glm/glm.hpp>

#include "engine/Component.h"

namespace Engine {

class BlobShadow final : public Behaviour<BlobShadow> {
public:
    using GroundProvider = std::function<std::optional<float>(glm::vec3)>;

    // Where and how strong the shadow is this frame.
    struct Placement {
        glm::vec3 center;
        float radius;            // across the object
        float length;            // along its forward axis
        glm::vec2 forward{0, 1}; // that axis on the ground (world x and z, unit length)
        float opacity;
    };

    float radius = 0.7f;
    float stretch = 1.25f;    // length over width, along the object's forward axis
    float opacity = 1.f;      // times the blob_shadow material's own alpha
    float maxDistance = 4.f;  // no shadow when the object is higher than this above the ground
    float groundHeight = 0.f; // used when no provider is set
    float lift = 0.03f;       // how far above the ground the disc floats
    glm::vec3 offset{0.f};    // from the object's position, in world space
    GroundProvider groundProvider;

    // Nothing when there is no ground below within maxDistance.
    std::optional<Placement> ComputePlacement(const GroundProvider& fallbackProvider = {}) const;

    // The height of the first collider of `layerMask` below a point (from a little above it), or nothing
    // within `reach`: over water, no shadow.
    static GroundProvider PhysicsGround(std::uint32_t layerMask, float reach = 20.f);

    void OnEnable() override;
    void OnDisable() override;
};

} // namespace Engine
