#pragma once
// ---------------------------------------------------------------------------
// PropertyBlock: shader values that belong to one renderer rather than to
// its shared material, so objects that share a material still batch together
// and each keeps its own values.
//
// Values are floats or colours (vec4) by name. The lit shader honours:
//   _Breaking        0..1, how far a crumbling tile has darkened and cracked
//   _ObjWorldHeight  the object's world height; below the water line the
//                    surface sinks into the water's colour
//   _ColVariantValue -1..1, a small shift in brightness and warmth so that
//                    equal tiles do not look stamped out
//   _Color           a colour multiplied over everything (alpha fades
//                    transparent materials)
// Other names are kept and can be read back, but no shader reads them.
// The values the shaders read are packed as they are set, so drawing never
// looks names up.
//
// A block keeps its storage: clearing it, or assigning a block that fits,
// reuses the entries (names included) it already has, so code that copies
// blocks every frame (a tile darkening as it breaks) allocates nothing once
// the block has held that many values.
// ---------------------------------------------------------------------------
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace Engine {

class PropertyBlock {
public:
    PropertyBlock() = default;
    PropertyBlock(const PropertyBlock& other);
    PropertyBlock(PropertyBlock&& other) noexcept; // leaves `other` empty
    // Reuses this block's storage where the values fit.
    PropertyBlock& operator=(const PropertyBlock& other);
    PropertyBlock& operator=(PropertyBlock&& other) noexcept;

    static constexpr const char* kBreaking = "_Breaking";
    static constexpr const char* kObjWorldHeight = "_ObjWorldHeight";
    static constexpr const char* kColVariantValue = "_ColVariantValue";
    static constexpr const char* kColor = "_Color";

    void SetFloat(std::string_view name, float value);
    void SetColor(std::string_view name, const glm::vec4& value);
    // The float (the colour's first channel) under that name, or the fallback.
    float GetFloat(std::string_view name, float fallback = 0.f) const;
    glm::vec4 GetColor(std::string_view name, const glm::vec4& fallback = glm::vec4(1.f)) const;
    bool Has(std::string_view name) const;
    bool Empty() const { return _count == 0; }
    void Clear();

    // Packed for the lit shader: x _Breaking, y _ObjWorldHeight, z _ColVariantValue, w unused.
    const glm::vec4& ShaderParams() const { return _shaderParams; }
    // _Color, white when unset.
    const glm::vec4& Tint() const { return _tint; }

private:
    struct Entry {
        std::string name;
        glm::vec4 value;
    };
    void Set(std::string_view name, const glm::vec4& value);
    const Entry* FindEntry(std::string_view name) const;

    std::vector<Entry> _values; // the first _count are the block's values, the rest spare storage
    std::size_t _count = 0;
    glm::vec4 _shaderParams{0.f};
    glm::vec4 _tint{1.f};
};

} // namespace Engine
