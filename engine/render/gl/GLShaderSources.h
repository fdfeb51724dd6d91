#pragma once
// ---------------------------------------------------------------------------
// GLShaderSources: the GLSL 3.30 programs of the GL renderer, kept in the
// binary so a build needs no shader files at run time.
//
// The mesh programs read the same vertex layout (locations 0 position,
// 1 normal, 2 colour, 3 uv) and the same per-instance data (4..7 world
// matrix, 8..10 normal matrix, 11 packed property values, 12 tint; see
// GLMeshCache), so one mesh's vertex array serves all of them.
//   Lit        toon light in three soft bands, a light rim, ambient, vertex
//              colour times material colour under the paint mask, the skin
//              pattern from object-space position (PATTERN 1..4), _Breaking
//              darkening and the ShaderLibrary's "breaking" look (CRACKS),
//              sinking below the water line, fog to the sky; VERTEX_LIT
//              shades per vertex for meshes with one normal per face.
//   Water      (none of its own) the program the ShaderLibrary holds as
//              "water", with the frame's uniforms and the shore field.
//   Flat       unlit and transparent surfaces (blob shadows).
//   ShoreMask  the cross-section of what crosses the water line, seen from
//              above (GLShoreField's bake).
// The effect and interface programs (GLShaderSourcesEffects.cpp):
//   Particle   camera-facing quads, one instance per particle, shaped by
//              kind (see ParticleShape), premultiplied so that blended and
//              glowing particles share one draw call.
//   Ribbon     trails: soft-edged strips, premultiplied like particles.
//   Interface  the interface's textured, coloured triangles (premultiplied
//              textures, straight vertex colours; see UiDrawList).
// ---------------------------------------------------------------------------
#include <string>
#include <string_view>

namespace Engine {

class GLShaderSources {
public:
    // The source with `defines` (whole lines, such as "#define CRACKS\n") put right after its #version line.
    static std::string WithDefines(const char* source, std::string_view defines);

    // Put after the defines of both lit stages (and of the flat program's vertex stage): what the variant
    // the defines choose interpolates.
    static const char* const kLitVariant;
    // Shared by both lit stages, put after kLitVariant: the light, rim and fog of a lit surface.
    static const char* const kLitShading;
    static const char* const kLitVertex;
    static const char* const kLitFragment;
    static const char* const kFlatFragment; // uses kLitVertex
    static const char* const kShoreMaskVertex;
    static const char* const kShoreMaskFragment;
    static const char* const kParticleVertex;
    static const char* const kParticleFragment;
    static const char* const kRibbonVertex;
    static const char* const kRibbonFragment;
    static const char* const kInterfaceVertex;
    static const char* const kInterfaceFragment;
};

} // namespace Engine
