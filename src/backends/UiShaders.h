// GLSL bodies of the UI pass: one program draws shaped images (rectangles, rounded panels,
// circles) and, with GLYPHS defined, text from the font atlas, so a panel and its label go in
// one draw. A software rasteriser runs every branch for every pixel, so the variants leave out
// what they do not draw: without GLYPHS the plain one reads no atlas (for large panels, whose
// many pixels would pay for it), DETAILED adds the built-in icons and the radial fill, and FLAT
// shades large solid rectangles with their colour alone. Shared subset of GLSL
// 3.30 core and GLSL ES 3.00. Used by UiRenderer only.
#pragma once

namespace pb::shaders {

// Six vertices per quad, all carrying the quad's rect (canvas units), colour, shape and turn;
// the corner comes from the vertex's place in its six, so many quads go in one draw. A glyph
// (shape 3) carries its atlas rect in place of the turn and is never turned.
inline constexpr char kUiImageVertex[] = R"(
layout(location = 0) in vec4 aRect;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec4 aShape; // shape, corner radius, fill kind, fill amount
layout(location = 3) in vec4 aTurn;  // icon, angle (radians, clockwise on screen), pivot; or uv rect
uniform vec2 uCanvas;
out vec2 vLocal;
out vec2 vUv;
flat out vec4 vRect;
flat out vec4 vColor;
flat out vec4 vShape;
flat out float vIcon;
void main() {
    int i = gl_VertexID % 6;
    vec2 corner = vec2((i == 1 || i == 2 || i == 4) ? 1.0 : 0.0, (i == 2 || i == 4 || i == 5) ? 1.0 : 0.0);
    bool glyph = aShape.x > 2.5;
    vLocal = corner;
    vUv = glyph ? mix(aTurn.xy, aTurn.zw, corner) : vec2(0.0);
    vRect = aRect;
    vColor = aColor;
    vShape = aShape;
    vIcon = glyph ? 0.0 : aTurn.x;
    vec2 p = mix(aRect.xy, aRect.zw, corner);
    if (!glyph) {
        float c = cos(aTurn.y);
        float s = sin(aTurn.y);
        vec2 d = p - aTurn.zw;
        p = aTurn.zw + vec2(d.x * c - d.y * s, d.x * s + d.y * c);
    }
    gl_Position = vec4(p.x / uCanvas.x * 2.0 - 1.0, 1.0 - p.y / uCanvas.y * 2.0, 0.0, 1.0);
}
)";

// Each shape is reduced to d, a signed distance in canvas units that is negative inside; an icon
// replaces the shape's own distance. fwidth(d) is roughly the canvas units per pixel, so coverage
// falls from 1 to 0 over one pixel around the edge: with aa 1.5, d -0.75 gives 1, 0 gives 0.5 and
// 0.75 gives 0. Fill 1 keeps the left share of the quad, 2 the bottom share and 3 a clockwise
// sector from the top. An icon number without a routine returns -1 everywhere and fills the whole
// quad. New icons need y up and negative distances inside.
inline constexpr char kUiImageFragment[] = R"(
in vec2 vLocal;
in vec2 vUv;
flat in vec4 vRect;
flat in vec4 vColor;
flat in vec4 vShape;
flat in float vIcon;
uniform sampler2D uAtlas;
layout(location = 0) out vec4 fragColor;
const float PI = 3.14159265;

float sdBox(vec2 p, vec2 b) {
    vec2 d = abs(p) - b;
    return length(max(d, 0.0)) + min(max(d.x, d.y), 0.0);
}
float sdSegment(vec2 p, vec2 a, vec2 b) {
    vec2 pa = p - a, ba = b - a;
    float h = clamp(dot(pa, ba) / dot(ba, ba), 0.0, 1.0);
    return length(pa - ba * h);
}
float sdStar(vec2 p, float r, float inner) {
    const vec2 k1 = vec2(0.809016994, -0.587785252);
    const vec2 k2 = vec2(-0.809016994, -0.587785252);
    p.x = abs(p.x);
    p -= 2.0 * max(dot(k1, p), 0.0) * k1;
    p -= 2.0 * max(dot(k2, p), 0.0) * k2;
    p.x = abs(p.x);
    p.y -= r;
    vec2 ba = inner * vec2(-k1.y, k1.x) - vec2(0.0, 1.0);
    float h = clamp(dot(p, ba) / dot(ba, ba), 0.0, r);
    return length(p - ba * h) * sign(p.y * ba.x - p.x * ba.y);
}
float sdTriangle(vec2 p, vec2 a, vec2 b, vec2 c) {
    // Largest signed distance to the three edges (exact inside, close enough outside).
    vec2 e0 = normalize(b - a), e1 = normalize(c - b), e2 = normalize(a - c);
    float d0 = (p - a).x * e0.y - (p - a).y * e0.x;
    float d1 = (p - b).x * e1.y - (p - b).y * e1.x;
    float d2 = (p - c).x * e2.y - (p - c).y * e2.x;
    float s = sign((b - a).x * (c - a).y - (b - a).y * (c - a).x);
    return max(max(d0, d1), d2) * s; // exact for counter-clockwise corners, as used below
}

// The built-in icons and the radial fill are compiled only into the detailed variant (with
// DETAILED defined): a software rasteriser runs every branch of a shader for every pixel, so the
// plain variant that draws the panels and buttons leaves their code out.
#ifdef DETAILED
// Icons in a square of -1..1 with y up; returns the distance and a shade for two-tone icons.
vec2 icon(int id, vec2 p) {
    if (id == 1) return vec2(sdStar(p - vec2(0.0, -0.06), 0.95, 0.45), 1.0);
    if (id == 2) {
        float head = sdTriangle(p, vec2(-0.75, 0.1), vec2(0.75, 0.1), vec2(0.0, 0.9));
        return vec2(min(head, sdBox(p - vec2(0.0, -0.4), vec2(0.25, 0.5))), 1.0);
    }
    if (id == 3) return vec2(sdTriangle(p, vec2(-0.55, -0.75), vec2(0.8, 0.0), vec2(-0.55, 0.75)), 1.0);
    if (id == 4) return vec2(min(sdBox(p - vec2(-0.35, 0.0), vec2(0.18, 0.7)), sdBox(p - vec2(0.35, 0.0), vec2(0.18, 0.7))), 1.0);
    if (id == 5) return vec2(min(sdSegment(p, vec2(-0.7, 0.0), vec2(-0.2, -0.5)), sdSegment(p, vec2(-0.2, -0.5), vec2(0.75, 0.55))) - 0.16, 1.0);
    if (id == 6) return vec2(min(sdSegment(p, vec2(-0.6, -0.6), vec2(0.6, 0.6)), sdSegment(p, vec2(-0.6, 0.6), vec2(0.6, -0.6))) - 0.16, 1.0);
    if (id == 7) {
        float d = length(p) - 0.9;
        return vec2(d, length(p) < 0.68 ? 0.8 : 1.0);
    }
    if (id == 8) {
        float body = sdBox(p - vec2(0.0, -0.3), vec2(0.65, 0.5)) - 0.08;
        float ring = abs(length(p - vec2(0.0, 0.25)) - 0.42) - 0.12;
        ring = max(ring, -(p.y - 0.2));
        return vec2(min(body, ring), 1.0);
    }
    if (id == 9) {
        float ring = abs(length(p) - 0.7) - 0.14;
        return vec2(min(ring, length(p) - 0.3), 1.0);
    }
    if (id == 10) {
        float body = sdBox(p, vec2(0.42, 0.8)) - 0.12;
        bool glass = sdBox(p - vec2(0.0, 0.28), vec2(0.32, 0.14)) < 0.0;
        return vec2(body, glass ? 0.45 : 1.0);
    }
    if (id == 11) {
        float roof = sdTriangle(p, vec2(-0.9, 0.05), vec2(0.9, 0.05), vec2(0.0, 0.85));
        float house = sdBox(p - vec2(0.0, -0.4), vec2(0.6, 0.45));
        float door = sdBox(p - vec2(0.0, -0.55), vec2(0.16, 0.3));
        return vec2(max(min(roof, house), -door), 1.0);
    }
    if (id == 12) {
        float a = atan(p.y, p.x);
        float r = 0.68 + 0.18 * clamp(cos(a * 8.0) * 3.0, -1.0, 1.0);
        return vec2(max(length(p) - r, -(length(p) - 0.28)), 1.0);
    }
    if (id == 13 || id == 14) {
        vec2 q = vec2(id == 13 ? p.x : -p.x, p.y);
        float d = min(sdSegment(q, vec2(0.35, 0.7), vec2(-0.35, 0.0)), sdSegment(q, vec2(-0.35, 0.0), vec2(0.35, -0.7)));
        return vec2(d - 0.17, 1.0);
    }
    if (id == 15) {
        float head = length(p - vec2(0.0, 0.38)) - 0.36;
        float body = max(length(p - vec2(0.0, -0.75)) - 0.75, -(p.y + 0.75));
        return vec2(min(head, body), 1.0);
    }
    if (id == 16) {
        vec2 q = vec2(abs(p.x), p.y + 0.1);
        float lobe = length(q - vec2(0.38, 0.3)) - 0.42;
        float tip = sdTriangle(q, vec2(0.0, -0.85), vec2(0.75, 0.12), vec2(0.0, 0.4));
        return vec2(min(lobe, tip), 1.0);
    }
    if (id == 17) {
        vec2 q = abs(p) - vec2(0.42);
        return vec2(sdBox(q, vec2(0.26)) - 0.08, 1.0);
    }
    if (id == 18) {
        float top = sdBox(p - vec2(0.0, 0.35), vec2(0.7, 0.45));
        float tip = sdTriangle(p, vec2(-0.7, 0.0), vec2(0.0, -0.9), vec2(0.7, 0.0));
        float d = min(top, tip);
        return vec2(d, sdBox(p - vec2(0.0, 0.2), vec2(0.12, 0.4)) < 0.0 ? 0.55 : 1.0);
    }
    if (id == 19) {
        float tyre = abs(length(p) - 0.72) - 0.18;
        float a = atan(p.y, p.x);
        float spokes = max(abs(sin(a * 2.5)) * length(p) - 0.12, length(p) - 0.6);
        return vec2(min(min(tyre, spokes), length(p) - 0.2), 1.0);
    }
    if (id == 20) {
        float drop = length(p - vec2(0.0, -0.25)) - 0.55;
        float tip = sdTriangle(p, vec2(-0.48, -0.05), vec2(0.48, -0.05), vec2(0.0, 0.9));
        return vec2(min(drop, tip), 1.0);
    }
    if (id == 21) {
        // A steering wheel: rim, three spokes (left, right and down, as in a car) and a hub; a
        // dark band on the top of the rim shows how far it is turned.
        float rim = abs(length(p) - 0.82) - 0.12;
        float left = sdSegment(p, vec2(0.0), vec2(-0.76, -0.12));
        float right = sdSegment(p, vec2(0.0), vec2(0.76, -0.12));
        float down = sdSegment(p, vec2(0.0), vec2(0.0, -0.76));
        float spokes = min(min(left, right), down) - 0.09;
        float hub = length(p) - 0.26;
        bool mark = p.y > 0.6 && abs(p.x) < 0.11;
        return vec2(min(min(rim, spokes), hub), mark ? 0.3 : (length(p) < 0.14 ? 0.6 : 1.0));
    }
    if (id == 22) {
        // A camera: a rounded body with a viewfinder on top and a lens ring in the middle.
        float body = sdBox(p - vec2(0.0, -0.12), vec2(0.78, 0.5)) - 0.1;
        float finder = sdBox(p - vec2(-0.3, 0.5), vec2(0.22, 0.12)) - 0.04;
        float lens = abs(length(p - vec2(0.05, -0.12)) - 0.32) - 0.09;
        float d = max(min(body, finder), -lens);
        return vec2(d, length(p - vec2(0.05, -0.12)) < 0.2 ? 0.55 : 1.0);
    }
    return vec2(-1.0, 1.0);
}
#endif

#ifdef FLAT
// A solid rectangle on whole pixels: every pixel it covers is fully inside, so its colour is
// all there is to shade.
void main() {
    fragColor = vColor;
}
#else
void main() {
    int shape = int(vShape.x);
    float radius = vShape.y;
    int fill = int(vShape.z);
    float fillAmount = vShape.w;
    int iconId = int(vIcon);
    vec2 size = vRect.zw - vRect.xy;
    vec2 q = (vLocal - 0.5) * size; // canvas units from the centre, y down
    float d;
    float shade = 1.0;
    if (shape == 2) {
        d = (length(q / (0.5 * size)) - 1.0) * 0.5 * min(size.x, size.y);
    } else {
        float rad = shape == 1 ? min(radius, 0.5 * min(size.x, size.y)) : 0.0;
        d = sdBox(q, 0.5 * size - rad) - rad;
    }
#ifdef DETAILED
    if (iconId > 0) {
        float s = 0.5 * min(size.x, size.y);
        vec2 r = icon(iconId, vec2(q.x, -q.y) / s);
        d = r.x * s;
        shade = r.y;
    }
#endif
    float aa = max(fwidth(d), 1e-4);
    float coverage = clamp(0.5 - d / aa, 0.0, 1.0);
    if (fill == 1 && vLocal.x > fillAmount) discard;
    if (fill == 2 && 1.0 - vLocal.y > fillAmount) discard;
#ifdef DETAILED
    if (fill == 3) {
        vec2 c = vLocal - 0.5;
        float a = atan(c.x, -c.y);
        if (a < 0.0) a += 2.0 * PI;
        if (a / (2.0 * PI) > fillAmount) discard;
    }
#endif
#ifdef GLYPHS
    // A glyph's coverage is its atlas texel, a shape's its edge. The atlas is read for every
    // quad (outside any branch, as its filtering needs) and kept for glyphs only.
    float texel = texture(uAtlas, vUv).r;
    if (shape == 3) coverage = texel;
#endif
    if (coverage <= 0.0) discard;
    fragColor = vec4(vColor.rgb * shade, vColor.a * coverage);
}
#endif
)";

} // namespace pb::shaders
