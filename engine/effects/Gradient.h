#pragma once
// ---------------------------------------------------------------------------
// Gradient: a colour ramp over a time from 0 to 1, as effects colour their
// particles and trails over their lives.
//
// Keys are kept sorted by time; Evaluate blends linearly between the two
// keys around t and holds the first and last key's colour outside them, so
// any t (even one slightly past 1 from float rounding) gives a sound colour.
// An empty gradient is opaque white.
// ---------------------------------------------------------------------------
#include <initializer_list>
#include <vector>

#include <glm/vec4.hpp>

namespace Engine {

class Gradient {
public:
    struct Key {
        float time = 0.f;                    // 0..1 along the ramp
        glm::vec4 color{1.f, 1.f, 1.f, 1.f}; // rgba, 0..1
    };

    Gradient() = default;
    Gradient(std::initializer_list<Key> keys);
    // From `from` at 0 to `to` at 1.
    static Gradient Fade(const glm::vec4& from, const glm::vec4& to);

    // Inserts a key, keeping the order by time.
    void AddKey(float time, const glm::vec4& color);
    const std::vector<Key>& Keys() const { return _keys; }
    glm::vec4 Evaluate(float t) const;

private:
    std::vector<Key> _keys;
};

} // namespace Engine
