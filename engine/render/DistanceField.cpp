#include "engine/render/DistanceField.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {
constexpr float kInfinity = 1e20f;
}

void DistanceField::Transform1D(const float* f, int n, float* d, int* v, float* z) {
    // The lower envelope of the parabolas (q - i)^2 + f[i] of the marked cells: v holds their apexes,
    // z[k] where parabola k takes over from the one before. Unmarked cells add no parabola.
    int k = -1;
    for (int q = 0; q < n; ++q) {
        if (f[q] >= kInfinity) continue;
        if (k < 0) {
            k = 0;
            v[0] = q;
            z[0] = -kInfinity;
            z[1] = kInfinity;
            continue;
        }
        const float fq = f[q] + static_cast<float>(q) * static_cast<float>(q);
        float s = 0.f;
        for (;;) { // ends at k = 0 at the latest, since z[0] is minus infinity
            const int p = v[k];
            s = (fq - (f[p] + static_cast<float>(p) * static_cast<float>(p))) / (2.f * static_cast<float>(q - p));
            if (s > z[k]) break;
            --k;
        }
        ++k;
        v[k] = q;
        z[k] = s;
        z[k + 1] = kInfinity;
    }
    if (k < 0) {
        std::fill(d, d + n, kInfinity);
        return;
    }
    k = 0;
    for (int q = 0; q < n; ++q) {
        while (z[k + 1] < static_cast<float>(q)) ++k;
        const float dq = static_cast<float>(q - v[k]);
        d[q] = dq * dq + f[v[k]];
    }
}

void DistanceField::Compute(std::span<const std::uint8_t> mask, int width, int height, std::vector<float>& out) {
    const std::size_t cells = static_cast<std::size_t>(std::max(width, 0)) * static_cast<std::size_t>(std::max(height, 0));
    out.assign(cells, kNothing);
    if (cells == 0 || mask.size() < cells) return;

    const int longest = std::max(width, height);
    std::vector<float> f(static_cast<std::size_t>(longest)), d(static_cast<std::size_t>(longest));
    std::vector<int> v(static_cast<std::size_t>(longest));
    std::vector<float> z(static_cast<std::size_t>(longest) + 1);
    std::vector<float> squared(cells);

    // Rows first: squared distance to the nearest mark in the same row.
    for (int y = 0; y < height; ++y) {
        const std::size_t row = static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
        for (int x = 0; x < width; ++x) f[x] = mask[row + x] ? 0.f : kInfinity;
        Transform1D(f.data(), width, d.data(), v.data(), z.data());
        std::copy(d.begin(), d.begin() + width, squared.begin() + static_cast<std::ptrdiff_t>(row));
    }
    // Then columns over the row results: the exact squared distance in the plane.
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < height; ++y) f[y] = squared[static_cast<std::size_t>(y) * width + x];
        Transform1D(f.data(), height, d.data(), v.data(), z.data());
        for (int y = 0; y < height; ++y) {
            out[static_cast<std::size_t>(y) * width + x] = d[y] >= kInfinity ? kNothing : std::sqrt(d[y]);
        }
    }
}

} // namespace Engine
