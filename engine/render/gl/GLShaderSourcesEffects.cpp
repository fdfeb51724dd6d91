#include "engine/render/gl/GLShaderSources.h"

namespace Engine {

// Shapes, as ParticleShape numbers them: 0 soft, 1 puff, 2 streak, 3 droplet, 4 flake, 5 flame.
const char* const GLShaderSources::kParticleVertex = R"glsl(
#version 330 core
layout(location = 0) in vec2 aCorner;        // -1..1 across the quad
layout(location = 1) in vec4 aPositionSize;  // world centre, size
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aVelocityAngle; // world velocity, rotation in radians
layout(location = 4) in vec4 aStyle;         // shape, glow, seed

uniform mat4 uView;
uniform mat4 uProjection;
uniform vec2 uFogRange;

out vec2 vUv;
flat out vec4 vColor;
flat out vec3 vStyle;
flat out vec2 vTurn; // cos and sin of five times the particle's own angle: where a puff's lumps sit
out float vFog;

void main() {
    vec4 eye = uView * vec4(aPositionSize.xyz, 1.0);
    float halfSize = 0.5 * aPositionSize.w;
    int shape = int(aStyle.x + 0.5);
    vec2 offset;
    if (shape == 2) {
        // A streak lies along the particle's motion on the screen, as long as 35 ms of it.
        vec2 motion = (mat3(uView) * aVelocityAngle.xyz).xy;
        float speed = length(motion);
        vec2 along = speed > 1e-4 ? motion / speed : vec2(1.0, 0.0);
        vec2 across = vec2(-along.y, along.x);
        offset = along * aCorner.x * (halfSize + speed * 0.035) + across * aCorner.y * halfSize * 0.6;
    } else if (shape == 4) {
        // A flake spins in the screen plane and flips about its own axis.
        float a = aVelocityAngle.w;
        float flip = 0.25 + 0.75 * abs(cos(a * 1.7 + aStyle.z * 6.2831));
        vec2 q = aCorner * vec2(halfSize, halfSize * flip);
        offset = vec2(q.x * cos(a) - q.y * sin(a), q.x * sin(a) + q.y * cos(a));
    } else if (shape == 5) {
        offset = aCorner * vec2(halfSize * 0.8, halfSize * 1.25) + vec2(0.0, halfSize * 0.35);
    } else {
        offset = aCorner * halfSize;
    }
    eye.xy += offset;
    gl_Position = uProjection * eye;
    vUv = aCorner;
    vColor = aColor;
    vStyle = aStyle.xyz;
    vTurn = vec2(cos(aStyle.z * 31.4159), sin(aStyle.z * 31.4159));
    vFog = clamp((length(eye.xyz) - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.001), 0.0, 1.0);
}
)glsl";

const char* const GLShaderSources::kParticleFragment = R"glsl(
#version 330 core
in vec2 vUv;
flat in vec4 vColor;
flat in vec3 vStyle;
flat in vec2 vTurn;
in float vFog;

out vec4 fragColor;

void main() {
    int shape = int(vStyle.x + 0.5);
    float r = length(vUv);
    vec3 rgb = vColor.rgb;
    float coverage;
    if (shape == 0) {        // soft glow, brightest at the centre
        float falloff = clamp(1.0 - r, 0.0, 1.0);
        coverage = falloff * sqrt(falloff) * (1.0 - 0.25 * falloff); // about falloff^1.6, without pow
        rgb = mix(rgb, vec3(1.0), 0.5 * clamp(1.0 - 2.0 * r, 0.0, 1.0));
    } else if (shape == 1) { // lumpy puff: five bumps round its edge, turned by the particle's own angle
        // cos 5a and sin 5a of the point's angle a, from the point itself (no trigonometry per pixel).
        vec2 d = vUv / max(r, 1e-4);
        float x2 = d.x * d.x, y2 = d.y * d.y;
        float cos5 = d.x * (x2 * x2 - 10.0 * x2 * y2 + 5.0 * y2 * y2);
        float sin5 = d.y * (5.0 * x2 * x2 - 10.0 * x2 * y2 + y2 * y2);
        float edge = 0.82 + 0.1 * (cos5 * vTurn.x + sin5 * vTurn.y);
        coverage = 1.0 - smoothstep(edge - 0.4, edge, r);
        rgb *= 0.88 + 0.2 * clamp(0.5 + 0.6 * vUv.y - 0.25 * vUv.x, 0.0, 1.0);
    } else if (shape == 2) { // streak: bright core along its length
        coverage = (1.0 - smoothstep(0.3, 1.0, abs(vUv.y))) * (1.0 - smoothstep(0.4, 1.0, abs(vUv.x)));
        rgb = mix(rgb, vec3(1.0, 1.0, 0.9), 0.5 * (1.0 - smoothstep(0.0, 0.4, abs(vUv.y))));
    } else if (shape == 3) { // droplet with a highlight
        coverage = 1.0 - smoothstep(0.82, 1.0, r);
        float highlight = 1.0 - smoothstep(0.0, 0.32, length(vUv - vec2(-0.3, 0.35)));
        rgb = mix(rgb * (0.85 + 0.15 * (1.0 - r)), vec3(1.0), highlight * 0.85);
    } else if (shape == 4) { // flake: a crisp little square
        float d = max(abs(vUv.x), abs(vUv.y));
        coverage = 1.0 - smoothstep(0.82, 1.0, d);
        rgb *= 0.9 + 0.1 * vUv.y;
    } else {                 // flame: a tongue narrowing upward, white-hot at the base of its core
        float up = vUv.y * 0.5 + 0.5;
        float width = max(1.0 - 0.8 * up * up, 0.15);
        float q = length(vec2(vUv.x / width, vUv.y < 0.0 ? vUv.y : vUv.y * 0.75));
        coverage = 1.0 - smoothstep(0.45, 1.0, q);
        rgb = mix(rgb, vec3(1.0, 0.96, 0.75), 0.7 * (1.0 - smoothstep(0.0, 0.55, q)) * (1.0 - up));
    }
    float alpha = vColor.a * coverage * (1.0 - vFog);
    if (alpha < 0.004) discard;
    // Premultiplied: a glowing particle (vStyle.y = 1) hides nothing behind it and only adds its light.
    fragColor = vec4(rgb * alpha, alpha * (1.0 - vStyle.y));
}
)glsl";

const char* const GLShaderSources::kRibbonVertex = R"glsl(
#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
layout(location = 2) in float aAcross;

uniform mat4 uViewProjection;

out vec4 vColor;
out float vAcross;

void main() {
    vColor = aColor;
    vAcross = aAcross;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)glsl";

const char* const GLShaderSources::kRibbonFragment = R"glsl(
#version 330 core
in vec4 vColor;
in float vAcross;

out vec4 fragColor;

void main() {
    float alpha = vColor.a * (1.0 - smoothstep(0.55, 1.0, abs(vAcross)));
    fragColor = vec4(vColor.rgb * alpha, alpha);
}
)glsl";

const char* const GLShaderSources::kInterfaceVertex = R"glsl(
#version 330 core
layout(location = 0) in vec3 aPosition; // screen layers give x and y only (z reads 0), world layers all three
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;

uniform mat4 uTransform; // screen pixels, or the world, to clip space

out vec2 vUv;
out vec4 vColor;

void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uTransform * vec4(aPosition, 1.0);
}
)glsl";

const char* const GLShaderSources::kInterfaceFragment = R"glsl(
#version 330 core
in vec2 vUv;
in vec4 vColor;

uniform sampler2D uTexture; // premultiplied

out vec4 fragColor;

void main() {
    fragColor = texture(uTexture, vUv) * vec4(vColor.rgb * vColor.a, vColor.a);
}
)glsl";

} // namespace Engine
