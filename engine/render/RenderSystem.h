#pragma once
// ---------------------------------------------------------------------------
// RenderSystem: turns the world's enabled renderers into a frame, once per
// frame in the render phase.
//
// Renderers, cameras, lights and blob shadows sign themselves in while they
// are enabled on an active object, so the system never walks the scene. Each
// frame it groups the renderers by mesh and material into instanced batches
// (an arena of tiles is one batch, eight karts of one model a handful more)
// and hands them to the current renderer through the main camera's eyes.
// Nothing is culled: the arena is small and always in view. After the
// batches come the effects — every particle system's particles in one
// back-to-front list and every trail in one ribbon mesh (EffectBatcher) —
// and last the interface's draw list, built for the frame by the world's
// UiSystem. Without a camera only the interface is drawn.
//
// Particle systems and trails sign in the same way (AddParticleSystem,
// AddTrail from their OnEnable, the matching Remove from OnDisable), so a
// steady frame neither searches the scene nor allocates.
//
// Objects with an InterpolatedMotion are drawn, with everything under them,
// between their last two fixed-step poses; their blob shadows follow.
//
// The renderer is a NullRenderer until someone installs a real one; with it
// the render phase costs nothing, since no batch is built at all.
// ---------------------------------------------------------------------------
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/WorldSystem.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/EffectBatcher.h"
#include "engine/render/Renderer.h"

namespace Engine {

class Camera;
class InterpolatedMotion;
class Light;
class MeshRenderer;
class ParticleSystem;
class TrailRenderer;
class Transform;

class RenderSystem final : public WorldSystem {
public:
    RenderSystem();

    // Fog fades toward the camera's background colour between these distances from the eye.
    struct Settings {
        bool fog = true;
        float fogStart = 30.f;
        float fogEnd = 80.f;
    };
    Settings settings;

    // Null puts the null renderer back. The renderer must outlive its use by this system.
    void SetRenderer(std::shared_ptr<Renderer> renderer);
    Renderer& GetRenderer() const { return *_renderer; }
    // The ground under blob shadows that have no provider of their own.
    void SetGroundProvider(BlobShadow::GroundProvider provider) { _groundProvider = std::move(provider); }

    Camera* MainCamera() const;
    Light* MainLight() const { return _lights.empty() ? nullptr : _lights.front(); }
    std::size_t RendererCount() const { return _renderers.size(); }
    // The batches of the last frame drawn (after sorting), for tests and statistics.
    std::size_t LastBatchCount() const { return _lastBatchCount; }

    // Sign-in of components while they are enabled.
    void AddRenderer(MeshRenderer* renderer);
    void RemoveRenderer(MeshRenderer* renderer);
    void AddCamera(Camera* camera);
    void RemoveCamera(Camera* camera);
    void AddLight(Light* light);
    void RemoveLight(Light* light);
    void AddShadow(BlobShadow* shadow);
    void RemoveShadow(BlobShadow* shadow);
    void AddParticleSystem(const ParticleSystem* system);
    void RemoveParticleSystem(const ParticleSystem* system);
    void AddTrail(const TrailRenderer* trail);
    void RemoveTrail(const TrailRenderer* trail);
    void AddMotion(InterpolatedMotion* motion);
    void RemoveMotion(InterpolatedMotion* motion);

    // Notes the poses of interpolated motion, only while something is drawn.
    void OnAfterFixedStep() override;

    void OnRender() override;
    void OnWorldShutdown() override;

private:
    struct BatchKey {
        const Mesh* mesh;
        const Material* material;
        bool operator==(const BatchKey&) const = default;
    };
    struct BatchKeyHash {
        std::size_t operator()(const BatchKey& k) const noexcept;
    };
    struct Batch {
        std::shared_ptr<Mesh> mesh;
        std::shared_ptr<Material> material;
        std::vector<InstanceData> instances;
    };

    RenderView BuildView(const Camera& camera) const;
    void PrepareCorrections();
    // The drawn-motion correction of the nearest interpolated object at or above `t`, if any.
    const glm::mat4* CorrectionFor(const Transform& t) const;
    void GatherRenderers();
    void GatherShadows();
    void GatherEffects(const Camera& camera);
    void SubmitInterface();
    Batch& BatchFor(const std::shared_ptr<Mesh>& mesh, const std::shared_ptr<Material>& material);
    void DropEmptyBatches();

    std::shared_ptr<Renderer> _renderer;
    BlobShadow::GroundProvider _groundProvider;
    std::vector<MeshRenderer*> _renderers;
    std::vector<Camera*> _cameras;
    std::vector<Light*> _lights;
    std::vector<BlobShadow*> _shadows;
    std::vector<const ParticleSystem*> _particleSystems;
    std::vector<const TrailRenderer*> _trails;
    std::vector<InterpolatedMotion*> _motions;
    std::uint64_t _stepsNoted = 0;
    std::unordered_map<const Transform*, glm::mat4> _corrections; // this frame's, by transform

    // Kept from frame to frame so a steady scene allocates nothing.
    std::vector<Batch> _batches;
    std::unordered_map<BatchKey, std::size_t, BatchKeyHash> _batchIndex;
    std::vector<std::size_t> _order;
    std::shared_ptr<Mesh> _shadowDisc;
    EffectBatcher _effects;
    std::size_t _lastBatchCount = 0;
};

} // namespace Engine
