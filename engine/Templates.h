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

namespace Engine {

class GameObject;
class Transform;

class Templates {
public:
    using Builder = std::function<GameObject*(Transform* parent)>;

    static void Register(std::string path, Builder builder);
    static void Unregister(std::string_view path);
    static bool IsRegistered(std::string_view path);
    static const Builder* Find(std::string_view path);
};

} // namespace Engine
