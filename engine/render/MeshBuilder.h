#pragma once
// ---------------------------------------------------------------------------
// MeshBuilder: shapes built in code, the blocks a game's models are merged
// from — chunky and low-poly, closed (every edge shared by two triangles,
// except the open water plane and the shadow disc), with unit normals and
// outward winding (see Mesh).
//
// Hex tiles are pointy-top: one corner points along +z, flat sides face +x
// and -x. Corner i sits at the angle 30 + 60*i degrees from +x toward +z at
// the circumradius r. Axial coordinates (q, r_axial) lay tiles out as
//     x = r * sqrt(3) * (q + r_axial / 2)
//     z = r * 1.5 * r_axial
// so neighbouring tiles touch side to side. A prism of height h spans y from
// -h/2 to +h/2; its top edge is bevelled, and the bevel and sides carry
// darker vertex colours than the top, so one pastel material gives the top
// its colour and a darker rim.
//
// Vertex colour alpha is the paint mask (1: material colour and pattern
// apply, 0: the vertex colour stands alone). Unless said otherwise, shapes
// are centred on the origin and white with mask 1.
// ---------------------------------------------------------------------------
#include <glm/glm.hpp>

#include "engine/render/Mesh.h"

namespace Engine {

class MeshBuilder {
public:
    // Tile layout (see above).
    static glm::vec3 HexCenter(int q, int r, float radius);
    static glm::vec3 HexCorner(int corner, float radius);

    // Pointy-top hex prism with a bevelled top edge of the given size.
    static Mesh HexPrism(float radius, float height, float bevel);
    // Flat grid in the xz plane at y = 0, facing up. The water shader draws the waves from its light, so a
    // few cells do: more only make fog and the sky's reflection, which follow the vertices, smoother.
    static Mesh WaterGrid(float sizeX, float sizeZ, int cellsX, int cellsZ);
    // Flat disc facing up, opaque at the centre and fading to nothing at the rim (foam, splash rings).
    static Mesh Disc(float radius, int segments);
    // A blob shadow's disc, facing up: opaque out to `core` of the radius, then fading smoothly to nothing
    // at the rim, so it reads as a shadow with a dark middle, not as a haze.
    static Mesh SoftDisc(float radius, int segments, float core);

    static Mesh Box(const glm::vec3& size);
    // A box whose edges and corners are rounded with `radius`, each rounding in `segments` steps.
    static Mesh RoundedBox(const glm::vec3& size, float radius, int segments);
    // Smooth low-poly sphere: `rings` bands from pole to pole, `segments` around.
    static Mesh Sphere(float radius, int rings, int segments);
    // Along y, from -height/2 to +height/2, smooth sides and flat caps.
    static Mesh Cylinder(float radius, float height, int segments);
    // Base at -height/2, tip at +height/2.
    static Mesh Cone(float radius, float height, int segments);
};

} // namespace Engine
