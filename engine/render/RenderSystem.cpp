/*
 * Keeps lists of the components that have signed in and, once per frame, turns them into instanced
 * batches, ribbons, particles and an interface list for a single Renderer. The lists hold plain
 * pointers that this code does not own, so a component must sign out before it is destroyed. A
 * frame first works out the motion corrections, because gathering meshes and shadows looks them
 * up, then fills the batches, drops unused ones and submits the rest by shader kind. Effects
 * follow the batches and the interface comes last. Batches outlive the frame, so a steady scene
 * keeps reusing its entries.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <functional>

#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/World.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/effects/TrailRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/InterpolatedMotion.h"
#include "engine/render/Light.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/ui/UiSystem.h"

namespace Engine {

namespace {
constexpr int kShadowDiscSegments = 20;
constexpr float kShadowCore = 0.6f;  // of the radius, fully dark; beyond it the shadow fades out

// Opaque first, then water over what stands in it, then what is blended over both.
int DrawOrder(ShaderKind kind) {
    switch (kind) {
    case ShaderKind::Lit: return 0;
    case ShaderKind::Unlit: return 1;
    case ShaderKind::Water: return 2;
    case ShaderKind::Transparent: return 3;
    }
    // Reached only by a value outside the four kinds, which then sorts with the lit batches.
    return 0;
}

// Keeps the order of what remains, which matters for cameras because MainCamera prefers the
// earliest. A value that is not in the list changes nothing.
template <class T>
void EraseValue(std::vector<T*>& list, T* value) {
    list.erase(std::remove(list.begin(), list.end(), value), list.end());
}

// Ignores null and repeats, so signing in twice does not draw something twice.
template <class T>
void AddOnce(std::vector<T*>& list, T* value) {
    if (value && std::find(list.begin(), list.end(), value) == list.end()) list.push_back(value);
}
} // namespace

std::size_t RenderSystem::BatchKeyHash::operator()(const BatchKey& k) const noexcept {
    return std::hash<const void*>()(k.mesh) * 31u ^ std::hash<const void*>()(k.material);
}

RenderSystem::RenderSystem() : _renderer(std::make_shared<NullRenderer>()) {}

// A null argument selects the NullRenderer, as the constructor does, so the frame code can use
// _renderer without checking it.
void RenderSystem::SetRenderer(std::shared_ptr<Renderer> renderer) {
    _renderer = renderer ? std::move(renderer) : std::make_shared<NullRenderer>();
}

// The first tagged camera in sign-in order wins; without a tagged one, the first camera of all
// serves. Returns null only when no camera is signed in.
Camera* RenderSystem::MainCamera() const {
    for (Camera* c : _cameras) {
        if (c->gameObject()->CompareTag(Camera::kMainCameraTag)) return c;
    }
    return _cameras.empty() ? nullptr : _cameras.front();
}

void RenderSystem::AddRenderer(MeshRenderer* renderer) {
    // SIZE_MAX means not listed. The index kept in the renderer makes this check and the removal
    // below constant time, without searching the list.
    if (renderer->_registryIndex != SIZE_MAX) return;
    renderer->_registryIndex = _renderers.size();
    _renderers.push_back(renderer);
}

void RenderSystem::RemoveRenderer(MeshRenderer* renderer) {
    const std::size_t i = renderer->_registryIndex;
    // The slot must still hold this very renderer; trusting the index alone could remove a
    // different one.
    if (i == SIZE_MAX || i >= _renderers.size() || _renderers[i] != renderer) return;
    // Swap-remove keeps signing out O(1); draw order within a batch does not matter.
    _renderers[i] = _renderers.back();
    // Removing A from [A, B, C] moves C to slot 0 and gives it index 0 before the list shrinks.
    _renderers[i]->_registryIndex = i;
    _renderers.pop_back();
    // Must come after the moved entry's index is set: when the renderer is itself the last entry,
    // that step has just written its old index back.
    renderer->_registryIndex = SIZE_MAX;
}

void RenderSystem::AddCamera(Camera* camera) {
    if (std::find(_cameras.begin(), _cameras.end(), camera) == _cameras.end()) _cameras.push_back(camera);
}
void RenderSystem::RemoveCamera(Camera* camera) { EraseValue(_cameras, camera); }
void RenderSystem::AddLight(Light* light) {
    if (std::find(_lights.begin(), _lights.end(), light) == _lights.end()) _lights.push_back(light);
}
void RenderSystem::RemoveLight(Light* light) { EraseValue(_lights, light); }
void RenderSystem::AddShadow(BlobShadow* shadow) {
    if (std::find(_shadows.begin(), _shadows.end(), shadow) == _shadows.end()) _shadows.push_back(shadow);
}
void RenderSystem::RemoveShadow(BlobShadow* shadow) { EraseValue(_shadows, shadow); }

void RenderSystem::AddParticleSystem(const ParticleSystem* system) { AddOnce(_particleSystems, system); }
void RenderSystem::RemoveParticleSystem(const ParticleSystem* system) { EraseValue(_particleSystems, system); }
void RenderSystem::AddTrail(const TrailRenderer* trail) { AddOnce(_trails, trail); }
void RenderSystem::RemoveTrail(const TrailRenderer* trail) { EraseValue(_trails, trail); }

void RenderSystem::OnWorldShutdown() {
    // Marks each renderer as unlisted before the list goes, so a later OnDisable finds nothing to
    // remove and a later OnEnable can add it again.
    for (MeshRenderer* r : _renderers) r->_registryIndex = SIZE_MAX;
    _renderers.clear();
    _cameras.clear();
    _lights.clear();
    _shadows.clear();
    _particleSystems.clear();
    _trails.clear();
    _motions.clear();
    _corrections.clear();
    _effects.Clear();
    // Releases the shared meshes and materials. The index goes with the batches, since its values
    // are positions in them.
    _batches.clear();
    _batchIndex.clear();
}

RenderView RenderSystem::BuildView(const Camera& camera) const {
    RenderView view;
    view.view = camera.ViewMatrix();
    view.projection = camera.ProjectionMatrix();
    view.cameraPosition = camera.transform().Position();
    view.nearPlane = camera.nearClipPlane;
    view.farPlane = camera.farClipPlane;
    view.clearColor = camera.backgroundColor;
    // With no light, the view keeps RenderView's own light values.
    if (const Light* light = MainLight()) {
        view.lightDirection = glm::normalize(light->Direction());
        view.lightColor = light->color * light->intensity;
        view.ambientColor = light->ambientColor;
    }
    // With fog off, both distances are pushed far beyond any ordinary scene, and the end stays
    // above the start so the range between them is not zero.
    view.fogStart = settings.fog ? settings.fogStart : 1e9f;
    view.fogEnd = settings.fog ? settings.fogEnd : 2e9f;
    view.time = static_cast<float>(World::Current().GetClock().GameTime());
    return view;
}

// Finds or creates the batch for a pair. Use the returned reference before calling again, because
// a new pair appends to _batches. The key's raw addresses stay unique because the batch itself
// holds the mesh and material.
RenderSystem::Batch& RenderSystem::BatchFor(const std::shared_ptr<Mesh>& mesh, const std::shared_ptr<Material>& material) {
    const BatchKey key{mesh.get(), material.get()};
    auto it = _batchIndex.find(key);
    if (it != _batchIndex.end()) return _batches[it->second];
    // Allocates only when a mesh and material pair first appears.
    _batchIndex.emplace(key, _batches.size());
    _batches.push_back({mesh, material, {}});
    return _batches.back();
}

void RenderSystem::DropEmptyBatches() {
    // Checking first spares a steady frame the rebuilding of the index.
    const bool anyEmpty = std::any_of(_batches.begin(), _batches.end(), [](const Batch& b) { return b.instances.empty(); });
    if (!anyEmpty) return;
    // Something stopped drawing: forget its batch (and let go of its mesh and material).
    std::erase_if(_batches, [](const Batch& b) { return b.instances.empty(); });
    // Erasing shifts later batches: dropping the middle one of three moves the last from position
    // 2 to 1, so every stored position is worked out anew.
    _batchIndex.clear();
    for (std::size_t i = 0; i < _batches.size(); ++i) {
        _batchIndex.emplace(BatchKey{_batches[i].mesh.get(), _batches[i].material.get()}, i);
    }
}

void RenderSystem::AddMotion(InterpolatedMotion* motion) { AddOnce(_motions, motion); }

void RenderSystem::RemoveMotion(InterpolatedMotion* motion) { EraseValue(_motions, motion); }

void RenderSystem::OnAfterFixedStep() {
    // Noted drawing or not: the camera follows the blended point, and a window and a headless run
    // must see the same camera (the match's report reads what it shows).
    ++_stepsNoted;
    // The counter is raised before the loop, so all motions note the same step under the same
    // number.
    for (InterpolatedMotion* m : _motions) m->NoteStep(_stepsNoted);
}

// Rebuilt for each drawn frame and keyed by transform address. The clock's share is read once, so
// all motions are corrected for the same moment.
void RenderSystem::PrepareCorrections() {
    _corrections.clear();
    if (_motions.empty()) return;
    const float share = World::Current().GetClock().StepShare();
    for (const InterpolatedMotion* m : _motions) _corrections[&m->transform()] = m->Correction(share);
}

// Walks from the transform up through its parents and takes the nearest correction, so children
// follow a moving ancestor. Corrections do not add up: an object with its own ignores its
// parent's. The pointer holds until PrepareCorrections next clears the map.
const glm::mat4* RenderSystem::CorrectionFor(const Transform& t) const {
    if (_corrections.empty()) return nullptr;
    for (const Transform* at = &t; at; at = at->Parent()) {
        auto it = _corrections.find(at);
        if (it != _corrections.end()) return &it->second;
    }
    return nullptr;
}

void RenderSystem::GatherRenderers() {
    for (const MeshRenderer* r : _renderers) {
        // Skipping incomplete or triangle-free renderers here means they create no batch.
        if (!r->mesh || !r->sharedMaterial || r->mesh->indices.empty()) continue;
        Batch& b = BatchFor(r->mesh, r->sharedMaterial);
        const glm::mat4& world = r->transform().LocalToWorldMatrix();
        const glm::mat4* correction = CorrectionFor(r->transform());
        // The correction multiplies from the left, so it acts in world space, after the object's
        // own placement.
        b.instances.push_back({correction ? *correction * world : world, r->_properties.ShaderParams(), r->_properties.Tint()});
    }
}

void RenderSystem::GatherShadows() {
    if (_shadows.empty()) return;
    std::shared_ptr<Material> material = MaterialLibrary::Current().Find("blob_shadow");
    if (!material) return;
    // Built once with radius 1 and then kept, so all shadows share one batch and each gets its
    // size from its instance matrix.
    if (!_shadowDisc) _shadowDisc = std::make_shared<Mesh>(MeshBuilder::SoftDisc(1.f, kShadowDiscSegments, kShadowCore));
    for (const BlobShadow* s : _shadows) {
        auto placement = s->ComputePlacement(_groundProvider);
        if (!placement) continue;
        if (const glm::mat4* correction = CorrectionFor(s->transform())) {
            // The w of 1 lets the correction's translation move the centre. The shadow's direction
            // and size stay as placed.
            placement->center = glm::vec3(*correction * glm::vec4(placement->center, 1.f));
        }
        // The unit disc laid flat: its x axis across the object, its z axis along it.
        const glm::vec2 f = placement->forward;
        InstanceData instance;
        instance.world = glm::mat4(1.f);
        // forward holds world x and z. Facing +z, (0, 1), with radius 0.5 and length 0.8 gives
        // columns (0.5, 0, 0) and (0, 0, 0.8). Facing +x, the first column points to -z, which
        // keeps the disc facing up.
        instance.world[0] = glm::vec4(f.y, 0.f, -f.x, 0.f) * placement->radius;
        instance.world[2] = glm::vec4(f.x, 0.f, f.y, 0.f) * placement->length;
        instance.world[3] = glm::vec4(placement->center, 1.f);
        instance.tint = glm::vec4(1.f, 1.f, 1.f, placement->opacity);
        BatchFor(_shadowDisc, material).instances.push_back(instance);
    }
}

void RenderSystem::GatherEffects(const Camera& camera) {
    _effects.Clear();
    const glm::vec3 eye = camera.transform().Position();
    for (const ParticleSystem* system : _particleSystems) _effects.AddParticles(*system);
    const double now = World::Current().GetClock().GameTime();
    for (const TrailRenderer* trail : _trails) _effects.AddTrail(*trail, eye, now);
    // Sorting comes last so that it covers the particles of all systems together rather than each
    // system apart.
    _effects.SortParticles(eye, camera.transform().Forward());
}

// Called between BeginFrame and EndFrame, with or without a camera, so menus show even when there
// is no scene. Submits nothing when there is no UiSystem, no canvas or an empty draw list.
void RenderSystem::SubmitInterface() {
    UiSystem* ui = World::Current().FindSystem<UiSystem>();
    if (!ui || ui->Canvases().empty()) return;
    const UiDrawList& list = ui->BuildDrawList();
    if (!list.Empty()) _renderer->SubmitInterface(list);
}

void RenderSystem::OnRender() {
    if (!_renderer->DrawsAnything()) return;
    const Viewport viewport{0, 0, Screen::Width(), Screen::Height()};
    const Camera* camera = MainCamera();
    if (!camera) {
        // Nothing to look through: an empty sky rather than last frame's picture, and the interface over it.
        RenderView view;
        view.scene = false;
        _renderer->BeginFrame(viewport, view);
        SubmitInterface();
        _renderer->EndFrame();
        _lastBatchCount = 0;
        return;
    }

    // Empties the instances but keeps the batches, so whatever is still empty after gathering
    // belongs to a pair that stopped drawing.
    for (Batch& b : _batches) b.instances.clear();
    PrepareCorrections();
    GatherRenderers();
    GatherShadows();
    // Must follow both gathering steps, or batches still waiting for instances would be dropped,
    // and precede the ordering, which stores positions in _batches.
    DropEmptyBatches();

    _order.resize(_batches.size());
    for (std::size_t i = 0; i < _order.size(); ++i) _order[i] = i;
    // Sorts positions instead of the batches, so _batchIndex stays right. Batches of transparent,
    // lit and water give the order 1, 2, 0. Those of the same kind have no guaranteed order among
    // themselves.
    std::sort(_order.begin(), _order.end(), [this](std::size_t a, std::size_t b) {
        return DrawOrder(_batches[a].material->shader) < DrawOrder(_batches[b].material->shader);
    });

    _renderer->BeginFrame(viewport, BuildView(*camera));
    for (std::size_t i : _order) {
        const Batch& b = _batches[i];
        // The span only borrows the batch's instances, which are cleared at the start of the next
        // drawn frame.
        _renderer->Submit({b.mesh, b.material, std::span<const InstanceData>(b.instances)});
    }
    // Ribbons and particles go in after every batch, water and transparent ones included, with
    // ribbons ahead of particles.
    GatherEffects(*camera);
    if (const RibbonBatch ribbons = _effects.Ribbons(); !ribbons.indices.empty()) _renderer->SubmitRibbons(ribbons);
    if (!_effects.Particles().empty()) _renderer->SubmitParticles(_effects.Particles());
    SubmitInterface();
    _renderer->EndFrame();
    _lastBatchCount = _batches.size();
}

} // namespace Engine
