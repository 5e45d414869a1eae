// GLSL bodies of the 3D passes (lit meshes, shadow depth, sky), written in the subset that GLSL
// 3.30 core and GLSL ES 3.00 share. Used by SceneRenderer only.
#pragma once

namespace pb::shaders {

// Passes on the world position, normal, texture coordinates and light-space position. The normal
// is turned by the upper 3x3 of uNormalMat, so no translation reaches it, and it is left
// unnormalised because interpolation would shorten it again; kLitFragment normalises it per pixel.
// vLight stays homogeneous and is divided by w in sunShadow. uLightViewProj has to be the matrix
// kDepthVertex drew the shadow map with, or the depth compare would look up the wrong texel.
inline constexpr char kLitVertex[] = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uNormalMat;
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vLight;
void main() {
    vec4 world = uModel * vec4(aPos, 1.0);
    vWorld = world.xyz;
    vNormal = mat3(uNormalMat) * aNormal;
    vUv = aUv;
    vLight = uLightViewProj * world;
    gl_Position = uViewProj * world;
}
)";

// Adds hemisphere ambient, shadowed sun and lamps, then blends in fog. A lamp fades as the square
// of one minus distance over range: at 5 units of a range of 10 it gives 0.25. The range sits in
// uLightPos.w and must not be zero. uLightDir.w and uLightColor.w are the cosines where a cone
// starts and reaches full strength; a first cosine of -1.5 or less, which no angle has, skips the
// cone test. uShadowTaps must be at least 1, or sunShadow divides zero by zero. Cut-out surfaces
// drop texels below half alpha and ignore the texel's alpha for the rest.
inline constexpr char kLitFragment[] = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vLight;
layout(location = 0) out vec4 fragColor;
uniform vec4 uColor;
uniform vec4 uCandy;
uniform float uCandyOn;
uniform sampler2D uTex;
uniform vec2 uUvScale;
uniform vec2 uUvOffset;
uniform float uCutout;
uniform vec3 uEmission;
uniform float uUnlit;
uniform float uSmooth;
uniform float uMetal;
uniform vec3 uCamPos;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform sampler2DShadow uShadow;
uniform int uShadowTaps; // 2
uniform int uLightCount;
uniform vec4 uLightPos[8];
uniform vec4 uLightDir[8];
uniform vec4 uLightColor[8];
uniform vec3 uFogColor;
uniform float uFogDensity;

// Variants, each built with the defines it needs, so a software rasteriser (which runs both
// sides of every branch for every pixel) pays only for what a material uses:
//   NO_SHADOW  no shadow map (the low-quality setting): no taps;
//   MATTE      no specular highlight and no two-tone paint: the ground, walls and most props;
//   UNLIT      the material's colour, emission and fog only: lane strips, bay markings, signs;
//   NO_LIGHTS  no lamp or headlight reaches the mesh: the lights' loop is left out, which a
//              software rasteriser would otherwise run once for every pixel even for no light.
float sunShadow(vec3 n) {
#ifdef NO_SHADOW
    return 1.0;
#else
    vec3 p = vLight.xyz / vLight.w * 0.5 + 0.5;
    bool inside = p.x >= 0.0 && p.x <= 1.0 && p.y >= 0.0 && p.y <= 1.0 && p.z <= 1.0;
    float facing = dot(n, -uSunDir);
    float bias = 0.0015 + 0.003 * (1.0 - abs(facing));
    // Two filtered taps a texel apart on the diagonal: the compare sampler weighs the 2x2 texels
    // around each, so the edge is softened over three texels for half the reads of four taps.
    // One tap a round of the loop: the software rasteriser shades pixels in small groups and
    // leaves a loop once no pixel of the group goes on, so a group wholly outside the shadowed
    // square or turned from the sun (where only a faint highlight reads the shadow) pays for
    // one tap.
    vec2 texel = 0.5 / vec2(textureSize(uShadow, 0));
    float lit = 0.0, taps = 0.0;
    for (int i = 0; i < uShadowTaps; ++i) {
        lit += texture(uShadow, vec3(p.xy + (i == 0 ? -texel : texel), p.z - bias));
        taps += 1.0;
        if (!inside || facing <= 0.0) break;
    }
    return inside ? lit / taps : 1.0;
#endif
}

void main() {
    vec4 tex = texture(uTex, vUv * uUvScale + uUvOffset);
    if (uCutout > 0.5 && tex.a < 0.5) discard;
    vec3 base = uColor.rgb * tex.rgb;
    float alpha = uColor.a * (uCutout > 0.5 ? 1.0 : tex.a);
    float dist = length(uCamPos - vWorld);
#ifdef UNLIT
    vec3 color = base + uEmission;
#else
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
#ifndef MATTE
    vec3 toEye = (uCamPos - vWorld) / max(dist, 1e-4);
    if (uCandyOn > 0.5) {
        // Two-tone paint: the second colour shows at grazing angles.
        float f = 1.0 - max(dot(n, toEye), 0.0);
        base = mix(base, uCandy.rgb * tex.rgb, clamp(f * f * 1.4, 0.0, 1.0));
    }
    float shininess = mix(8.0, 96.0, uSmooth);
    vec3 specTint = mix(vec3(1.0), base, uMetal);
#endif
    vec3 ambient = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
    float shadow = sunShadow(n);
    vec3 diffuse = ambient + uSunColor * (max(dot(n, -uSunDir), 0.0) * shadow);
#ifndef MATTE
    vec3 h = normalize(-uSunDir + toEye);
    vec3 specular = uSunColor * specTint * pow(max(dot(n, h), 0.0), shininess) * uSmooth * 0.6 * shadow;
#endif
#ifndef NO_LIGHTS
    for (int i = 0; i < 8; ++i) {
        if (i >= uLightCount) break;
        vec3 d = uLightPos[i].xyz - vWorld;
        float ld = length(d);
        vec3 l = d / max(ld, 1e-4);
        float att = clamp(1.0 - ld / uLightPos[i].w, 0.0, 1.0);
        att *= att;
        if (uLightDir[i].w > -1.5) {
            float c = dot(-l, uLightDir[i].xyz);
            att *= smoothstep(uLightDir[i].w, uLightColor[i].w, c);
        }
        diffuse += uLightColor[i].rgb * (max(dot(n, l), 0.0) * att);
#ifndef MATTE
        vec3 hl = normalize(l + toEye);
        specular += uLightColor[i].rgb * pow(max(dot(n, hl), 0.0), shininess) * uSmooth * 0.4 * att;
#endif
    }
#endif
#ifdef MATTE
    vec3 color = base * diffuse * (1.0 - 0.5 * uMetal) + uEmission;
#else
    // An unlit material with two-tone paint comes here rather than to UNLIT.
    vec3 color = uUnlit > 0.5 ? base + uEmission
                              : base * diffuse * (1.0 - 0.5 * uMetal) + specular + uEmission;
#endif
#endif
    float fog = dist * uFogDensity;
    color = mix(color, uFogColor, clamp(1.0 - exp(-fog * fog), 0.0, 1.0));
    fragColor = vec4(color, alpha);
}
)";

// Places a caster's vertices as the sun sees them, with the same model and light matrices as
// kLitVertex, so that a surface and its entry in the map agree to within the bias. Position and
// texture coordinates keep locations 0 and 2 as in the lit pass, so one vertex layout serves both;
// the normal at location 1 is not read.
inline constexpr char kDepthVertex[] = R"(
layout(location = 0) in vec3 aPos;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uLightViewProj;
out vec2 vUv;
void main() {
    vUv = aUv;
    gl_Position = uLightViewProj * uModel * vec4(aPos, 1.0);
}
)";

// Repeats the cut-out test of kLitFragment, with the same half-alpha limit, scale and offset, so
// the holes in a shadow line up with the holes seen in the surface; change one and the other must
// follow. Without uCutout the alpha is ignored, and a see-through texel casts a full shadow. The
// white output carries nothing: sunShadow compares depths, which the rasteriser writes.
inline constexpr char kDepthFragment[] = R"(
in vec2 vUv;
uniform sampler2D uTex;
uniform vec2 uUvScale;
uniform vec2 uUvOffset;
uniform float uCutout;
layout(location = 0) out vec4 fragColor;
void main() {
    if (uCutout > 0.5 && texture(uTex, vUv * uUvScale + uUvOffset).a < 0.5) discard;
    fragColor = vec4(1.0);
}
)";

// Builds one triangle larger than the screen from gl_VertexID alone, with no vertex attributes:
// ids 0, 1 and 2 give (-1, -1), (3, -1) and (-1, 3). The position's w must stay 1 at each corner
// for the ends to interpolate linearly on screen. With z equal to w the sky lies on the far plane
// at depth 1, so against a depth buffer cleared to 1 it passes a less-or-equal test but not a
// strict less.
inline constexpr char kSkyVertex[] = R"(
uniform mat4 uInvViewProj;
// The view ray's ends on the near and far planes, in homogeneous world coordinates: they are
// linear across the screen, so the corners' values interpolate exactly and no pixel needs the
// inverse matrix.
out vec4 vNear;
out vec4 vFar;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vNear = uInvViewProj * vec4(p, -1.0, 1.0);
    vFar = uInvViewProj * vec4(p, 1.0, 1.0);
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Divides both ray ends by their own w before subtracting, which gives the view direction for
// perspective and orthographic cameras alike. The two gradients both start from uHorizon at y = 0,
// so they meet without a seam; the lower one reaches uGround already at y = -1/6. At uNight 1 the
// sun's share drops to 0.3. Stars come from hashing the direction cut into cells of 1/180, so they
// stay put in the sky as the camera turns: about 3 cells in 1000 pass the 0.997 step, a second
// hash sets their brightness from 0.5 to 1, and they fade out towards the horizon.
inline constexpr char kSkyFragment[] = R"(
in vec4 vNear;
in vec4 vFar;
uniform vec3 uHorizon;
uniform vec3 uZenith;
uniform vec3 uGround;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform float uNight;
layout(location = 0) out vec4 fragColor;
float hash(vec3 p) {
    p = fract(p * 0.3183099 + 0.1);
    p *= 17.0;
    return fract(p.x * p.y * p.z * (p.x + p.y + p.z));
}
void main() {
    vec3 dir = normalize(vFar.xyz / vFar.w - vNear.xyz / vNear.w);
    float y = dir.y;
    vec3 color = y >= 0.0 ? mix(uHorizon, uZenith, pow(clamp(y, 0.0, 1.0), 0.6))
                          : mix(uHorizon, uGround, clamp(-y * 6.0, 0.0, 1.0));
    // The sun's disc (sun^400) and glow (sun^12) by squaring: no log and exp per pixel.
    float s = max(dot(dir, -uSunDir), 0.0);
    float s2 = s * s, s4 = s2 * s2, s8 = s4 * s4, s16 = s8 * s8, s32 = s16 * s16;
    float s64 = s32 * s32, s128 = s64 * s64;
    float disc = s128 * s128 * s128 * s16;
    color += uSunColor * (disc * 1.5 + s8 * s4 * 0.15) * (1.0 - uNight * 0.7);
    if (uNight > 0.5 && y > 0.05) {
        vec3 cell = floor(dir * 180.0);
        float h = hash(cell);
        color += vec3(step(0.997, h) * (0.5 + 0.5 * hash(cell + 7.0))) * clamp(y * 3.0, 0.0, 1.0);
    }
    fragColor = vec4(color, 1.0);
}
)";

} // namespace pb::shaders
