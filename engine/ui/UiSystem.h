#pragma once
// ---------------------------------------------------------------------------
// UiSystem: the interface of one world — its canvases, what they draw, and
// what the pointer hits.
//
// Canvases register here while they are enabled. Drawing happens at render
// time: the render system calls BuildDrawList once per drawn frame, after
// LateUpdate, so the list shows the frame's final layout, tweens included;
// headless runs never call it and pay nothing. BuildDrawList walks every
// enabled root canvas in sort order, each as one layer, and inside it every
// active object depth first (parent before children, siblings in order),
// multiplying canvas-group alphas on the way down. The list is rebuilt into
// the same storage each time.
//
// Raycast answers which object the pointer hits: the same walk backwards
// (highest canvas first, last child first), over screen canvases only,
// skipping inactive objects, disabled graphics, graphics that are not
// raycast targets, and subtrees under a group that does not block raycasts.
//
// The first canvas also starts the world's UiEventSystem, which routes the
// input's pointer events. The sprites come from the atlas source the game
// sets once for the process (a world without one finds no sprites); the
// default font is shared by every world as well.
// ---------------------------------------------------------------------------
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/WorldSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawList.h"

namespace Engine {

class Canvas;
class GameObject;
class SpriteAtlas;
class Transform;
class World;
struct Sprite;

class UiSystem final : public WorldSystem {
public:
    static UiSystem& Of(World& world);
    static UiSystem& Current();

    void AddCanvas(Canvas* canvas);
    void RemoveCanvas(Canvas* canvas);
    // Enabled canvases in the order they were enabled.
    const std::vector<Canvas*>& Canvases() const { return _canvases; }

    // Gathers the frame (see above) and returns it; the list stays valid until the next build.
    const UiDrawList& BuildDrawList();
    const UiDrawList& DrawList() const { return _drawList; }

    // The topmost raycast target's object under a screen point, or null.
    GameObject* Raycast(glm::vec2 screenPoint);

    // Where every world of the process gets its sprites from, asked once per world on first use;
    // the game sets it at start-up, before its first interface.
    using AtlasSource = std::function<std::shared_ptr<const SpriteAtlas>()>;
    static void SetAtlasSource(AtlasSource source);
    // The sprites of this world's interface (empty when no source is set).
    const SpriteAtlas& Atlas();
    const Sprite* FindSprite(std::string_view name);

    void OnWorldShutdown() override;

private:
    void SortCanvases();
    void Gather();
    void DrawNode(const Transform& node, const RectTransform::Placement& parent, float alpha, float pixelScale,
                  bool isRoot);
    GameObject* RaycastNode(const Transform& node, const RectTransform::Placement& parent, glm::vec2 point,
                            bool isRoot);

    World* _world = nullptr;
    std::vector<Canvas*> _canvases;
    std::vector<Canvas*> _sorted;
    UiDrawList _drawList;
    std::shared_ptr<const SpriteAtlas> _atlas;
};

} // namespace Engine
