#pragma once
// ---------------------------------------------------------------------------
// BoxCollider: an oriented box of the given size around the collider's
// centre, turned with the object and stretched by its lossy scale.
// ---------------------------------------------------------------------------
#include "engine/physics/Collider.h"

namespace Engine {

class BoxCollider : public Behaviour<BoxCollider, Collider> {
public:
    // Full edge lengths along the object's local x, y and z axes, before the object's scale.
    const glm::vec3& Size() const { return _size; }
    void SetSize(const glm::vec3& size);

protected:
    std::unique_ptr<btCollisionShape> BuildShape(const glm::vec3& scale) const override;
    ConvexPolytope Solid() const override;
    float QuickDistance(const glm::vec3& point) const override;

private:
    glm::vec3 _size{1.f};
};

} // namespace Engine
