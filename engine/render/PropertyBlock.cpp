#include "engine/render/PropertyBlock.h"

namespace Engine {

void PropertyBlock::SetFloat(std::string_view name, float value) { Set(name, glm::vec4(value, 0.f, 0.f, 0.f)); }

void PropertyBlock::SetColor(std::string_view name, const glm::vec4& value) { Set(name, value); }

void PropertyBlock::Set(std::string_view name, const glm::vec4& value) {
    bool found = false;
    for (Entry& e : _values) {
        if (e.name == name) {
            e.value = value;
            found = true;
            break;
        }
    }
    if (!found) _values.push_back({std::string(name), value});
    if (name == kBreaking) _shaderParams.x = value.x;
    else if (name == kObjWorldHeight) _shaderParams.y = value.x;
    else if (name == kColVariantValue) _shaderParams.z = value.x;
    else if (name == kColor) _tint = value;
}

const PropertyBlock::Entry* PropertyBlock::FindEntry(std::string_view name) const {
    for (const Entry& e : _values) {
        if (e.name == name) return &e;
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
    _values.clear();
    _shaderParams = glm::vec4(0.f);
    _tint = glm::vec4(1.f);
}

} // namespace Engine
