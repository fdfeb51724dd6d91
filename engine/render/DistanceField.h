#pragma once
// ---------------------------------------------------------------------------
// DistanceField: how far every cell of a grid is from the nearest marked
// cell, in cells, measured between cell centres (exact Euclidean distance,
// not a chamfer guess, so rings drawn at a fixed distance stay round).
//
// The renderer uses it for the water's shoreline: the cross-section of what
// stands in the water is drawn into a mask once, and this turns the mask
// into a distance the water shader reads with one texture look-up. It runs
// in time linear in the number of cells (two passes of the lower envelope
// of parabolas, Felzenszwalb and Huttenlocher's method).
// ---------------------------------------------------------------------------
#include <cstdint>
#include <span>
#include <vector>

namespace Engine {

class DistanceField {
public:
    // Large, for cells with nothing marked anywhere.
    static constexpr float kNothing = 1e9f;

    // `mask` holds width * height cells, row after row; non-zero marks a cell. `out` gets one distance
    // per cell (0 on marked cells).
    static void Compute(std::span<const std::uint8_t> mask, int width, int height, std::vector<float>& out);

private:
    // Squared distances along one line: f in, d out, through the scratch arrays.
    static void Transform1D(const float* f, int n, float* d, int* v, float* z);
};

} // namespace Engine
