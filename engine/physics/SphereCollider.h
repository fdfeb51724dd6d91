#pragma once
// ---------------------------------------------------------------------------
// SphereCollider: a ball around the collider's centre.
//
// The radius is scaled by the largest of the object's lossy scale axes, so a
// sphere stays a sphere under any scale. The radius may change at run time (a
// kart growing into a giant): the world rebuilds the shape and lets go of the
// old contacts before the next query or step.
// ---------------------------------------------------------------------------
#include "engine/physics/Collider.h"

namespace Engine {

class SphereCollider : public Behaviour<SphereCollider, Collider> {
public:
    // Before the object's scale.
    float Radius() const { return _radius; }
    void SetRadius(float radius);

protected:
    std::unique_ptr<btCollisionShape> BuildShape(const glm::vec3& scale) const override;
    bool IntersectRay(const glm::vec3& origin, const glm::vec3& direction, float& distance,
                      glm::vec3& normal) const override;
    bool SweepSphere(const glm::vec3& origin, const glm::vec3& direction, float radius, float& distance,
                     glm::vec3& point, glm::vec3& normal) const override;
    float Distance(const glm::vec3& point) const override;

private:
    float ScaledRadius() const;
    float _radius = 0.5f;
};

} // namespace Engine
