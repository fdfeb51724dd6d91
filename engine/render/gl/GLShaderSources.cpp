#include "engine/render/gl/GLShaderSources.h"

#include <string>

namespace Engine {

std::string GLShaderSources::WithDefines(const char* source, std::string_view defines) {
    std::string out(source);
    const std::size_t line = out.find('\n', out.find("#version"));
    out.insert(line == std::string::npos ? out.size() : line + 1, std::string(defines));
    return out;
}

// Defining PAINTED adds what skin patterns and cracks need (object-space position and normal); batches
// with neither are drawn without, which saves interpolating them for every pixel.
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

out vec4 vColor;
out vec3 vLight; // facing the light, facing the eye, fog: worked out per vertex, shaped per pixel
flat out vec4 vTint;
flat out vec3 vScale; // what the placement's values do to its colour: variant and crumbling
flat out float vSink;
#ifdef PAINTED
out vec3 vObjectPos;
out vec3 vObjectNormal;
flat out float vBreaking;
#endif

void main() {
    vec4 world = aWorld * vec4(aPosition, 1.0);
    vec3 n = normalize(aNormalMatrix * aNormal);
    vec3 toEye = uCameraPos - world.xyz;
    float distance = length(toEye);
    vLight = vec3(dot(n, uToLight), dot(n, toEye / max(distance, 1e-4)),
                  clamp((distance - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.001), 0.0, 1.0));
    vColor = aColor;
    vTint = aTint;

    // _ColVariantValue: a little brighter and warmer, or darker and cooler.
    float variant = clamp(aParams.z, -1.0, 1.0);
    vScale = aTint.rgb * vec3(1.0 + 0.12 * variant, 1.0 + 0.09 * variant, 1.0 + 0.05 * variant);
    // _Breaking: the tile darkens as it crumbles.
    float breaking = clamp(aParams.x, 0.0, 1.0);
    vScale *= mix(vec3(1.0), vec3(0.72, 0.66, 0.64), breaking);
    // _ObjWorldHeight: an object sinking below the water line takes on the water's colour.
    vSink = clamp((-aParams.y - 1.0) / 2.5, 0.0, 1.0) * 0.85;
#ifdef PAINTED
    vObjectPos = aPosition;
    vObjectNormal = aNormal;
    vBreaking = breaking;
#endif
    gl_Position = uViewProjection * world;
}
)glsl";

const char* const GLShaderSources::kLitFragment = R"glsl(
#version 330 core
in vec4 vColor;
in vec3 vLight;
flat in vec3 vScale;
flat in float vSink;
#ifdef PAINTED
in vec3 vObjectPos;
in vec3 vObjectNormal;
flat in float vBreaking;
#endif

uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec4 uFogColor;
uniform vec4 uBaseColor;
uniform vec4 uSecondaryColor;
uniform int uPattern;
uniform float uPatternScale;
uniform float uRimStrength;
uniform bool uCracks; // some placement of this batch is crumbling: only then are cracks worth their cost

out vec4 fragColor;

#ifdef PAINTED
// 1 inside the pattern's marks, 0 outside, with edges softened over one pixel.
float PatternMask(vec3 p, vec3 n) {
    float s = max(uPatternScale, 0.001);
    if (uPattern == 1) { // stripes running along the forward axis, one centred
        float t = p.x / (2.0 * s) + 0.5;
        float w = fwidth(t);
        return 1.0 - smoothstep(0.25 - w, 0.25 + w, abs(fract(t) - 0.5));
    }
    if (uPattern == 2) { // dots on the plane the surface mostly faces
        vec3 a = abs(n);
        vec2 q = a.y > max(a.x, a.z) ? p.xz : (a.x > a.z ? p.zy : p.xy);
        q /= s;
        float w = fwidth(q.x) + fwidth(q.y);
        return 1.0 - smoothstep(0.3 - w, 0.3 + w, length(fract(q) - 0.5));
    }
    if (uPattern == 3) { // checker of cubes
        vec3 c = floor(p / s + 0.001);
        return mod(c.x + c.y + c.z, 2.0);
    }
    if (uPattern == 4) { // trim on the rounded edges
        vec3 a = abs(n);
        return 1.0 - smoothstep(0.86, 0.93, max(a.x, max(a.y, a.z)));
    }
    return 0.0;
}

// A few jagged crack lines across the object, thin and sharp.
float Cracks(vec3 p) {
    float a = abs(sin(p.x * 3.1 + sin(p.z * 4.3) * 1.4 + sin(p.z * 11.0) * 0.25));
    float b = abs(sin(p.z * 2.7 - sin(p.x * 3.7) * 1.6 + 1.3 + sin(p.x * 13.0) * 0.2));
    float w = fwidth(a) + fwidth(b);
    return max(1.0 - smoothstep(0.03, 0.03 + w + 0.05, a), 1.0 - smoothstep(0.03, 0.03 + w + 0.05, b));
}
#endif

void main() {
    // Vertex colour times the material's paint (and pattern) where the paint mask says so.
    vec3 paint = uBaseColor.rgb;
#ifdef PAINTED
    if (uPattern != 0) paint = mix(uBaseColor.rgb, uSecondaryColor.rgb, PatternMask(vObjectPos, normalize(vObjectNormal)));
#endif
    vec3 albedo = vColor.rgb * mix(vec3(1.0), paint, vColor.a) * vScale;
#ifdef PAINTED
    // _Breaking: cracks open as the tile crumbles.
    if (uCracks) albedo *= 1.0 - 0.6 * Cracks(vObjectPos) * smoothstep(0.1, 0.5, vBreaking);
#endif
    albedo = mix(albedo, vec3(0.12, 0.45, 0.55), vSink);

    // Toon light: shade, mid and lit bands with soft steps between.
    float ndl = vLight.x;
    float band = 0.4 * smoothstep(-0.1, 0.02, ndl) + 0.6 * smoothstep(0.3, 0.42, ndl);
    vec3 color = albedo * (uAmbient + uLightColor * band);

    // A light rim around the silhouette, stronger on the lit side.
    float edge = 1.0 - clamp(vLight.y, 0.0, 1.0);
    color += uRimStrength * edge * edge * edge * (0.45 + 0.55 * band) * vec3(1.0, 0.98, 0.94);

    fragColor = vec4(mix(color, uFogColor.rgb, vLight.z), 1.0);
}
)glsl";

const char* const GLShaderSources::kWaterVertex = R"glsl(
#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 4) in mat4 aWorld;
layout(location = 12) in vec4 aTint;

uniform mat4 uViewProjection;
uniform float uTime;
uniform vec3 uCameraPos;
uniform vec3 uToLight;
uniform vec2 uFogRange;

out vec4 vSurface; // world x and z, the glints' crest phase, how much of the glints' patch is here
out vec3 vShade;   // light on the waves, the sky's reflection, fog
flat out vec4 vTint;

void main() {
    vec4 world = aWorld * vec4(aPosition, 1.0);
    vec2 p = world.xz;
    float t = uTime;
    // Three travelling waves lift the surface; their slopes give the normal.
    float a1 = p.x * 0.9 + t * 1.3;
    float a2 = p.y * 1.2 - t * 1.1;
    float a3 = (p.x + p.y) * 2.3 + t * 2.1;
    world.y += 0.05 * sin(a1) + 0.04 * sin(a2) + 0.02 * sin(a3);
    float dx = 0.05 * 0.9 * cos(a1) + 0.02 * 2.3 * cos(a3);
    float dz = 0.04 * 1.2 * cos(a2) + 0.02 * 2.3 * cos(a3);
    vec3 n = normalize(vec3(-dx, 1.0, -dz));
    vec3 toEye = uCameraPos - world.xyz;
    float distance = length(toEye);
    float facing = 1.0 - clamp(dot(n, toEye / max(distance, 1e-4)), 0.0, 1.0);
    vShade = vec3(0.9 + 0.18 * smoothstep(0.75, 0.95, dot(n, uToLight)), 0.35 * facing * facing * facing * facing,
                  clamp((distance - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.001), 0.0, 1.0));
    // Glints: short wavy crests drifting with the waves, in slowly moving patches; the wavy part of the
    // crest and the patches are broad enough to follow from the vertices.
    vSurface = vec4(p, p.y * 1.7 + sin(p.x * 0.8 + t * 0.6) * 1.8 + t * 0.9,
                    0.5 + 0.5 * sin(p.x * 0.5 + p.y * 0.35 - t * 0.3));
    vTint = aTint;
    gl_Position = uViewProjection * world;
}
)glsl";

const char* const GLShaderSources::kWaterFragment = R"glsl(
#version 330 core
in vec4 vSurface;
in vec3 vShade;
flat in vec4 vTint;

uniform sampler2D uShoreField; // r: distance to the nearest thing standing in the water over w below, g: depth look
uniform vec4 uShoreRegion;     // xy: the field's corner (world x, z), z: 1 / its side, w: farthest distance held
uniform float uTime;
uniform vec4 uFogColor;
uniform vec4 uBaseColor;
uniform vec4 uSecondaryColor;

out vec4 fragColor;

void main() {
    vec2 p = vSurface.xy;
    vec2 field = texture(uShoreField, (p - uShoreRegion.xy) * uShoreRegion.z).rg;
    float shore = field.r * uShoreRegion.w;

    // Shallow and light by the shore, deep further out.
    vec3 color = mix(uBaseColor.rgb, uSecondaryColor.rgb, field.g) * vShade.x;
    color = mix(color, vec3(1.0), smoothstep(0.9, 0.97, sin(vSurface.z) * vSurface.w) * 0.35);

    // Foam: a wobbling band along the shore and a fainter ring just outside it; none further out.
    if (shore < 0.7) {
        float wobble = 0.05 * sin(uTime * 2.2 + (p.x - p.y) * 3.1) + 0.04 * sin(uTime * 1.5 + (p.x + p.y) * 4.3);
        float edge = 0.3 + wobble;
        float foam = 1.0 - smoothstep(edge - 0.05, edge + 0.05, shore);
        float outer = 0.5 + wobble * 1.5;
        float ring = smoothstep(outer - 0.06, outer, shore) * (1.0 - smoothstep(outer + 0.03, outer + 0.09, shore));
        color = mix(color, vec3(0.97, 1.0, 1.0), max(foam * 0.95, ring * 0.4));
    }

    // The sky's reflection toward the horizon, then fog.
    color = mix(color, uFogColor.rgb, vShade.y);
    fragColor = vec4(mix(color * vTint.rgb, uFogColor.rgb, vShade.z), 1.0);
}
)glsl";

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
