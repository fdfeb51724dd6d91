#pragma once
// ---------------------------------------------------------------------------
// LayerMatrix: the 32 collision layers, their names, and which pairs of
// layers may meet.
//
// Every scene object sits on one layer (0–31). Two colliders meet — a solid
// contact or a trigger report — only if the matrix lets their layers meet;
// queries pick layers with a bit mask instead (bit n = layer n). The matrix is
// symmetric and starts with every pair meeting. It is loaded from the asset
// "Physics" (assets/Physics.json):
//   { "layerNames": [32 strings, "" for an unnamed layer],
//     "ignore": [ { "layer": 11, "with": 11 }, ... ] }
// Names must be unique among the named layers; a bad field stops start-up
// with its name (AssetError).
// ---------------------------------------------------------------------------
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace Engine {

class AssetReader;

class LayerMatrix {
public:
    static constexpr int kLayerCount = 32;
    static constexpr const char* kAssetName = "Physics";

    // Every layer meets every layer; only layer 0 has a name ("Default").
    LayerMatrix();
    // Reads the shipped settings; throws AssetError when the file is missing or wrong.
    static LayerMatrix LoadAsset(std::string_view assetPath = kAssetName);
    static LayerMatrix Read(const AssetReader& reader);

    bool Collides(int a, int b) const { return (_masks[Index(a)] >> Index(b)) & 1u; }
    // The layers that `layer` meets, as a mask.
    std::uint32_t MaskOf(int layer) const { return _masks[Index(layer)]; }
    void SetIgnore(int a, int b, bool ignore);

    // "" for an unnamed layer or one outside 0–31.
    const std::string& Name(int layer) const;
    // The layer with this name, or -1.
    int Find(std::string_view name) const;

private:
    static int Index(int layer) { return layer & (kLayerCount - 1); }

    std::array<std::uint32_t, kLayerCount> _masks;
    std::array<std::string, kLayerCount> _names;
};

} // namespace Engine
