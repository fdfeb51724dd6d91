#pragma once
// ---------------------------------------------------------------------------
// ShaderLibrary: the shader sources a program hands to the renderer by name,
// so the engine's renderer keeps only its general programs (lit, flat,
// effects, interface) and a game brings the looks of its own.
//
// Two kinds of entry:
//   programs  a vertex and a fragment source, drawn for the materials whose
//             shader kind asks for that name
//   parts     a piece of source the renderer puts into one of its own
//             programs, where that program says it takes it
// What the GL renderer asks for (GLSL 3.30; a program's sources start with
// their #version line like its own, a part has none):
//   program "water"    draws ShaderKind::Water materials, with the frame's
//                      uniforms and the shore field (see GLShoreField);
//                      without it, water is drawn flat
//   part "breaking"    `vec3 Breaking(vec3 albedo, vec3 objectPos, float
//                      breaking)`, the look of a lit surface crumbling
//                      (_Breaking from 0.1 on), fragment stage; without it,
//                      crumbling surfaces only darken
// Entries are registered once at start-up, before the first renderer is
// made, and hold for the rest of the process; the sources are kept by
// pointer, so they must live as long (string literals do).
// ---------------------------------------------------------------------------
#include <string>
#include <string_view>

namespace Engine {

class ShaderLibrary {
public:
    struct Program {
        const char* vertex = nullptr;
        const char* fragment = nullptr;
    };

    // Adds or replaces the program of that name.
    static void AddProgram(std::string name, Program sources);
    // Null when there is none.
    static const Program* FindProgram(std::string_view name);
    // Adds or replaces the part of that name.
    static void AddPart(std::string name, const char* source);
    // Null when there is none.
    static const char* FindPart(std::string_view name);
};

} // namespace Engine
