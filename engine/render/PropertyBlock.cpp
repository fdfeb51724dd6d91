/*
 * Keeps named values in a vector of which only the first _count entries are live, and mirrors the
 * four names the shader reads into _shaderParams and _tint. Both setters go through Set, which
 * updates the list and the mirror together; lookups by name scan the live entries.
 */
#include "engine/render/PropertyBlock.h"

#include <utility>

namespace Engine {

// Copies the live entries only, so the source's spare storage is not duplicated.
PropertyBlock::PropertyBlock(const PropertyBlock& other)
    : _values(other._values.begin(), other._values.begin() + static_cast<std::ptrdiff_t>(other._count)),
      _count(other._count), _shaderParams(other._shaderParams), _tint(other._tint) {}

// The count must drop to 0 with the entries gone, or later scans of the source would run past its
// vector.
PropertyBlock::PropertyBlock(PropertyBlock&& other) noexcept
    : _values(std::move(other._values)), _count(std::exchange(other._count, 0)),
      _shaderParams(other._shaderParams), _tint(other._tint) {}

PropertyBlock& PropertyBlock::operator=(const PropertyBlock& other) {
    if (this == &other) return *this;
    // Grows but never shrinks: assigning 2 values over 5 leaves 3 entries as spares.
    if (_values.size() < other._count) _values.resize(other._count);
    for (std::size_t i = 0; i < other._count; ++i) {
        _values[i].name = other._values[i].name; // keeps the string's own storage
        _values[i].value = other._values[i].value;
    }
    _count = other._count;
    _shaderParams = other._shaderParams;
    _tint = other._tint;
    return *this;
}

PropertyBlock& PropertyBlock::operator=(PropertyBlock&& other) noexcept {
    if (this == &other) return *this;
    _values = std::move(other._values);
    _count = std::exchange(other._count, 0);
    _shaderParams = other._shaderParams;
    _tint = other._tint;
    return *this;
}

void PropertyBlock::SetFloat(std::string_view name, float value) { Set(name, glm::vec4(value, 0.f, 0.f, 0.f)); }

void PropertyBlock::SetColor(std::string_view name, const glm::vec4& value) { Set(name, value); }

// Overwriting a match keeps each name unique among the live entries, so a scan can stop at its
// first hit.
void PropertyBlock::Set(std::string_view name, const glm::vec4& value) {
    bool found = false;
    for (std::size_t i = 0; i < _count; ++i) {
        if (_values[i].name == name) {
            _values[i].value = value;
            found = true;
            break;
        }
    }
    if (!found) {
        // Adds an entry only when no spare is left; otherwise the one at _count is overwritten,
        // stale name included.
        if (_count == _values.size()) _values.emplace_back();
        _values[_count].name.assign(name.data(), name.size());
        _values[_count].value = value;
        ++_count;
    }
    // Runs for new and existing names alike. SetFloat("_Breaking", 0.5) arrives as (0.5, 0, 0, 0)
    // and puts 0.5 in x.
    if (name == kBreaking) _shaderParams.x = value.x;
    else if (name == kObjWorldHeight) _shaderParams.y = value.x;
    else if (name == kColVariantValue) _shaderParams.z = value.x;
    else if (name == kColor) _tint = value;
}

// The pointer lasts only until the vector next grows or is replaced.
const PropertyBlock::Entry* PropertyBlock::FindEntry(std::string_view name) const {
    for (std::size_t i = 0; i < _count; ++i) {
        if (_values[i].name == name) return &_values[i];
    }
    return nullptr;
}

float PropertyBlock::GetFloat(std::string_view name, float fallback) const {
    const Entry* e = FindEntry(name);
    return e ? e->value.x : fallback;
}

glm::vec4 PropertyBlock::GetColor(std::string_view name, const glm::vec4& fallback) const {
    const Entry* e = FindEntry(name);
    return e ? e->value : fallback;
}

bool PropertyBlock::Has(std::string_view name) const { return FindEntry(name) != nullptr; }

void PropertyBlock::Clear() {
    _count = 0; // the entries stay as storage for the next values
    // The packed values are read without checking _count, so they must return to their defaults
    // here too.
    _shaderParams = glm::vec4(0.f);
    _tint = glm::vec4(1.f);
}

} // namespace Engine
