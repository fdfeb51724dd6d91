/*
 * Keeps two process-wide tables, one of vertex and fragment source pairs and one of single source
 * pieces, filled and searched by name.
 */
#include "engine/render/ShaderLibrary.h"

#include <functional>
#include <map>

namespace Engine {

namespace {
// Built on the first call, so entries can be registered from another file's static initialisers,
// whatever order those run in.
std::map<std::string, ShaderLibrary::Program, std::less<>>& Programs() {
    static std::map<std::string, ShaderLibrary::Program, std::less<>> programs;
    return programs;
}

std::map<std::string, const char*, std::less<>>& Parts() {
    static std::map<std::string, const char*, std::less<>> parts;
    return parts;
}
} // namespace

void ShaderLibrary::AddProgram(std::string name, Program sources) { Programs()[std::move(name)] = sources; }

// The pointer stays good when other names are added, since map nodes do not move.
const ShaderLibrary::Program* ShaderLibrary::FindProgram(std::string_view name) {
    const auto it = Programs().find(name);
    return it == Programs().end() ? nullptr : &it->second;
}

void ShaderLibrary::AddPart(std::string name, const char* source) { Parts()[std::move(name)] = source; }

const char* ShaderLibrary::FindPart(std::string_view name) {
    const auto it = Parts().find(name);
    return it == Parts().end() ? nullptr : it->second;
}

} // namespace Engine
