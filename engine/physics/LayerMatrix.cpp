/*
 * Keeps layer pairing as one 32-bit row per layer, where a set bit n lets that layer meet layer n.
 * Read starts from the all-meeting matrix, replaces the names and then clears pairs through
 * SetIgnore. Both bits of a pair change together, so a lookup may give the two layers in either
 * order.
 */
#include "engine/physics/LayerMatrix.h"

#include "engine/AssetError.h"
#include "engine/AssetReader.h"
#include "engine/Assets.h"

namespace Engine {

namespace {
// Name returns a reference, so its empty answer needs a string that outlives the call.
const std::string kNoName;
} // namespace

LayerMatrix::LayerMatrix() {
    _masks.fill(0xFFFFFFFFu);
    _names[0] = "Default";
}

LayerMatrix LayerMatrix::LoadAsset(std::string_view assetPath) {
    const nlohmann::ordered_json json = Assets::LoadJson(assetPath);
    return Read(AssetReader(Assets::PathOf(assetPath).string(), json));
}

LayerMatrix LayerMatrix::Read(const AssetReader& reader) {
    LayerMatrix matrix;
    const std::vector<std::string> names = reader.Strings("layerNames");
    if (names.size() != kLayerCount) {
        throw AssetError(reader.File(), "layerNames", std::to_string(names.size()) + " names",
                         "exactly 32 names, \"\" for an unnamed layer");
    }
    // Drops the constructor's "Default" first; otherwise a file naming layer 0 "Default" would
    // find that entry and be refused as a duplicate.
    matrix._names.fill("");
    for (int layer = 0; layer < kLayerCount; ++layer) {
        const std::string& name = names[static_cast<std::size_t>(layer)];
        // Find gives -1 for an empty name, so unnamed layers may repeat.
        if (matrix.Find(name) >= 0) {
            throw AssetError(reader.File(), "layerNames[" + std::to_string(layer) + "]", "\"" + name + "\"",
                             "a name no other layer has");
        }
        matrix._names[static_cast<std::size_t>(layer)] = name;
    }
    for (const AssetReader& pair : reader.Objects("ignore")) {
        matrix.SetIgnore(pair.Int("layer", 0, kLayerCount - 1), pair.Int("with", 0, kLayerCount - 1), true);
        pair.RefuseUnknownFields();
    }
    reader.RefuseUnknownFields();
    return matrix;
}

void LayerMatrix::SetIgnore(int a, int b, bool ignore) {
    const std::uint32_t bitA = 1u << Index(a);
    const std::uint32_t bitB = 1u << Index(b);
    if (ignore) {
        // With a = b = 11 both lines clear the same bit, so a layer can ignore itself.
        _masks[Index(a)] &= ~bitB;
        _masks[Index(b)] &= ~bitA;
    } else {
        _masks[Index(a)] |= bitB;
        _masks[Index(b)] |= bitA;
    }
}

const std::string& LayerMatrix::Name(int layer) const {
    if (layer < 0 || layer >= kLayerCount) return kNoName;
    return _names[static_cast<std::size_t>(layer)];
}

int LayerMatrix::Find(std::string_view name) const {
    if (name.empty()) return -1;
    for (int layer = 0; layer < kLayerCount; ++layer) {
        if (_names[static_cast<std::size_t>(layer)] == name) return layer;
    }
    return -1;
}

} // namespace Engine
