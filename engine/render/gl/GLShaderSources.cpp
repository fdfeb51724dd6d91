#include "engine/render/gl/GLShaderSources.h"

#include <string>

namespace Engine {

// Inserts after the version line because GLSL allows nothing but blanks and comments before it;
// putting the defines at the very front would stop the shader compiling. With "#define PATTERN
// 3\n" the line lands just ahead of the #ifndef PATTERN default, which then stays out. The text
// goes in as it is, so it has to end with its own newline or the source's next line is glued to
// it. Whole functions can go in this way too: kLitShading has no version line of its own and must
// come in ahead of the code that calls Shade and Sunk. When no version line is found the defines
// are appended.
std::string GLShaderSources::WithDefines(const char* source, std::string_view defines) {
    std::string out(source);
    const std::size_t line = out.find('\n', out.find("#version"));
    out.insert(line == std::string::npos ? out.size() : line + 1, std::string(defines));
    return out;
}

// The lit program comes in variants chosen by defines, one per pattern (PATTERN 0 to 4, as Pattern numbers
// them) with or without CRACKS (the crumbling look, the ShaderLibrary's "breaking" part, put in the fragment
// stage before the body): a software rasteriser runs both sides of every branch for every pixel, so a
// variant carries only the code its batch needs. Object-space position and normal are interpolated only for
// the variants that draw patterns or cracks. VERTEX_LIT shades whole vertices for meshes with one normal per
// face (tiles): the light is the same all over such a face, so the picture is the same and each pixel only
// reads its colour. Both stages start with kLitVariant, which settles what the variant interpolates, so the
// two stages always agree; then kLitShading.
const char* const GLShaderSources::kLitVariant = R"glsl(
#ifndef PATTERN
#define PATTERN 0
#endif
#if PATTERN != 0 || defined(CRACKS)
#define OBJECT_SPACE
#endif
)glsl";

// The lit program comes in variants chosen by defines, one per pattern (PATTERN 0 to 4, as Pattern numbers
// them) with or without CRACKS: a software rasteriser runs both sides of every branch for every pixel, so a
// variant carries only the code its batch needs. Object-space position and normal are interpolated only for
// the variants that draw patterns or cracks. VERTEX_LIT shades whole vertices for meshes with one normal per
// face (tiles): the light is the same all over such a face, so the picture is the same and each pixel only
// reads its colour. Both stages start with kLitShading.
const char* const GLShaderSources::kLitShading = R"glsl(
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec4 uFogColor;
uniform float uRimStrength;

// light: facing the light, facing the eye, fog.
vec3 Shade(vec3 albedo, vec3 light) {
    // Toon light: shade, mid and lit bands with soft steps between.
    float band = 0.4 * smoothstep(-0.1, 0.02, light.x) + 0.6 * smoothstep(0.3, 0.42, light.x);
    vec3 color = albedo * (uAmbient + uLightColor * band);
    // A light rim around the silhouette, stronger on the lit side.
    float edge = 1.0 - clamp(light.y, 0.0, 1.0);
    color += uRimStrength * edge * edge * edge * (0.45 + 0.55 * band) * vec3(1.0, 0.98, 0.94);
    return mix(color, uFogColor.rgb, light.z);
}

// _ObjWorldHeight: what sinks below the water line takes on the water's colour.
vec3 Sunk(vec3 albedo, float sink) { return mix(albedo, vec3(0.12, 0.45, 0.55), sink); }
)glsl";

const char* const GLShaderSources::kLitVertex = R"glsl(
#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
layout(location = 4) in mat4 aWorld;
layout(location = 8) in mat3 aNormalMatrix; // inverse transpose of the world matrix: normals stay perpendicular
layout(location = 11) in vec4 aParams;
layout(location = 12) in vec4 aTint;

uniform mat4 uViewProjection;
uniform vec3 uCameraPos;
uniform vec3 uToLight;
uniform vec2 uFogRange;

#ifdef VERTEX_LIT
uniform vec4 uBaseColor;
out vec3 vLitColor;
#else
out vec4 vColor;
out vec3 vLight; // facing the light, facing the eye, fog: worked out per vertex, shaped per pixel
flat out vec4 vTint;
flat out vec3 vScale; // what the placement's values do to its colour: variant and crumbling
flat out float vSink;
#endif
#ifdef OBJECT_SPACE
out vec3 vObjectPos;
out vec3 vObjectNormal;
flat out float vBreaking;
#endif

void main() {
    vec4 world = aWorld * vec4(aPosition, 1.0);
    vec3 n = normalize(aNormalMatrix * aNormal);
    vec3 toEye = uCameraPos - world.xyz;
    float distance = length(toEye);
    vec3 light = vec3(dot(n, uToLight), dot(n, toEye / max(distance, 1e-4)),
                      clamp((distance - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.001), 0.0, 1.0));

    // _ColVariantValue: a little brighter and warmer, or darker and cooler.
    float variant = clamp(aParams.z, -1.0, 1.0);
    vec3 scale = aTint.rgb * vec3(1.0 + 0.12 * variant, 1.0 + 0.09 * variant, 1.0 + 0.05 * variant);
    // _Breaking: the tile darkens as it crumbles.
    float breaking = clamp(aParams.x, 0.0, 1.0);
    scale *= mix(vec3(1.0), vec3(0.72, 0.66, 0.64), breaking);
    // _ObjWorldHeight: an object sinking below the water line takes on the water's colour.
    float sink = clamp((-aParams.y - 1.0) / 2.5, 0.0, 1.0) * 0.85;
#ifdef VERTEX_LIT
    vLitColor = Shade(Sunk(aColor.rgb * mix(vec3(1.0), uBaseColor.rgb, aColor.a) * scale, sink), light);
#else
    vLight = light;
    vColor = aColor;
    vTint = aTint;
    vScale = scale;
    vSink = sink;
#endif
#ifdef OBJECT_SPACE
    vObjectPos = aPosition;
    vObjectNormal = aNormal;
    vBreaking = breaking;
#endif
    gl_Position = uViewProjection * world;
}
)glsl";

const char* const GLShaderSources::kLitFragment = R"glsl(
#version 330 core
#ifdef VERTEX_LIT
in vec3 vLitColor;
#else
in vec4 vColor;
in vec3 vLight;
flat in vec3 vScale;
flat in float vSink;
#endif
#ifdef OBJECT_SPACE
in vec3 vObjectPos;
in vec3 vObjectNormal;
flat in float vBreaking;
#endif

uniform vec4 uBaseColor;
uniform vec4 uSecondaryColor;
uniform float uPatternScale;

out vec4 fragColor;

#if PATTERN != 0
// 1 inside the pattern's marks, 0 outside, with edges softened over one pixel.
float PatternMask(vec3 p, vec3 n) {
    float s = max(uPatternScale, 0.001);
#if PATTERN == 1
    // Stripes running along the forward axis, one centred.
    float t = p.x / (2.0 * s) + 0.5;
    float w = fwidth(t);
    return 1.0 - smoothstep(0.25 - w, 0.25 + w, abs(fract(t) - 0.5));
#elif PATTERN == 2
    // Dots on the plane the surface mostly faces.
    vec3 a = abs(n);
    vec2 q = a.y > max(a.x, a.z) ? p.xz : (a.x > a.z ? p.zy : p.xy);
    q /= s;
    float w = fwidth(q.x) + fwidth(q.y);
    return 1.0 - smoothstep(0.3 - w, 0.3 + w, length(fract(q) - 0.5));
#elif PATTERN == 3
    // Checker of cubes.
    vec3 c = floor(p / s + 0.001);
    return mod(c.x + c.y + c.z, 2.0);
#else
    // Trim on the rounded edges.
    vec3 a = abs(n);
    return 1.0 - smoothstep(0.86, 0.93, max(a.x, max(a.y, a.z)));
#endif
}
#endif


void main() {
#ifdef VERTEX_LIT
    fragColor = vec4(vLitColor, 1.0);
#else
    // Vertex colour times the material's paint (and pattern) where the paint mask says so.
    vec3 paint = uBaseColor.rgb;
#if PATTERN != 0
    paint = mix(uBaseColor.rgb, uSecondaryColor.rgb, PatternMask(vObjectPos, normalize(vObjectNormal)));
#endif
    vec3 albedo = vColor.rgb * mix(vec3(1.0), paint, vColor.a) * vScale;
#ifdef CRACKS
    albedo = Breaking(albedo, vObjectPos, vBreaking);
#endif
    fragColor = vec4(Shade(Sunk(albedo, vSink), vLight), 1.0);
#endif
}
)glsl";

// Takes vColor, vLight and vTint from kLitVertex built without VERTEX_LIT, and of vLight it reads
// just the fog in z, so kLitShading is not needed. Vertex alpha means opacity here, whereas in the
// lit program it is the paint mask, so the base colour applies in full at every vertex. With
// uTransparent at 1 the three alphas multiply, for example 0.5 * 0.8 * 1.0 = 0.4; with another
// value the result is opaque. The colour is not multiplied by alpha, which suits a blend that
// weights the source by its alpha. Fog changes the colour and leaves the alpha alone.
const char* const GLShaderSources::kFlatFragment = R"glsl(
#version 330 core
in vec4 vColor;
in vec3 vLight;
flat in vec4 vTint;

uniform vec4 uFogColor;
uniform vec4 uBaseColor;
uniform int uTransparent;

out vec4 fragColor;

void main() {
    vec3 color = uBaseColor.rgb * vColor.rgb * vTint.rgb;
    float alpha = uTransparent == 1 ? uBaseColor.a * vColor.a * vTint.a : 1.0;
    fragColor = vec4(mix(color, uFogColor.rgb, vLight.z), alpha);
}
)glsl";

// Needs just position and world matrix, at the same locations as in the lit program.
// uViewProjection here has to be a view straight down whose near plane lies at the water line, so
// that everything above it is clipped away. With the water at 0, a closed box from -1 to 2 loses
// its top and shows the inside of its bottom, a back face, which writes 1; a box from -3 to -1
// shows its top, a front face, and writes 0. This relies on back faces not being culled, on the
// depth test keeping the nearest surface, and on consistent winding, which a mirroring world
// matrix would reverse.
const char* const GLShaderSources::kShoreMaskVertex = R"glsl(
#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 4) in mat4 aWorld;

uniform mat4 uViewProjection;

void main() {
    gl_Position = uViewProjection * (aWorld * vec4(aPosition, 1.0));
}
)glsl";

// Looking down from the water line, the nearest surface below it is seen from inside exactly where the
// water line cuts through an object.
const char* const GLShaderSources::kShoreMaskFragment = R"glsl(
#version 330 core
out vec4 fragColor;

void main() {
    fragColor = vec4(gl_FrontFacing ? 0.0 : 1.0, 0.0, 0.0, 1.0);
}
)glsl";

} // namespace Engine
