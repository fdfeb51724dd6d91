#pragma once
// ---------------------------------------------------------------------------
// NamedRegistry: values (builders) found by name, as scenes and templates are.
//
// Lookups take a string_view, so asking never makes a string. Registering a
// name again replaces what it named; removing an unknown name does nothing.
// A found pointer stays valid until that name is replaced or removed. Of<Owner>
// is the one registry a class keeps for the whole program.
// ---------------------------------------------------------------------------
#include <map>
#include <string>
#include <string_view>
#include <utility>

namespace Engine {

template <class Value>
class NamedRegistry {
public:
    template <class Owner>
    static NamedRegistry& Of() {
        static NamedRegistry registry;
        return registry;
    }

    void Set(std::string name, Value value) { _values[std::move(name)] = std::move(value); }
    void Remove(std::string_view name) {
        if (auto it = _values.find(name); it != _values.end()) _values.erase(it);
    }
    const Value* Find(std::string_view name) const {
        auto it = _values.find(name);
        return it == _values.end() ? nullptr : &it->second;
    }

private:
    std::map<std::string, Value, std::less<>> _values;
};

} // namespace Engine
