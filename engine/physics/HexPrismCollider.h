#pragma once
// ---------------------------------------------------------------------------
// HexPrismCollider: an upright regular hexagonal prism, the shape of one
// arena tile.
//
// The hexagon lies in the object's local x–z plane with its axis along local
// y, centred on the collider's centre: the prism spans height/2 below to
// height/2 above it. It is pointy-top: two corners point along ±z and two
// flat sides face ±x, so tiles of circumradius `size` laid out at axial
// coordinates (q, r) on
//     x = size · √3 · (q + r/2),   z = size · 1.5 · r
// meet side to side without gaps. The apothem (centre to flat side) is
// circumradius · √3/2. The radius scales with the lossy x and z scale, the
// height with y.
// ---------------------------------------------------------------------------
#include "engine/physics/Collider.h"

namespace Engine {

class HexPrismCollider : public Behaviour<HexPrismCollider, Collider> {
public:
    // Centre to corner, before the object's scale.
    float Circumradius() const { return _circumradius; }
    void SetCircumradius(float circumradius);
    float Height() const { return _height; }
    void SetHeight(float height);

protected:
    std::unique_ptr<btCollisionShape> BuildShape(const glm::vec3& scale) const override;
    ConvexPolytope Solid() const override;
    float QuickDistance(const glm::vec3& point) const override;

private:
    float _circumradius = 1.f;
    float _height = 1.f;
};

} // namespace Engine
