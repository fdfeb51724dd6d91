/*
 * Holds the GLSL sources as string constants and hands them to the engine's ShaderLibrary: the
 * water as a whole program of two stages, the cracks as a named part. The water's stages meet
 * through their in and out variables, so a change to the name, type or flat qualifier of one must
 * be made in both strings. Wave frequencies and speeds live in the vertex stage, while the
 * strength of each wave's slope lives in the fragment stage, so the two need tuning together.
 */
#include "look/GameShaders.h"

#include "engine/render/ShaderLibrary.h"

namespace Scrumble::Game::Look {

namespace {

// The water is a flat sheet: seen from above, waves a few centimetres high show only through their light, so
// the fragment stage works the light out from the waves' slopes. Every wave's phase is linear in the place
// and the time, so the vertex stage hands the phases over and interpolation keeps them exact however coarse
// the sheet's grid; a cheap parabola stands in for the sine per pixel.
const char* const kWaterVertex = R"glsl(
#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 4) in mat4 aWorld;
layout(location = 12) in vec4 aTint;

uniform mat4 uViewProjection;
uniform float uTime;
uniform vec3 uCameraPos;
uniform vec2 uFogRange;

out vec4 vWaves;   // the phases of the three travelling waves, and of the glints' wavy crest line
out vec4 vSurface; // world x and z, the glints' crest and patch phases
out vec2 vWobble;  // the phases of the foam's two wobbles
out vec2 vShade;   // the sky's reflection, fog
flat out vec4 vTint;

void main() {
    vec4 world = aWorld * vec4(aPosition, 1.0);
    vec2 p = world.xz;
    float t = uTime;
    vWaves = vec4(p.x * 0.9 + t * 1.3, p.y * 1.2 - t * 1.1, (p.x + p.y) * 2.3 + t * 2.1, p.x * 0.8 + t * 0.6);
    vSurface = vec4(p, p.y * 1.7 + t * 0.9, p.x * 0.5 + p.y * 0.35 - t * 0.3);
    vWobble = vec2(t * 2.2 + (p.x - p.y) * 3.1, t * 1.5 + (p.x + p.y) * 4.3);
    vec3 toEye = uCameraPos - world.xyz;
    float distance = length(toEye);
    float facing = 1.0 - clamp(toEye.y / max(distance, 1e-4), 0.0, 1.0);
    vShade = vec2(0.35 * facing * facing * facing * facing,
                  clamp((distance - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.001), 0.0, 1.0));
    vTint = aTint;
    gl_Position = uViewProjection * world;
}
)glsl";

// Wave wraps the phase to a w between -0.5 and 0.5: for a quarter period w is 0.25 and the result
// 8 * 0.25 * 0.5 = 1. The slope factors are height times frequency, as in 0.05 * 0.9 = 0.045, so a
// new frequency in the vertex stage needs a new factor here. With no wobble, foam is full up to
// 0.25 from the shore and gone at 0.35, and the ring shows from 0.44 to 0.59. At the largest
// wobble, 0.09, the ring ends at 0.725, so uShoreRegion.w must be larger or open water could show
// foam.
const char* const kWaterFragment = R"glsl(
#version 330 core
in vec4 vWaves;
in vec4 vSurface;
in vec2 vWobble;
in vec2 vShade;
flat in vec4 vTint;

uniform sampler2D uShoreField; // r: distance to the nearest thing standing in the water over w below, g: depth look
uniform vec4 uShoreRegion;     // xy: the field's corner (world x, z), z: 1 / its side, w: farthest distance held
uniform vec3 uToLight;
uniform vec4 uFogColor;
uniform vec4 uBaseColor;
uniform vec4 uSecondaryColor;

out vec4 fragColor;

// sin(a) within a few per cent, from a parabola per half period: a handful of operations.
vec4 Wave(vec4 a) {
    vec4 w = a * 0.15915494 - floor(a * 0.15915494 + 0.5);
    return 8.0 * w * (1.0 - 2.0 * abs(w));
}
vec2 Wave(vec2 a) {
    vec2 w = a * 0.15915494 - floor(a * 0.15915494 + 0.5);
    return 8.0 * w * (1.0 - 2.0 * abs(w));
}
float Wave(float a) {
    float w = a * 0.15915494 - floor(a * 0.15915494 + 0.5);
    return 8.0 * w * (1.0 - 2.0 * abs(w));
}

void main() {
    vec2 p = vSurface.xy;
    vec2 field = texture(uShoreField, (p - uShoreRegion.xy) * uShoreRegion.z).rg;
    float shore = field.r * uShoreRegion.w;

    // The waves' slopes (cosines: a quarter period on) tilt the normal; the light catches the tilted parts.
    vec4 slope = Wave(vWaves + 1.5707963);
    float dx = 0.045 * slope.x + 0.046 * slope.z;
    float dz = 0.048 * slope.y + 0.046 * slope.z;
    float lit = dot(vec3(-dx, 1.0, -dz), uToLight) * inversesqrt(1.0 + dx * dx + dz * dz);
    vec3 color = mix(uBaseColor.rgb, uSecondaryColor.rgb, field.g) * (0.9 + 0.18 * smoothstep(0.75, 0.95, lit));

    // Glints: short wavy crests drifting with the waves, in slowly moving patches.
    vec2 glint = Wave(vec2(vSurface.z + 1.8 * Wave(vWaves.w), vSurface.w));
    color = mix(color, vec3(1.0), smoothstep(0.9, 0.97, glint.x * (0.5 + 0.5 * glint.y)) * 0.35);

    // Foam: a wobbling band along the shore and a fainter ring just outside it; none further out.
    vec2 wobbles = Wave(vWobble);
    float wobble = 0.05 * wobbles.x + 0.04 * wobbles.y;
    float edge = 0.3 + wobble;
    float foam = 1.0 - smoothstep(edge - 0.05, edge + 0.05, shore);
    float outer = 0.5 + wobble * 1.5;
    float ring = smoothstep(outer - 0.06, outer, shore) * (1.0 - smoothstep(outer + 0.03, outer + 0.09, shore));
    color = mix(color, vec3(0.97, 1.0, 1.0), max(foam * 0.95, ring * 0.4));

    // The sky's reflection toward the horizon, then fog.
    color = mix(color, uFogColor.rgb, vShade.x);
    fragColor = vec4(mix(color * vTint.rgb, uFogColor.rgb, vShade.y), 1.0);
}
)glsl";

// A few jagged crack lines across the object, thin and sharp, opening as the tile crumbles.
const char* const kBreaking = R"glsl(
float Cracks(vec3 p) {
    float a = abs(sin(p.x * 3.1 + sin(p.z * 4.3) * 1.4 + sin(p.z * 11.0) * 0.25));
    float b = abs(sin(p.z * 2.7 - sin(p.x * 3.7) * 1.6 + 1.3 + sin(p.x * 13.0) * 0.2));
    float w = fwidth(a) + fwidth(b);
    return max(1.0 - smoothstep(0.03, 0.03 + w + 0.05, a), 1.0 - smoothstep(0.03, 0.03 + w + 0.05, b));
}

vec3 Breaking(vec3 albedo, vec3 p, float breaking) {
    return albedo * (1.0 - 0.6 * Cracks(p) * smoothstep(0.1, 0.5, breaking));
}
)glsl";

} // namespace

void GameShaders::Install() {
    // The vertex source comes first, then the fragment source. Each string starts with a line
    // break before #version, which GLSL accepts because only white space and comments may come
    // ahead of it.
    Engine::ShaderLibrary::AddProgram("water", {kWaterVertex, kWaterFragment});
    // Cracks uses fwidth, which exists only in fragment stages, to soften the lines' edges with
    // distance. At a breaking value of 0.3 the smoothstep gives 0.5, so the middle of a crack
    // keeps 1 - 0.6 * 0.5 = 0.7 of its colour; up to 0.1 nothing shows.
    Engine::ShaderLibrary::AddPart("breaking", kBreaking);
}

} // namespace Scrumble::Game::Look
