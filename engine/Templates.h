#pragma once
// ---------------------------------------------------------------------------
// Templates: object templates registered by path ("Karts/Player",
// "Levels/Meadow").
//
// A template is a builder that makes one hierarchy under the parent it is
// given. Each world builds a template's prototype once, inactive and out of
// play, and every instantiation copies that prototype whole: objects,
// components and their field values, with references inside the hierarchy
// pointing into the copy.
// ---------------------------------------------------------------------------
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/NamedRegistry.h"

namespace Engine {

class GameObject;
class Transform;

class Templates {
public:
    using Builder = std::function<GameObject*(Transform* parent)>;

    static void Register(std::string path, Builder builder) { Paths().Set(std::move(path), std::move(builder)); }
    static void Unregister(std::string_view path) { Paths().Remove(path); }
    static bool IsRegistered(std::string_view path) { return Find(path) != nullptr; }
    static const Builder* Find(std::string_view path) { return Paths().Find(path); }

private:
    static NamedRegistry<Builder>& Paths() { return NamedRegistry<Builder>::Of<Templates>(); }
};

} // namespace Engine
