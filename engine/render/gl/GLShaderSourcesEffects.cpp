/*
 * Turns particle instances, trail strips and interface triangles into premultiplied colour. Each
 * vertex stage hands values to its fragment stage under matching names and types, so an output
 * changed on one side must change on the other or the pair no longer links. Colour leaves already
 * multiplied by its alpha, so the blend has to add it unscaled and dim what lies behind by one
 * minus alpha. Attribute locations are fixed by number and must agree with the vertex arrays that
 * feed them.
 */
#include "engine/render/gl/GLShaderSources.h"

namespace Engine {

// Shapes, as ParticleShape numbers them: 0 soft, 1 puff, 2 streak, 3 droplet, 4 flake, 5 flame. Each pixel reads
// its shape from ParticleShapeAtlas (one layer per shape); the vertex stage works out per particle what the
// shapes do beyond that: how the quad is laid out, where a puff's lumps turn to, the upright shading of
// puffs and flakes, and the colour a shape's hot part turns to.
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
uniform float uAtlasScale;  // (texels - 1) / texels: quad corners land on the centres of the edge texels
uniform float uAtlasOffset; // 0.5 / texels

out vec2 vUv;        // -1..1 across the quad, upright
out vec2 vShapeUv;   // where the shape is read
flat out vec4 vColor; // rgb times the upright shading's base
flat out vec4 vTone;  // upright shading: 1 + w * clamp(z + dot(xy, vUv), 0, 1)
flat out vec4 vHot;   // the hot part's colour, glow
flat out float vLayer;
out float vFog;

void main() {
    vec4 eye = uView * vec4(aPositionSize.xyz, 1.0);
    float halfSize = 0.5 * aPositionSize.w;
    int shape = int(aStyle.x + 0.5);
    vec2 offset;
    vec2 shapeUv = aCorner;
    vec4 color = aColor;
    vTone = vec4(0.0);
    vHot = vec4(1.0, 1.0, 1.0, aStyle.y);
    if (shape == 1) {
        // A puff's five lumps sit turned by a fifth of its own angle; it is lit from above all the same.
        float turn = -aStyle.z * 6.28318;
        shapeUv = vec2(aCorner.x * cos(turn) - aCorner.y * sin(turn), aCorner.x * sin(turn) + aCorner.y * cos(turn));
        color.rgb *= 0.88;
        vTone = vec4(-0.25, 0.6, 0.5, 0.2 / 0.88);
        offset = aCorner * halfSize;
    } else if (shape == 2) {
        // A streak lies along the particle's motion on the screen, as long as 35 ms of it.
        vec2 motion = (mat3(uView) * aVelocityAngle.xyz).xy;
        float speed = length(motion);
        vec2 along = speed > 1e-4 ? motion / speed : vec2(1.0, 0.0);
        vec2 across = vec2(-along.y, along.x);
        offset = along * aCorner.x * (halfSize + speed * 0.035) + across * aCorner.y * halfSize * 0.6;
        vHot.rgb = vec3(1.0, 1.0, 0.9);
    } else if (shape == 4) {
        // A flake spins in the screen plane and flips about its own axis; lighter at its top.
        float a = aVelocityAngle.w;
        float flip = 0.25 + 0.75 * abs(cos(a * 1.7 + aStyle.z * 6.2831));
        vec2 q = aCorner * vec2(halfSize, halfSize * flip);
        offset = vec2(q.x * cos(a) - q.y * sin(a), q.x * sin(a) + q.y * cos(a));
        color.rgb *= 0.8;
        vTone = vec4(0.0, 0.5, 0.5, 0.25);
    } else if (shape == 5) {
        offset = aCorner * vec2(halfSize * 0.8, halfSize * 1.25) + vec2(0.0, halfSize * 0.35);
        vHot.rgb = vec3(1.0, 0.96, 0.75);
    } else {
        offset = aCorner * halfSize;
    }
    eye.xy += offset;
    gl_Position = uProjection * eye;
    vUv = aCorner;
    vShapeUv = (shapeUv * 0.5 + 0.5) * uAtlasScale + uAtlasOffset;
    vColor = color;
    vLayer = float(shape);
    vFog = clamp((length(eye.xyz) - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.001), 0.0, 1.0);
}
)glsl";

// Fog fades a particle to nothing by lowering its alpha, not toward a fog colour; below 0.004,
// about one step of an 8-bit channel, the pixel is dropped. A flake has vTone (0, 0.5, 0.5, 0.25)
// over a base of 0.8, so its bottom stays at 0.8 and its top reaches 0.8 * 1.25 = 1; a zero vTone
// leaves the tone at 1. The hot colour is mixed in after the shading, so shading never darkens it.
// Glow can be partial: alpha 0.6 at glow 0.5 writes an alpha of 0.3.
const char* const GLShaderSources::kParticleFragment = R"glsl(
#version 330 core
in vec2 vUv;
in vec2 vShapeUv;
flat in vec4 vColor;
flat in vec4 vTone;
flat in vec4 vHot;
flat in float vLayer;
in float vFog;

uniform sampler2DArray uShapes; // r: coverage, g: the shape's own shading, b: how hot
uniform vec2 uShade;            // the shading stored in g: floor, range

out vec4 fragColor;

void main() {
    vec3 shape = texture(uShapes, vec3(vShapeUv, vLayer)).rgb;
    float alpha = vColor.a * shape.r * (1.0 - vFog);
    if (alpha < 0.004) discard;
    float tone = 1.0 + vTone.w * clamp(vTone.z + dot(vTone.xy, vUv), 0.0, 1.0);
    vec3 rgb = mix(vColor.rgb * (tone * (uShade.x + uShade.y * shape.g)), vHot.rgb, shape.b);
    // Premultiplied: a glowing particle (vHot.w = 1) hides nothing behind it and only adds its light.
    fragColor = vec4(rgb * alpha, alpha * (1.0 - vHot.w));
}
)glsl";

// Positions arrive as finished world points, so the strip's width and its turn toward the camera
// must already be in the vertices. The interpolated aAcross is what the fragment stage fades the
// edges by.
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

// The strip keeps its full alpha out to 0.55 of the way from the middle to an edge, then falls
// smoothly to zero at 1; at 0.775, halfway through the fade, half is left. The sign of vAcross
// does not matter, so both edges fade alike.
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

// GL fills in components an attribute array does not supply, which lets one program take both two-
// and three-component positions; switching between them needs only another array layout and
// another uTransform.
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

// The vertex colour is multiplied by its own alpha first, so that the product with a premultiplied
// texel is premultiplied too. A half-covered white texel (0.5, 0.5, 0.5, 0.5) under red at alpha
// 0.5 gives (0.25, 0, 0, 0.25); without that step red would stay at 0.5 and fading elements would
// look too bright.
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
