/*
 * Computes vertices from a few dimensions and returns finished Mesh values by value. Builders add
 * vertices first, keep their indices and pass them to Mesh's facing-normals methods, which take
 * the winding from the stored normals; a normal with the wrong sign would therefore turn its
 * triangle inside out. Flat-shaded shapes give each face its own vertices so that edges stay hard,
 * while the grid and the discs share vertices between neighbouring cells. Counts that are too low
 * are raised to the smallest that still gives a shape, not rejected.
 */
#include "engine/render/MeshBuilder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace Engine {

namespace {
constexpr float kPi = 3.14159265358979f;
const glm::vec4 kWhite{1.f};
// Darker rims under a pastel top: the bevel catches less light, the sides less again.
const glm::vec4 kBevelShade{0.80f, 0.78f, 0.80f, 1.f};
const glm::vec4 kSideShade{0.64f, 0.62f, 0.68f, 1.f};

// A flat quad with its own four vertices (flat shading).
void FlatQuad(Mesh& m, const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d,
              const glm::vec3& normal, const glm::vec4& color) {
    const std::uint32_t i0 = m.AddVertex(a, normal, color, {0, 0});
    const std::uint32_t i1 = m.AddVertex(b, normal, color, {1, 0});
    const std::uint32_t i2 = m.AddVertex(c, normal, color, {1, 1});
    const std::uint32_t i3 = m.AddVertex(d, normal, color, {0, 1});
    m.AddQuadFacingNormals(i0, i1, i2, i3);
}

// A flat fan around a centre point (caps of prisms and cylinders).
void FlatFan(Mesh& m, const glm::vec3& center, const std::vector<glm::vec3>& rim, const glm::vec3& normal,
             const glm::vec4& color) {
    // The rim points must come in order around the centre, because each triangle joins two
    // consecutive ones; the modulo below joins the last back to the first.
    const std::uint32_t c = m.AddVertex(center, normal, color, {0.5f, 0.5f});
    std::vector<std::uint32_t> ids;
    for (const glm::vec3& p : rim) ids.push_back(m.AddVertex(p, normal, color, {0.5f, 0.5f}));
    for (std::size_t i = 0; i < ids.size(); ++i) m.AddTriangleFacingNormals(c, ids[i], ids[(i + 1) % ids.size()]);
}
} // namespace

glm::vec3 MeshBuilder::HexCenter(int q, int r, float radius) {
    return {radius * std::sqrt(3.f) * (static_cast<float>(q) + static_cast<float>(r) * 0.5f), 0.f,
            radius * 1.5f * static_cast<float>(r)};
}

glm::vec3 MeshBuilder::HexCorner(int corner, float radius) {
    const float angle = glm::radians(30.f + 60.f * static_cast<float>(corner));
    return {radius * std::cos(angle), 0.f, radius * std::sin(angle)};
}

Mesh MeshBuilder::HexPrism(float radius, float height, float bevel) {
    Mesh m;
    // Keeps the top from shrinking below half the radius and the shoulder from dropping below the
    // middle. With radius 1 and height 0.4, a bevel of 0.3 becomes 0.2 and the shoulder sits at y
    // = 0. Radius and height must not be negative, since std::clamp needs its upper bound to be at
    // least the lower.
    bevel = std::clamp(bevel, 0.f, std::min(radius * 0.5f, height * 0.5f));
    const float top = height * 0.5f;
    const float bottom = -height * 0.5f;
    const float shoulder = top - bevel; // where the bevel meets the sides
    std::array<glm::vec3, 6> inner{}, outer{}, low{};
    for (int i = 0; i < 6; ++i) {
        inner[i] = HexCorner(i, radius - bevel) + glm::vec3(0, top, 0);
        outer[i] = HexCorner(i, radius) + glm::vec3(0, shoulder, 0);
        low[i] = HexCorner(i, radius) + glm::vec3(0, bottom, 0);
    }
    // Top: pastel, uv across the face so a shader could place a decal.
    const std::uint32_t c = m.AddVertex({0, top, 0}, {0, 1, 0}, kWhite, {0.5f, 0.5f});
    std::array<std::uint32_t, 6> topIds{};
    for (int i = 0; i < 6; ++i) {
        // Dividing by the full diameter, not the bevelled one, keeps the decal scale independent
        // of the bevel: with radius 1 and bevel 0.1, the corner toward +z gets v = 0.95.
        topIds[i] = m.AddVertex(inner[i], {0, 1, 0}, kWhite,
                                {inner[i].x / (2.f * radius) + 0.5f, inner[i].z / (2.f * radius) + 0.5f});
    }
    for (int i = 0; i < 6; ++i) m.AddTriangleFacingNormals(c, topIds[i], topIds[(i + 1) % 6]);
    for (int i = 0; i < 6; ++i) {
        const int j = (i + 1) % 6;
        // Without a bevel the inner and outer corners coincide, and normalising the zero cross
        // product would give NaN normals.
        if (bevel > 0.f) {
            const glm::vec3 n = glm::normalize(glm::cross(outer[j] - outer[i], inner[i] - outer[i]));
            // The cross product may point either way, so it is compared with the direction to the
            // middle of the outer edge and flipped if it points inward.
            const glm::vec3 outward = glm::dot(n, outer[i] + outer[j]) < 0.f ? -n : n;
            FlatQuad(m, outer[i], outer[j], inner[j], inner[i], outward, kBevelShade);
        }
        // The sum of two neighbouring corner directions points at the middle of the side between
        // them, which is that side's normal once scaled to length 1.
        const glm::vec3 side = glm::normalize(HexCorner(i, 1.f) + HexCorner(j, 1.f));
        FlatQuad(m, low[i], low[j], outer[j], outer[i], side, kSideShade);
    }
    FlatFan(m, {0, bottom, 0}, std::vector<glm::vec3>(low.begin(), low.end()), {0, -1, 0}, kSideShade);
    return m;
}

Mesh MeshBuilder::WaterGrid(float sizeX, float sizeZ, int cellsX, int cellsZ) {
    Mesh m;
    // At least one cell each way, so the divisions for u and v below never divide by zero.
    cellsX = std::max(cellsX, 1);
    cellsZ = std::max(cellsZ, 1);
    for (int z = 0; z <= cellsZ; ++z) {
        for (int x = 0; x <= cellsX; ++x) {
            const float u = static_cast<float>(x) / static_cast<float>(cellsX);
            const float v = static_cast<float>(z) / static_cast<float>(cellsZ);
            m.AddVertex({(u - 0.5f) * sizeX, 0.f, (v - 0.5f) * sizeZ}, {0, 1, 0}, kWhite, {u, v});
        }
    }
    // A row holds one vertex more than it has cells, so the stride is cellsX + 1. With 2 cells
    // across, the vertex at (1, 1) has index 1 * 3 + 1 = 4. This relies on the loops above adding
    // vertices row by row along x.
    const auto at = [cellsX](int x, int z) { return static_cast<std::uint32_t>(z * (cellsX + 1) + x); };
    for (int z = 0; z < cellsZ; ++z) {
        for (int x = 0; x < cellsX; ++x) m.AddQuadFacingNormals(at(x, z), at(x + 1, z), at(x + 1, z + 1), at(x, z + 1));
    }
    return m;
}

Mesh MeshBuilder::Disc(float radius, int segments) {
    // Rings from the centre out with the coverage falling off smoothly, so the shadow has no hard edge.
    static constexpr std::array<float, 5> kRing{0.f, 0.45f, 0.7f, 0.87f, 1.f};
    // Read with the same index as kRing: at 0.7 of the radius the coverage is 0.55. Entry 0 stands
    // for the centre vertex, which is why the ring loop starts at 1.
    static constexpr std::array<float, 5> kAlpha{1.f, 0.88f, 0.55f, 0.2f, 0.f};
    Mesh m;
    segments = std::max(segments, 3);
    const std::uint32_t center = m.AddVertex({0, 0, 0}, {0, 1, 0}, kWhite, {0.5f, 0.5f});
    std::vector<std::uint32_t> previous;
    for (std::size_t ring = 1; ring < kRing.size(); ++ring) {
        std::vector<std::uint32_t> current;
        for (int s = 0; s < segments; ++s) {
            const float a = 2.f * kPi * static_cast<float>(s) / static_cast<float>(segments);
            const glm::vec3 p(std::cos(a) * radius * kRing[ring], 0.f, std::sin(a) * radius * kRing[ring]);
            current.push_back(m.AddVertex(p, {0, 1, 0}, glm::vec4(1, 1, 1, kAlpha[ring]),
                                          {p.x / (2 * radius) + 0.5f, p.z / (2 * radius) + 0.5f}));
        }
        for (int s = 0; s < segments; ++s) {
            const int n = (s + 1) % segments;
            // The first ring has nothing inside it but the centre, so it closes with triangles;
            // later rings join the one before with quads.
            if (previous.empty()) m.AddTriangleFacingNormals(center, current[s], current[n]);
            else m.AddQuadFacingNormals(previous[s], previous[n], current[n], current[s]);
        }
        previous = std::move(current);
    }
    return m;
}

Mesh MeshBuilder::SoftDisc(float radius, int segments, float core) {
    // Rings from the core out; the coverage between them is linear, so a few follow the smooth step closely.
    constexpr int kFadeRings = 4;
    // A core of 0 would collapse the first ring onto the centre, and a core of 1 would leave the
    // fade no width.
    core = std::clamp(core, 0.05f, 0.95f);
    Mesh m;
    segments = std::max(segments, 3);
    const std::uint32_t center = m.AddVertex({0, 0, 0}, {0, 1, 0}, kWhite, {0.5f, 0.5f});
    std::vector<std::uint32_t> previous, current;
    for (int ring = 0; ring <= kFadeRings; ++ring) {
        const float f = static_cast<float>(ring) / kFadeRings;
        const float r = radius * (core + (1.f - core) * f);
        // One minus the smoothstep curve, level at both ends so that neither the core's edge nor
        // the rim shows a crease. For radius 1 and core 0.5, the rings at 0.5, 0.625, 0.75, 0.875
        // and 1 get coverage 1, 0.844, 0.5, 0.156 and 0.
        const float alpha = 1.f - f * f * (3.f - 2.f * f);
        current.clear();
        for (int s = 0; s < segments; ++s) {
            const float a = 2.f * kPi * static_cast<float>(s) / static_cast<float>(segments);
            const glm::vec3 p(std::cos(a) * r, 0.f, std::sin(a) * r);
            current.push_back(m.AddVertex(p, {0, 1, 0}, glm::vec4(1, 1, 1, alpha),
                                          {p.x / (2 * radius) + 0.5f, p.z / (2 * radius) + 0.5f}));
        }
        for (int s = 0; s < segments; ++s) {
            const int n = (s + 1) % segments;
            if (previous.empty()) m.AddTriangleFacingNormals(center, current[s], current[n]);
            else m.AddQuadFacingNormals(previous[s], previous[n], current[n], current[s]);
        }
        // Swapping keeps both vectors' storage for the next ring; the old indices left in current
        // are cleared at the top of the loop.
        std::swap(previous, current);
    }
    return m;
}

Mesh MeshBuilder::Box(const glm::vec3& size) {
    Mesh m;
    const glm::vec3 h = size * 0.5f;
    for (int axis = 0; axis < 3; ++axis) {
        for (float sign : {-1.f, 1.f}) {
            // The face's two in-plane axes follow its normal axis cyclically: for y (1) they are z
            // (2) and x (0). Opposite faces list their corners in the same order, and FlatQuad
            // winds each by its normal.
            const int u = (axis + 1) % 3;
            const int v = (axis + 2) % 3;
            glm::vec3 n(0.f);
            n[axis] = sign;
            std::array<glm::vec3, 4> corners{};
            const std::array<glm::vec2, 4> uv{glm::vec2(-1, -1), glm::vec2(1, -1), glm::vec2(1, 1), glm::vec2(-1, 1)};
            for (int k = 0; k < 4; ++k) {
                corners[k][axis] = sign * h[axis];
                corners[k][u] = uv[k].x * h[u];
                corners[k][v] = uv[k].y * h[v];
            }
            FlatQuad(m, corners[0], corners[1], corners[2], corners[3], n, kWhite);
        }
    }
    return m;
}

Mesh MeshBuilder::RoundedBox(const glm::vec3& size, float radius, int segments) {
    const glm::vec3 h = size * 0.5f;
    // The rounding cannot exceed half the shortest side, or the inner box below would get a
    // negative size.
    radius = std::min(radius, std::min(h.x, std::min(h.y, h.z)));
    if (radius <= 1e-4f) return Box(size);
    segments = std::max(segments, 1);
    // Half size of the box that remains when the rounding is taken off; the surface lies exactly
    // one radius away from it.
    const glm::vec3 inner = h - glm::vec3(radius);

    // Coordinates along each axis: the rounded ends are sampled at even angles (each face owns half
    // of every rounded edge), the flat middle is one step. Every face uses the same lists, so the
    // points along a shared edge come out identical and the mesh is closed.
    std::array<std::vector<float>, 3> coords;
    // The tangent turns even angles into offsets on the flat face, which the projection below
    // bends back onto the arc. With half size 0.5, radius 0.2 and 2 segments, the list is -0.5,
    // -0.383, -0.3, 0.3, 0.383, 0.5.
    for (int axis = 0; axis < 3; ++axis) {
        std::vector<float>& c = coords[axis];
        for (int k = segments; k >= 0; --k) {
            const float angle = kPi * 0.25f * static_cast<float>(k) / static_cast<float>(segments);
            c.push_back(-inner[axis] - radius * std::tan(angle));
        }
        for (int k = 0; k <= segments; ++k) {
            const float angle = kPi * 0.25f * static_cast<float>(k) / static_cast<float>(segments);
            c.push_back(inner[axis] + radius * std::tan(angle));
        }
        // A side with no flat middle would repeat its centre: drop the duplicate.
        c.erase(std::unique(c.begin(), c.end()), c.end());
    }

    Mesh m;
    for (int axis = 0; axis < 3; ++axis) {
        const int u = (axis + 1) % 3;
        const int v = (axis + 2) % 3;
        for (float sign : {-1.f, 1.f}) {
            const std::size_t nu = coords[u].size();
            const std::size_t nv = coords[v].size();
            const auto base = static_cast<std::uint32_t>(m.VertexCount());
            for (std::size_t j = 0; j < nv; ++j) {
                for (std::size_t i = 0; i < nu; ++i) {
                    glm::vec3 p;
                    p[axis] = sign * h[axis];
                    p[u] = coords[u][i];
                    p[v] = coords[v][j];
                    // The nearest point of the inner box. It lies one radius below the face along
                    // this axis, so the difference is never zero and can be normalised. With half
                    // sizes 0.5 and radius 0.2, the point (0.5, 0.5, 0) has its core at (0.3, 0.3,
                    // 0) and moves to about (0.441, 0.441, 0), while points over the flat middle
                    // stay put.
                    const glm::vec3 core = glm::clamp(p, -inner, inner);
                    const glm::vec3 n = glm::normalize(p - core);
                    const glm::vec2 uv(static_cast<float>(i) / static_cast<float>(nu - 1),
                                       static_cast<float>(j) / static_cast<float>(nv - 1));
                    m.AddVertex(core + n * radius, n, kWhite, uv);
                }
            }
            // Indices count from this face's own base: faces repeat the positions along shared
            // edges instead of sharing vertices, so each keeps its own 0 to 1 uv range. The
            // normals there agree as well, so the shading stays smooth across the seam.
            const auto at = [&](std::size_t i, std::size_t j) { return base + static_cast<std::uint32_t>(j * nu + i); };
            for (std::size_t j = 0; j + 1 < nv; ++j) {
                for (std::size_t i = 0; i + 1 < nu; ++i) {
                    m.AddQuadFacingNormals(at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1));
                }
            }
        }
    }
    return m;
}

} // namespace Engine
