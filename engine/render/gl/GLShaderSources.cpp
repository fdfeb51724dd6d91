#include "engine/render/gl/GLShaderSources.h"

namespace Engine {

const char* const GLShaderSources::kLitVertex = R"glsl(
#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
layout(location = 4) in mat4 aWorld;
layout(location = 8) in vec4 aParams;
layout(location = 9) in vec4 aTint;

uniform mat4 uViewProjection;

out vec3 vWorldPos;
out vec3 vWorldNormal;
out vec3 vObjectPos;
out vec3 vObjectNormal;
out vec4 vColor;
out vec4 vParams;
out vec4 vTint;

void main() {
    vec4 world = aWorld * vec4(aPosition, 1.0);
    // Inverse transpose: normals stay perpendicular under non-uniform scale (squashed spheres).
    mat3 normalMatrix = transpose(inverse(mat3(aWorld)));
    vWorldPos = world.xyz;
    vWorldNormal = normalMatrix * aNormal;
    vObjectPos = aPosition;
    vObjectNormal = aNormal;
    vColor = aColor;
    vParams = aParams;
    vTint = aTint;
    gl_Position = uViewProjection * world;
}
)glsl";

const char* const GLShaderSources::kLitFragment = R"glsl(
#version 330 core
in vec3 vWorldPos;
in vec3 vWorldNormal;
in vec3 vObjectPos;
in vec3 vObjectNormal;
in vec4 vColor;
in vec4 vParams;
in vec4 vTint;

uniform vec3 uCameraPos;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec4 uFogColor;
uniform vec2 uFogRange;
uniform vec4 uBaseColor;
uniform vec4 uSecondaryColor;
uniform int uPattern;
uniform float uPatternScale;
uniform float uRimStrength;

out vec4 fragColor;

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

void main() {
    vec3 n = normalize(vWorldNormal);
    vec3 v = normalize(uCameraPos - vWorldPos);

    float mask = vColor.a;
    float marks = uPattern == 0 ? 0.0 : PatternMask(vObjectPos, normalize(vObjectNormal));
    vec3 paint = mix(uBaseColor.rgb, uSecondaryColor.rgb, marks);
    vec3 albedo = vColor.rgb * mix(vec3(1.0), paint, mask) * vTint.rgb;

    // _ColVariantValue: a little brighter and warmer, or darker and cooler.
    float variant = clamp(vParams.z, -1.0, 1.0);
    albedo *= vec3(1.0 + 0.12 * variant, 1.0 + 0.09 * variant, 1.0 + 0.05 * variant);

    // _Breaking: the tile darkens and cracks open as it crumbles.
    float breaking = clamp(vParams.x, 0.0, 1.0);
    albedo = mix(albedo, albedo * vec3(0.72, 0.66, 0.64), breaking);
    albedo *= 1.0 - 0.6 * Cracks(vObjectPos) * smoothstep(0.1, 0.5, breaking);

    // _ObjWorldHeight: an object sinking below the water line takes on the water's colour.
    float sink = clamp((-vParams.y - 1.0) / 2.5, 0.0, 1.0);
    albedo = mix(albedo, vec3(0.12, 0.45, 0.55), sink * 0.85);

    // Toon light: shade, mid and lit bands with soft steps between.
    float ndl = dot(n, uToLight);
    float band = 0.4 * smoothstep(-0.1, 0.02, ndl) + 0.6 * smoothstep(0.3, 0.42, ndl);
    vec3 color = albedo * (uAmbient + uLightColor * band);

    // A light rim around the silhouette, stronger on the lit side.
    float rim = pow(1.0 - clamp(dot(n, v), 0.0, 1.0), 3.0);
    color += uRimStrength * rim * (0.45 + 0.55 * band) * vec3(1.0, 0.98, 0.94);

    float dist = length(uCameraPos - vWorldPos);
    float fog = clamp((dist - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.001), 0.0, 1.0);
    fragColor = vec4(mix(color, uFogColor.rgb, fog), 1.0);
}
)glsl";

const char* const GLShaderSources::kWaterVertex = R"glsl(
#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
layout(location = 4) in mat4 aWorld;
layout(location = 8) in vec4 aParams;
layout(location = 9) in vec4 aTint;

uniform mat4 uViewProjection;
uniform float uTime;

out vec3 vWorldPos;
out vec3 vNormal;
out vec4 vTint;

void main() {
    vec4 world = aWorld * vec4(aPosition, 1.0);
    vec2 p = world.xz;
    float t = uTime;
    // Three travelling waves; their slopes give the normal.
    float a1 = p.x * 0.9 + t * 1.3;
    float a2 = p.y * 1.2 - t * 1.1;
    float a3 = (p.x + p.y) * 2.3 + t * 2.1;
    world.y += 0.05 * sin(a1) + 0.04 * sin(a2) + 0.02 * sin(a3);
    float dx = 0.05 * 0.9 * cos(a1) + 0.02 * 2.3 * cos(a3);
    float dz = 0.04 * 1.2 * cos(a2) + 0.02 * 2.3 * cos(a3);
    vNormal = normalize(vec3(-dx, 1.0, -dz));
    vWorldPos = world.xyz;
    vTint = aTint;
    gl_Position = uViewProjection * world;
}
)glsl";

const char* const GLShaderSources::kWaterFragment = R"glsl(
#version 330 core
in vec3 vWorldPos;
in vec3 vNormal;
in vec4 vTint;

uniform sampler2D uSceneDepth;
uniform mat4 uInverseViewProjection;
uniform float uPixelsPerUnit; // screen pixels per world unit at distance 1
uniform vec2 uViewportSize;
uniform vec2 uNearFar;
uniform float uTime;
uniform vec3 uCameraPos;
uniform vec3 uToLight;
uniform vec4 uFogColor;
uniform vec2 uFogRange;
uniform vec4 uBaseColor;
uniform vec4 uSecondaryColor;

out vec4 fragColor;

const float kFoamReach = 0.55; // world distance from the shore within which foam is looked for

float LinearDepth(float depth) {
    float z = depth * 2.0 - 1.0;
    float n = uNearFar.x;
    float f = uNearFar.y;
    return 2.0 * n * f / (f + n - z * (f - n));
}

// Horizontal distance from this water point to the scene drawn at `pixel`, if that scene point is part of
// something standing in the water (near the water line); a large number otherwise.
float ShoreDistance(vec2 pixel, vec3 surface) {
    vec2 uv = pixel / uViewportSize;
    if (uv.x < 0.0 || uv.y < 0.0 || uv.x > 1.0 || uv.y > 1.0) return 1e3;
    float depth = texture(uSceneDepth, uv).r;
    if (depth >= 1.0) return 1e3;
    vec4 p = uInverseViewProjection * vec4(uv * 2.0 - 1.0, depth * 2.0 - 1.0, 1.0);
    p.xyz /= p.w;
    float dy = p.y - surface.y;
    if (dy < -1.5 || dy > 0.6) return 1e3;
    return length(p.xz - surface.xz);
}

void main() {
    float surfaceDepth = LinearDepth(gl_FragCoord.z);
    vec3 n = normalize(vNormal);
    vec3 v = normalize(uCameraPos - vWorldPos);
    vec2 p = vWorldPos.xz;

    // Shallow water over and near what stands in it, deep further out.
    float scene = LinearDepth(texture(uSceneDepth, gl_FragCoord.xy / uViewportSize).r);
    float thickness = max(scene - surfaceDepth, 0.0);
    vec3 color = mix(uBaseColor.rgb, uSecondaryColor.rgb, 1.0 - exp(-thickness * 0.8));
    color *= 0.9 + 0.18 * smoothstep(0.75, 0.95, dot(n, uToLight));

    // Glints: short wavy crests drifting with the waves.
    float crest = sin(p.y * 1.7 + sin(p.x * 0.8 + uTime * 0.6) * 1.8 + uTime * 0.9);
    float patch = 0.5 + 0.5 * sin(p.x * 0.5 + p.y * 0.35 - uTime * 0.3);
    color = mix(color, vec3(1.0), smoothstep(0.9, 0.97, crest * patch) * 0.35);

    // Shoreline: the nearest scene point around this one that stands in the water, looked up in the
    // scene's depth on two rings of taps (near and far) plus the point straight behind.
    float shore = ShoreDistance(gl_FragCoord.xy, vWorldPos);
    float pixelsPerUnit = uPixelsPerUnit / max(surfaceDepth, 0.001);
    for (int i = 0; i < 8; ++i) {
        float a = float(i) * 0.785398 + 0.39;
        vec2 dir = vec2(cos(a), sin(a));
        shore = min(shore, ShoreDistance(gl_FragCoord.xy + dir * (kFoamReach * 0.4 * pixelsPerUnit), vWorldPos));
        shore = min(shore, ShoreDistance(gl_FragCoord.xy + dir * (kFoamReach * pixelsPerUnit), vWorldPos));
    }
    float wobble = 0.05 * sin(uTime * 2.2 + (p.x - p.y) * 3.1) + 0.04 * sin(uTime * 1.5 + (p.x + p.y) * 4.3);
    float edge = 0.3 + wobble;
    float foam = 1.0 - smoothstep(edge - 0.05, edge + 0.05, shore);
    float outer = 0.5 + wobble * 1.5;
    float ring = smoothstep(outer - 0.06, outer, shore) * (1.0 - smoothstep(outer + 0.03, outer + 0.09, shore));
    color = mix(color, vec3(0.97, 1.0, 1.0), max(foam * 0.95, ring * 0.4));

    // The sky's reflection toward the horizon.
    float fresnel = pow(1.0 - clamp(dot(n, v), 0.0, 1.0), 4.0);
    color = mix(color, uFogColor.rgb, fresnel * 0.35);

    float dist = length(uCameraPos - vWorldPos);
    float fog = clamp((dist - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.001), 0.0, 1.0);
    fragColor = vec4(mix(color * vTint.rgb, uFogColor.rgb, fog), 1.0);
}
)glsl";

const char* const GLShaderSources::kFlatFragment = R"glsl(
#version 330 core
in vec3 vWorldPos;
in vec3 vWorldNormal;
in vec3 vObjectPos;
in vec3 vObjectNormal;
in vec4 vColor;
in vec4 vParams;
in vec4 vTint;

uniform vec3 uCameraPos;
uniform vec4 uFogColor;
uniform vec2 uFogRange;
uniform vec4 uBaseColor;
uniform int uTransparent;

out vec4 fragColor;

void main() {
    vec3 color = uBaseColor.rgb * vColor.rgb * vTint.rgb;
    float alpha = uTransparent == 1 ? uBaseColor.a * vColor.a * vTint.a : 1.0;
    float dist = length(uCameraPos - vWorldPos);
    float fog = clamp((dist - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.001), 0.0, 1.0);
    fragColor = vec4(mix(color, uFogColor.rgb, fog), alpha);
}
)glsl";

} // namespace Engine
