#pragma once
// ---------------------------------------------------------------------------
// MeshRenderer: draws a shared mesh with a shared material at its object's
// transform, every frame while it is enabled and its object active.
//
// Renderers with the same mesh and material are drawn together in one
// instanced draw call, so a whole arena of tiles costs one call; what makes
// one of them different (a crumbling tile's _Breaking) goes into this
// renderer's property block, never into the shared material.
// ---------------------------------------------------------------------------
#include <cstddef>
#include <memory>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/PropertyBlock.h"

namespace Engine {

class MeshRenderer final : public Behaviour<MeshRenderer> {
public:
    MeshRenderer() = default;
    MeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material)
        : mesh(std::move(mesh)), sharedMaterial(std::move(material)) {}
    MeshRenderer(const MeshRenderer& other);

    std::shared_ptr<Mesh> mesh;
    // Shared with every renderer using it: changing it changes them all.
    std::shared_ptr<Material> sharedMaterial;
    // Whether this object should throw a shadow; the renderer has no shadow maps, so this is read
    // by whoever places blob shadows and by a future shadow pass.
    bool castsShadow = true;

    // Per-renderer shader values (see PropertyBlock for the names the shaders read).
    void SetFloat(std::string_view name, float value) { _properties.SetFloat(name, value); }
    void SetColor(std::string_view name, const glm::vec4& value) { _properties.SetColor(name, value); }
    float GetFloat(std::string_view name, float fallback = 0.f) const { return _properties.GetFloat(name, fallback); }
    const PropertyBlock& Properties() const { return _properties; }
    void SetPropertyBlock(const PropertyBlock& block) { _properties = block; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderSystem;
    PropertyBlock _properties;
    std::size_t _registryIndex = SIZE_MAX; // place in the render system's list while enabled
};

} // namespace Engine
