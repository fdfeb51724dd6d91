/*
 * Keeps colour keys in a vector sorted by time, an order AddKey maintains and Evaluate relies on
 * to blend between neighbours.
 */
#include "engine/effects/Gradient.h"

#include <algorithm>

#include <glm/common.hpp>

namespace Engine {

Gradient::Gradient(std::initializer_list<Key> keys) {
    for (const Key& key : keys) AddKey(key.time, key.color);
}

Gradient Gradient::Fade(const glm::vec4& from, const glm::vec4& to) { return Gradient{{0.f, from}, {1.f, to}}; }

void Gradient::AddKey(float time, const glm::vec4& color) {
    // Searching for the first later key puts a new key after those of equal time, so two keys at
    // one time make a hard step in the order added.
    const auto at = std::upper_bound(_keys.begin(), _keys.end(), time,
                                     [](float t, const Key& key) { return t < key.time; });
    _keys.insert(at, Key{time, color});
}

glm::vec4 Gradient::Evaluate(float t) const {
    if (_keys.empty()) return glm::vec4(1.f);
    if (t <= _keys.front().time) return _keys.front().color;
    if (t >= _keys.back().time) return _keys.back().color;
    for (std::size_t i = 1; i < _keys.size(); ++i) {
        const Key& next = _keys[i];
        if (t > next.time) continue;
        const Key& previous = _keys[i - 1];
        const float span = next.time - previous.time;
        // With keys at 0, 0.6 and 1, t = 0.3 lies halfway to the second key, so f is 0.5.
        const float f = span > 0.f ? (t - previous.time) / span : 1.f;
        return glm::mix(previous.color, next.color, f);
    }
    return _keys.back().color;
}

} // namespace Engine
