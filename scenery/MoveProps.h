#pragma once
// ---------------------------------------------------------------------------
// MoveProps: the placement record that scene designers leave on a group of
// props (rocks, shells, palms) while they dress an arena by hand.
//
// It only carries what the placing tool needs to remember between edits —
// which layers a prop may be dropped onto, how far above them it floats,
// which look variant is chosen, where it started — and does nothing while
// the game runs. The layer mask defaults to the scenery layers 12, 14 and
// 15 (0xd000), never the floor or the karts. References point into the
// prop's own hierarchy and follow it when it is copied from a template.
// ---------------------------------------------------------------------------
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "core/CollisionLayers.h"
#include "engine/Component.h"
#include "engine/EngineForward.h"

namespace Scrumble::Game {

class MoveProps : public Engine::Behaviour<MoveProps> {
public:
    static constexpr std::int32_t kDefaultLayerMask = static_cast<std::int32_t>(CollisionLayers::kPropsMask);

    std::string PropGroupName;                      // the group's name in the placing tool
    float heightOffset = 0.f;                       // how far above the surface the prop sits
    Engine::Transform* head = nullptr;              // the part that may be turned to look somewhere
    bool lookHead = false;                          // whether the tool turns `head`
    std::vector<Engine::GameObject*> variants;      // the look variants; one is shown
    std::vector<Engine::MeshRenderer*> meshRenderers;
    std::vector<Engine::Collider*> meshColliders;
    float displ = 0.f;                              // displacement along the placing line, -1..1
    glm::vec3 posAnchor{0.f};                       // the anchor of the placing line
    bool moveFromPoint = false;                     // place along the line from posAnchor

    std::int32_t LayerMaskField() const { return _layerMaskField; }
    std::int32_t VariantIndex() const { return _variantIndex; }

    void RemapReferences(const Engine::CloneMap& map) override;

private:
    std::int32_t _layerMaskField = kDefaultLayerMask; // layers the prop may be placed onto
    glm::quat _previousRotation{1.f, 0.f, 0.f, 0.f};   // the tool's last seen rotation
    glm::vec3 _previousPosition{0.f};                  // the tool's last seen position
    std::int32_t _variantIndex = 0;                    // the variant shown
    glm::vec3 _posInit{0.f};                           // where the prop was first placed
};

} // namespace Scrumble::Game
