#pragma once
// ---------------------------------------------------------------------------
// GLShaderSources: the GLSL 3.30 programs of the GL renderer, kept in the
// binary so a build needs no shader files at run time.
//
// Every program reads the same vertex layout (locations 0 position,
// 1 normal, 2 colour, 3 uv) and the same per-instance data (4..7 world
// matrix, 8 packed property values, 9 tint), so one mesh's vertex array
// serves all of them.
//   Lit    toon light in three soft bands, a light rim, ambient, vertex
//          colour times material colour under the paint mask, the skin
//          pattern from object-space position, _Breaking cracks and
//          darkening, sinking below the water line, fog to the sky.
//   Water  waves moved by time in the vertex stage; shallow-to-deep colour
//          from how much water lies in front of the scene; a wobbling foam
//          ring around everything standing in the water, found by looking
//          up the scene's depth around each water pixel; drifting glints.
//   Flat   unlit and transparent surfaces (blob shadows).
// ---------------------------------------------------------------------------

namespace Engine {

class GLShaderSources {
public:
    static const char* const kLitVertex;
    static const char* const kLitFragment;
    static const char* const kWaterVertex;
    static const char* const kWaterFragment;
    static const char* const kFlatFragment; // uses kLitVertex
};

} // namespace Engine
