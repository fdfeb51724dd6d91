/*
 * Both jobs here, gathering the draw list and finding what a point hits, start by sorting the
 * registered root canvases and then walk each tree from its root. Placements are computed on the
 * way down and passed to the children instead of being stored, so each walk sees the layout as it
 * is at that moment. Drawing runs forwards and hit testing backwards, so what is painted last is
 * asked first. A change to pruning or placement in one walk usually needs its match in the other;
 * alpha, however, only affects drawing.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/UiEventSystem.h"

namespace Engine {

namespace {

// A placement squashed to nothing (scale 0, as a count-down before it pops) shows and hits nothing.
bool Degenerate(const glm::mat3& m) {
    // The determinant of the 2x2 part is the factor by which areas scale: 0.001 on both axes gives
    // 1e-6 and passes, while 0 on either axis gives 0. RaycastNode also relies on this before it
    // inverts the matrix.
    return std::abs(m[0][0] * m[1][1] - m[0][1] * m[1][0]) < 1e-12f;
}

// A glyph atlas that grows mid-frame moves the glyphs already placed; gathering again fixes them.
constexpr int kMaxGatherPasses = 3;

} // namespace

UiSystem& UiSystem::Of(World& world) {
    UiSystem& system = world.System<UiSystem>();
    system._world = &world;
    return system;
}

UiSystem& UiSystem::Current() { return Of(World::Current()); }

void UiSystem::AddCanvas(Canvas* canvas) {
    if (!canvas) return;
    // Adding a canvas again moves it to the end instead of listing it twice, which would draw it
    // twice.
    std::erase(_canvases, canvas);
    _canvases.push_back(canvas);
    if (_world) UiEventSystem::Of(*_world);
}

void UiSystem::RemoveCanvas(Canvas* canvas) { std::erase(_canvases, canvas); }

void UiSystem::OnWorldShutdown() {
    _canvases.clear();
    _sorted.clear();
    _drawList.Clear();
}

void UiSystem::SortCanvases() {
    _sorted.clear();
    for (Canvas* c : _canvases) {
        if (c->IsRootCanvas()) _sorted.push_back(c);
    }
    // Insertion sort: stable, and unlike std::stable_sort it needs no buffer, so a frame allocates
    // nothing; there are only ever a handful of canvases.
    for (std::size_t i = 1; i < _sorted.size(); ++i) {
        Canvas* c = _sorted[i];
        std::size_t j = i;
        // The strict comparison keeps canvases of equal order as they were enabled: orders 2, 0,
        // 2, 1 become 0, 1, 2, 2 with the first 2 still ahead.
        for (; j > 0 && _sorted[j - 1]->sortOrder > c->sortOrder; --j) _sorted[j] = _sorted[j - 1];
        _sorted[j] = c;
    }
}

const UiDrawList& UiSystem::BuildDrawList() {
    for (int pass = 0; pass < kMaxGatherPasses; ++pass) {
        const std::uint64_t growthBefore = Font::AtlasGrowthCount();
        Gather();
        // A pass without growth placed every glyph against the final atlas. Growth in the first
        // pass alone costs two passes; after the third the list is returned regardless.
        if (Font::AtlasGrowthCount() == growthBefore) break;
    }
    return _drawList;
}

void UiSystem::Gather() {
    _drawList.Clear();
    SortCanvases();
    for (const Canvas* canvas : _sorted) {
        UiDrawLayer layer;
        layer.canvas = canvas;
        layer.sortOrder = canvas->sortOrder;
        if (canvas->renderMode == RenderMode::WorldSpace) {
            layer.space = UiLayerSpace::World;
            layer.canvasToWorld = canvas->CanvasToWorld();
            layer.faceCamera = canvas->faceCamera;
        }
        _drawList.BeginLayer(layer);
        DrawNode(canvas->transform(), {}, 1.f, canvas->ScaleFactor(), true);
    }
}

void UiSystem::DrawNode(const Transform& node, const RectTransform::Placement& parent, float alpha, float pixelScale,
                        bool isRoot) {
    const GameObject& object = *node.gameObject();
    if (!object.ActiveInHierarchy()) return;
    // An object without a RectTransform hands its parent's placement on to its own children.
    RectTransform::Placement placement = parent;
    if (const RectTransform* rt = object.GetComponent<RectTransform>()) {
        placement = isRoot ? rt->ComputeRootPlacement() : rt->ComputePlacement(parent);
    }
    if (Degenerate(placement.toCanvas)) return;
    if (const CanvasGroup* group = object.GetComponent<CanvasGroup>(); group && group->Enabled()) {
        const float own = std::clamp(group->alpha, 0.f, 1.f);
        // With 0.5 from above and 0.8 here, the result is 0.4, or 0.8 when parent groups are
        // ignored.
        alpha = group->ignoreParentGroups ? own : alpha * own;
    }
    if (alpha <= 0.f) return;
    for (const auto& component : object.Components()) {
        auto* graphic = dynamic_cast<Graphic*>(component.get());
        if (!graphic || !graphic->IsActiveAndEnabled()) continue;
        _drawList.SetTransform(placement.toCanvas);
        _drawList.SetAlpha(alpha);
        graphic->Populate(_drawList, placement.rect, pixelScale);
    }
    for (const Transform* child : node.Children()) DrawNode(*child, placement, alpha, pixelScale, false);
}

GameObject* UiSystem::Raycast(glm::vec2 screenPoint) {
    // Sorted afresh, so a hit test needs no earlier BuildDrawList and works in headless runs.
    SortCanvases();
    for (auto it = _sorted.rbegin(); it != _sorted.rend(); ++it) {
        const Canvas* canvas = *it;
        if (canvas->renderMode != RenderMode::ScreenSpaceOverlay) continue;
        if (GameObject* hit = RaycastNode(canvas->transform(), {}, screenPoint, true)) return hit;
    }
    return nullptr;
}

GameObject* UiSystem::RaycastNode(const Transform& node, const RectTransform::Placement& parent, glm::vec2 point,
                                  bool isRoot) {
    GameObject* object = node.gameObject();
    if (!object->ActiveInHierarchy()) return nullptr;
    if (const CanvasGroup* group = object->GetComponent<CanvasGroup>();
        group && group->Enabled() && !group->blocksRaycasts) {
        return nullptr;
    }
    RectTransform::Placement placement = parent;
    if (const RectTransform* rt = object->GetComponent<RectTransform>()) {
        placement = isRoot ? rt->ComputeRootPlacement() : rt->ComputePlacement(parent);
    }
    if (Degenerate(placement.toCanvas)) return nullptr;
    // Children are drawn over their parent, and later siblings over earlier ones: ask them first.
    const auto& children = node.Children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if (GameObject* hit = RaycastNode(**it, placement, point, false)) return hit;
    }
    // Takes the screen point into the space of placement.rect; the 1 lets the translation count.
    // With scale 2 and offset (100, 50), point (120, 60) becomes (10, 5).
    const glm::vec2 local(glm::inverse(placement.toCanvas) * glm::vec3(point, 1.f));
    const auto& components = object->Components();
    for (auto it = components.rbegin(); it != components.rend(); ++it) {
        auto* graphic = dynamic_cast<Graphic*>(it->get());
        if (!graphic || !graphic->IsActiveAndEnabled() || !graphic->raycastTarget) continue;
        if (graphic->HitTest(local, placement.rect)) return object;
    }
    return nullptr;
}

namespace {
UiSystem::AtlasSource& TheAtlasSource() {
    // Built on the first call, so it is ready even if another file's static initialiser sets the
    // source.
    static UiSystem::AtlasSource source;
    return source;
}
} // namespace

void UiSystem::SetAtlasSource(AtlasSource source) { TheAtlasSource() = std::move(source); }

const SpriteAtlas& UiSystem::Atlas() {
    if (!_atlas && TheAtlasSource()) _atlas = TheAtlasSource()();
    // A missing source, or one that returns null, leaves a 1x1 atlas. That is kept too, so a
    // source set later does not reach this world.
    if (!_atlas) _atlas = std::make_shared<const SpriteAtlas>(1, 1);
    return *_atlas;
}

const Sprite* UiSystem::FindSprite(std::string_view name) { return Atlas().Find(name); }

} // namespace Engine
