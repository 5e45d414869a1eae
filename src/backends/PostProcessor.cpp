/*
 * Draws the scene into an offscreen picture and turns it into the final image with full-screen
 * passes. begin() sizes the targets and binds the scene target, the caller draws, and finish()
 * makes the bloom when the effect asks for it and composites the result into the given target. A
 * picture smaller than the viewport is composited at its own size first and then copied up. The
 * passes share one empty vertex array and the GL state set by prepare(); composite() and copyUp()
 * undo part of that state, so prepare() has to run again before a further pass.
 */
#include "backends/PostProcessor.h"

#include "engine/render/PostProcessEffect.h"

#include <algorithm>

namespace pb {
namespace {

// The bloom is made at an eighth of the picture's size each way: it is a wide blur (about 14
// pixels of the picture each side), so it loses nothing a player can see, and its passes cost
// a sixty-fourth of the pixels.
constexpr int kBloomDivisor = 8;

// Three vertices without a buffer: ids 0, 1 and 2 give p = (0,0), (2,0) and (0,2), which land at
// (-1,-1), (3,-1) and (-1,3). That one triangle covers the whole viewport, and the part inside it
// has vUv from 0 to 1.
constexpr char kQuadVertex[] = R"(
out vec2 vUv;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The taps sit 1 and 3 scene texels either side of the centre, and 0.0625 makes the mean of the
// sixteen. The threshold is compared with the brightest channel and the colour is scaled rather
// than cut, which keeps its hue: brightness 1.5 with threshold 1 gives k = 0.5 / 1.5, so a third
// of the colour goes on. The 1e-4 floor keeps a black pixel from dividing by zero.
constexpr char kBrightFragment[] = R"(
in vec2 vUv;
uniform sampler2D uScene;
uniform float uThreshold;
uniform vec2 uSceneTexel;
layout(location = 0) out vec4 fragColor;
void main() {
    // Sixteen filtered taps on pixel corners, each the mean of a 2x2 block: together every one
    // of the 8x8 scene pixels a bloom texel stands for, so a small bright light neither flickers
    // nor drops out as it moves.
    vec3 c = vec3(0.0);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            c += texture(uScene, vUv + vec2(float(2 * x - 3), float(2 * y - 3)) * uSceneTexel).rgb;
    c *= 0.0625;
    float brightness = max(c.r, max(c.g, c.b));
    float k = max(brightness - uThreshold, 0.0) / max(brightness, 1e-4);
    fragColor = vec4(c * k, 1.0);
}
)";

// uStep is one texel along a single axis, so the same shader serves the blur across and the blur
// down. The centre weight plus twice the three side weights adds up to 1, which leaves the overall
// brightness unchanged. The tap positions rely on the image being filtered linearly.
constexpr char kBlurFragment[] = R"(
in vec2 vUv;
uniform sampler2D uImage;
uniform vec2 uStep;
layout(location = 0) out vec4 fragColor;
// A Gaussian of sigma 1.8 texels out to six each side, in seven filtered taps: each tap off
// the centre sits between two texels at the point that weighs them as the Gaussian does.
const float kOffset[3] = float[3](1.3862832, 3.2534593, 5.1547880);
const float kWeight[3] = float[3](0.3095705, 0.0740471, 0.0055369);
void main() {
    vec3 sum = texture(uImage, vUv).rgb * 0.2216911;
    for (int i = 0; i < 3; ++i) {
        sum += texture(uImage, vUv + uStep * kOffset[i]).rgb * kWeight[i];
        sum += texture(uImage, vUv - uStep * kOffset[i]).rgb * kWeight[i];
    }
    fragColor = vec4(sum, 1.0);
}
)";

// The order matters: edges are smoothed first, then bloom, exposure, tone mapping, saturation and
// vignette follow. A pixel counts as an edge when the brightness range over it and its four
// diagonal neighbours reaches an eighth of the brightest, and at least 0.0312: with a brightest of
// 0.8 the range must be 0.1. The far taps reach at most 4 texels on each axis, half the clamp of
// 8. The mean of all four taps is used unless its brightness leaves the neighbourhood's range, a
// sign that the far pair crossed something else; then the near pair alone is used.
constexpr char kCompositeFragment[] = R"(
in vec2 vUv;
uniform sampler2D uScene;
uniform sampler2D uBloom;
uniform vec2 uTexel;
uniform ivec2 uOrigin; // the viewport's corner in the window
uniform ivec2 uLast;   // the picture's last texel
uniform float uAA;
uniform int uRounds; // 4: the edge search's taps, one a round
uniform float uBloomOn;
uniform float uBloomIntensity;
uniform float uToneMap;
uniform float uExposure;
uniform float uSaturation;
uniform float uVignette;
uniform float uVignetteIntensity;
layout(location = 0) out vec4 fragColor;
const vec3 kLuma = vec3(0.299, 0.587, 0.114);

// Each pixel's own texel and its neighbours are read unfiltered (a filtered read costs four).
vec3 texelAt(ivec2 p) {
    return texelFetch(uScene, clamp(p, ivec2(0), uLast), 0).rgb;
}

vec3 smoothEdges(vec2 uv) {
#ifdef SCALED
    // The picture is smaller than the viewport (a render scale below 1): the pixel itself is
    // read filtered, which upscales it, and the edge search looks at the texel it falls in and
    // that texel's neighbours.
    ivec2 p = ivec2(uv * vec2(uLast + 1));
    vec3 m = texture(uScene, uv).rgb;
#else
    ivec2 p = ivec2(gl_FragCoord.xy) - uOrigin;
    vec3 m = texelAt(p);
#endif
    if (uAA < 0.5) return m;
    vec3 nw = texelAt(p + ivec2(-1, -1));
    vec3 ne = texelAt(p + ivec2(1, -1));
    vec3 sw = texelAt(p + ivec2(-1, 1));
    vec3 se = texelAt(p + ivec2(1, 1));
    float lm = dot(m, kLuma), lnw = dot(nw, kLuma), lne = dot(ne, kLuma);
    float lsw = dot(sw, kLuma), lse = dot(se, kLuma);
    float lmin = min(lm, min(min(lnw, lne), min(lsw, lse)));
    float lmax = max(lm, max(max(lnw, lne), max(lsw, lse)));
    // No edge here worth smoothing: the pixel is kept as it is.
    bool edge = lmax - lmin >= max(0.0312, lmax * 0.125);
    vec2 dir = vec2(-((lnw + lne) - (lsw + lse)), (lnw + lsw) - (lne + lse));
    float reduce = max((lnw + lne + lsw + lse) * 0.03125, 1.0 / 128.0);
    float scale = 1.0 / (min(abs(dir.x), abs(dir.y)) + reduce);
    dir = clamp(dir * scale, vec2(-8.0), vec2(8.0)) * uTexel;
    // Two pairs of taps along the edge, near and far, one tap a round of the loop. The
    // software rasteriser shades pixels in small groups and runs both sides of a branch, but
    // leaves a loop once no pixel of the group goes on: a group without an edge pixel (most of
    // the picture) pays for one tap, not four.
    vec3 nearPair = vec3(0.0), farPair = vec3(0.0);
    for (int i = 0; i < uRounds; ++i) {
        float reach = i < 2 ? 1.0 / 6.0 : 0.5;
        vec3 tap = textureLod(uScene, uv + dir * (i == 0 || i == 2 ? -reach : reach), 0.0).rgb;
        if (i < 2) nearPair += tap;
        else farPair += tap;
        if (!edge) break;
    }
    vec3 a = 0.5 * nearPair;
    vec3 b = a * 0.5 + 0.25 * farPair;
    if (!edge) return m;
    float lb = dot(b, kLuma);
    return (lb < lmin || lb > lmax) ? a : b;
}

vec3 filmic(vec3 x) {
    return clamp((x * (2.51 * x + 0.03)) / (x * (2.43 * x + 0.59) + 0.14), 0.0, 1.0);
}

void main() {
    vec3 c = smoothEdges(vUv);
    if (uBloomOn > 0.5) c += texture(uBloom, vUv).rgb * uBloomIntensity;
    c *= uExposure;
    if (uToneMap > 0.5) c = filmic(c);
    float grey = dot(c, kLuma);
    c = mix(vec3(grey), c, uSaturation);
    if (uVignette > 0.5) {
        vec2 d = vUv - 0.5;
        c *= 1.0 - uVignetteIntensity * smoothstep(0.25, 0.75, length(d) * 1.2);
    }
    fragColor = vec4(clamp(c, 0.0, 1.0), 1.0);
}
)";

constexpr char kCopyFragment[] = R"(
in vec2 vUv;
uniform sampler2D uImage;
layout(location = 0) out vec4 fragColor;
void main() {
    fragColor = vec4(texture(uImage, vUv).rgb, 1.0);
}
)";
// The uniforms of the copy pass, and their names in the same order.
enum class CopyUniform { Image };
constexpr const char* kCopyUniformNames[] = {"uImage"};
// The uniforms of the composite pass, and their names in the same order.
enum class CompositeUniform {
    Scene,
    Bloom,
    Texel,
    Origin,
    Last,
    AA,
    Rounds,
    BloomOn,
    BloomIntensity,
    ToneMap,
    Exposure,
    Saturation,
    Vignette,
    VignetteIntensity
};
// Matched to CompositeUniform by position, so a name added, dropped or moved here needs the same
// change in the enum.
constexpr const char* kCompositeUniformNames[] = {
    "uScene",    "uBloom",      "uTexel",    "uOrigin",           "uLast",
    "uAA",       "uRounds",     "uBloomOn",  "uBloomIntensity",   "uToneMap",
    "uExposure", "uSaturation", "uVignette", "uVignetteIntensity"};
// The uniforms of the blur pass, and their names in the same order.
enum class BlurUniform { Image, Step };
constexpr const char* kBlurUniformNames[] = {"uImage", "uStep"};
// The uniforms of the bright pass, and their names in the same order.
enum class BrightUniform { Scene, Threshold, SceneTexel };
constexpr const char* kBrightUniformNames[] = {"uScene", "uThreshold", "uSceneTexel"};

// The bound texture filtered linearly and clamped at its edges, as every target here is read.
void filterLinearClamped() {
    // The default minifying filter expects mipmaps, and these targets have a single level, so
    // without this they would be incomplete and could not be sampled. Clamping keeps taps beyond
    // the edge from picking up light from the opposite side.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

} // namespace
PostProcessor::PostProcessor()
    : bright_("bloom bright pass", kQuadVertex, kBrightFragment, kBrightUniformNames),
      blur_("bloom blur", kQuadVertex, kBlurFragment, kBlurUniformNames),
      composite_("post composite", kQuadVertex, kCompositeFragment, kCompositeUniformNames),
      // The two passes of a render scale below 1, built only when a picture is drawn smaller.
      compositeScaled_(GlProgram::OnFirstUse{}, "post composite, upscaling", kQuadVertex,
                       kCompositeFragment, kCompositeUniformNames, "#define SCALED\n"),
      copy_(GlProgram::OnFirstUse{}, "post upscale copy", kQuadVertex, kCopyFragment,
            kCopyUniformNames) {
    // Holds no attributes, because the vertex shader works from gl_VertexID alone, but a core
    // profile context refuses to draw with no vertex array bound.
    glGenVertexArrays(1, &vao_);
}

PostProcessor::~PostProcessor() {
    release();
    glDeleteVertexArrays(1, &vao_);
}

// GL ignores the name 0 in these deletes, so this also works before any target exists. Zeroing the
// names keeps a second call from deleting names GL has handed out again and makes makeFinished()
// build anew; the zero size makes begin() call resize().
void PostProcessor::release() {
    glDeleteFramebuffers(1, &sceneFbo_);
    glDeleteTextures(1, &sceneTex_);
    glDeleteRenderbuffers(1, &sceneDepth_);
    glDeleteFramebuffers(2, halfFbo_);
    glDeleteTextures(2, halfTex_);
    glDeleteFramebuffers(1, &finishedFbo_);
    glDeleteTextures(1, &finishedTex_);
    finishedFbo_ = finishedTex_ = 0;
    sceneFbo_ = sceneTex_ = sceneDepth_ = 0;
    halfFbo_[0] = halfFbo_[1] = halfTex_[0] = halfTex_[1] = 0;
    size_ = {0, 0};
    ok_ = false;
}

// Rebuilds the scene and bloom targets for a new picture size; the finished target is released too
// and waits for makeFinished(). size_ is stored even when a framebuffer turns out incomplete, so
// begin() keeps returning false for that size without allocating again each frame.
void PostProcessor::resize(glm::ivec2 size) {
    release();
    size_ = size;
    const bool es = GlProgram::contextIsEs();
    auto makeTexture = [&](GLuint& tex, glm::ivec2 s) {
        glGenTextures(1, &tex);
        glBindTexture(GL_TEXTURE_2D, tex);
        // Packed floats, 4 bytes a pixel (half floats took 8): the passes read colour only,
        // and the range above 1 that the bloom and the tone mapping need is kept.
        if (es)
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, s.x, s.y, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         nullptr);
        else
            glTexImage2D(GL_TEXTURE_2D, 0, GL_R11F_G11F_B10F, s.x, s.y, 0, GL_RGB, GL_FLOAT,
                         nullptr);
        filterLinearClamped();
    };
    makeTexture(sceneTex_, size);
    glGenRenderbuffers(1, &sceneDepth_);
    glBindRenderbuffer(GL_RENDERBUFFER, sceneDepth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
    glGenFramebuffers(1, &sceneFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, sceneTex_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, sceneDepth_);
    ok_ = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // A 1280x720 picture gives 160x90; a side under 8 pixels would divide to 0, so it is held at
    // 1. makeBloom() computes the same size for its viewport, and the two must agree.
    const glm::ivec2 half = glm::max(size / kBloomDivisor, glm::ivec2(1));
    glGenFramebuffers(2, halfFbo_);
    for (int i = 0; i < 2; ++i) {
        makeTexture(halfTex_[i], half);
        glBindFramebuffer(GL_FRAMEBUFFER, halfFbo_[i]);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, halfTex_[i], 0);
        ok_ = ok_ && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

bool PostProcessor::makeFinished() {
    if (finishedFbo_)
        return true;
    // Only a picture smaller than its viewport is composited here first, so at scale 1 (the
    // menus, the shipped setting) this full-size target is never made: llvmpipe keeps every
    // texture's pixels resident from the moment it is allocated.
    // The finished picture is clamped to 0..1 already: eight bits a channel keep it.
    glGenTextures(1, &finishedTex_);
    glBindTexture(GL_TEXTURE_2D, finishedTex_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size_.x, size_.y, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 nullptr);
    filterLinearClamped();
    glGenFramebuffers(1, &finishedFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, finishedFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, finishedTex_, 0);
    const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!ok) { // composite straight into the viewport instead, as an upscaling pass
        glDeleteFramebuffers(1, &finishedFbo_);
        glDeleteTextures(1, &finishedTex_);
        finishedFbo_ = finishedTex_ = 0;
    }
    return ok;
}

bool PostProcessor::begin(glm::ivec2 size) {
    if (size.x <= 0 || size.y <= 0)
        return false;
    if (size != size_)
        resize(size);
    if (!ok_)
        return false;
    glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo_);
    return true;
}

// Bounds the settings before they reach the shader: a negative intensity, exposure or saturation
// counts as 0, and a vignette above 1 is held at 1, since it would turn the factor in the corners
// negative. The bloom threshold is not part of the look, because makeBloom() uses it before the
// composite.
PostProcessor::Look PostProcessor::lookOf(const PostProcessEffect& effect) {
    Look look;
    look.antiAliasing = effect.antiAliasing;
    look.bloom = effect.bloom;
    look.bloomIntensity = std::max(0.0f, effect.bloomIntensity);
    look.toneMapping = effect.toneMapping;
    look.exposure = std::max(0.0f, effect.exposure);
    look.saturation = std::max(0.0f, effect.saturation);
    look.vignette = effect.vignette;
    look.vignetteIntensity = std::clamp(effect.vignetteIntensity, 0.0f, 1.0f);
    return look;
}

// Each pass has to overwrite its whole viewport whatever the scene drawing left enabled, so depth
// test, blending and culling go off. Unit 0 is made active because makeBloom() and copyUp() bind
// their source without choosing a unit.
void PostProcessor::prepare() {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glBindVertexArray(vao_);
    glActiveTexture(GL_TEXTURE0);
}

void PostProcessor::finish(const PostProcessEffect& effect, GLuint target, glm::ivec4 viewport) {
    prepare();
    if (effect.bloom) {
        makeBloom(effect.bloomThreshold);
        if (mark_)
            mark_("bloom");
    }
    // Below scale 1 the whole look runs on the small picture, and one filtered copy fills the
    // viewport: the composite's cost then shrinks with the scale.
    composedSmall_ = size_ != glm::ivec2(viewport.z, viewport.w) && makeFinished();
    // A 640x360 picture in a 1280x720 viewport is composited into a 640x360 target and copied up;
    // at equal sizes, or when that target cannot be made, the composite goes straight to the
    // caller's target.
    if (!composedSmall_) {
        composite(lookOf(effect), target, viewport);
        return;
    }
    composite(lookOf(effect), finishedFbo_, glm::ivec4(0, 0, size_));
    prepare();
    copyUp(target, viewport);
}

void PostProcessor::copyUp(GLuint target, glm::ivec4 viewport) {
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glViewport(viewport.x, viewport.y, viewport.z, viewport.w);
    copy_.use();
    copy_.set(CopyUniform::Image, 0);
    glBindTexture(GL_TEXTURE_2D, finishedTex_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
}

void PostProcessor::upscale(GLuint target, glm::ivec4 viewport) {
    prepare();
    composite(Look{}, target, viewport);
}

void PostProcessor::makeBloom(float threshold) {
    const glm::ivec2 half = glm::max(size_ / kBloomDivisor, glm::ivec2(1));
    glBindFramebuffer(GL_FRAMEBUFFER, halfFbo_[0]);
    glViewport(0, 0, half.x, half.y);
    bright_.use();
    bright_.set(BrightUniform::Scene, 0);
    bright_.set(BrightUniform::Threshold, threshold);
    bright_.set(BrightUniform::SceneTexel,
                glm::vec2(1.0f / static_cast<float>(size_.x), 1.0f / static_cast<float>(size_.y)));
    glBindTexture(GL_TEXTURE_2D, sceneTex_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    blur_.use();
    blur_.set(BlurUniform::Image, 0);
    // One wide blur across, then one down: every pass costs the software rasteriser a
    // flush and a wait of its own, more than the taps it saves.
    for (int axis = 0; axis < 2; ++axis) {
        // Axis 0 reads texture 0 and writes 1, axis 1 reads 1 and writes 0, so the result ends in
        // halfTex_[0], the one composite() binds.
        glBindFramebuffer(GL_FRAMEBUFFER, halfFbo_[1 - axis]);
        glBindTexture(GL_TEXTURE_2D, halfTex_[axis]);
        blur_.set(BlurUniform::Step, axis == 0
                                         ? glm::vec2(1.0f / static_cast<float>(half.x), 0.0f)
                                         : glm::vec2(0.0f, 1.0f / static_cast<float>(half.y)));
        glDrawArrays(GL_TRIANGLES, 0, 3);
    }
}

// Issues the same-size composite with an empty scissor, so the program, its textures and the
// target are used together but no pixel changes. Drivers often put off part of a program's setup
// until its first draw, and this lets that happen ahead of finish(). It does nothing when the
// sizes differ, as finish() would then composite with another program or into another target.
void PostProcessor::prepareComposite(GLuint target, glm::ivec4 viewport) {
    if (!ok_ || size_ != glm::ivec2(viewport.z, viewport.w))
        return;
    prepare();
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glViewport(viewport.x, viewport.y, viewport.z, viewport.w);
    glEnable(GL_SCISSOR_TEST);
    glScissor(viewport.x, viewport.y, 0, 0);
    composite_.use();
    composite_.set(CompositeUniform::Scene, 0);
    composite_.set(CompositeUniform::Bloom, 1);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, halfTex_[0]);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, sceneTex_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    // Left on, the empty scissor would swallow whatever is drawn next, clears included.
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
}

void PostProcessor::composite(const Look& look, GLuint target, glm::ivec4 viewport) {
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glViewport(viewport.x, viewport.y, viewport.z, viewport.w);
    // A picture smaller than the viewport takes the upscaling variant; at the viewport's own
    // size the exact one, which reads each texel unfiltered.
    GlProgram& program =
        size_ == glm::ivec2(viewport.z, viewport.w) ? composite_ : compositeScaled_;
    program.use();
    program.set(CompositeUniform::Scene, 0);
    program.set(CompositeUniform::Bloom, 1);
    program.set(CompositeUniform::Texel,
                glm::vec2(1.0f / static_cast<float>(size_.x), 1.0f / static_cast<float>(size_.y)));
    // gl_FragCoord counts from the window's corner, so the shader subtracts this: with a viewport
    // starting at x = 640, window pixel 640 reads texel 0.
    program.set(CompositeUniform::Origin, glm::ivec2(viewport.x, viewport.y));
    program.set(CompositeUniform::Last, size_ - 1);
    program.set(CompositeUniform::AA, look.antiAliasing ? 1.0f : 0.0f);
    program.set(CompositeUniform::Rounds, 4);
    program.set(CompositeUniform::BloomOn, look.bloom ? 1.0f : 0.0f);
    program.set(CompositeUniform::BloomIntensity, look.bloomIntensity);
    program.set(CompositeUniform::ToneMap, look.toneMapping ? 1.0f : 0.0f);
    program.set(CompositeUniform::Exposure, look.exposure);
    program.set(CompositeUniform::Saturation, look.saturation);
    program.set(CompositeUniform::Vignette, look.vignette ? 1.0f : 0.0f);
    program.set(CompositeUniform::VignetteIntensity, look.vignetteIntensity);
    // Unit 1 comes first so that unit 0 is the active one afterwards.
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, halfTex_[0]);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, sceneTex_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
}

} // namespace pb
