#include "backends/SceneRenderer.h"

#include "backends/SceneShaders.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Frustum.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

namespace pb {
namespace {

constexpr float kShadowRadius = 32.0f; // half-width of the shadowed area around the camera
constexpr float kShadowStep = 4.0f;    // the grid the shadowed square's centre moves on

// The uniforms of the shadow-map program, and their names in the same order.
enum class DepthUniform { LightViewProj, Tex, Cutout, UvScale, UvOffset, Model };
constexpr const char* kDepthUniformNames[] = {"uLightViewProj", "uTex",      "uCutout",
                                              "uUvScale",       "uUvOffset", "uModel"};
// The uniforms of the sky program, and their names in the same order.
enum class SkyUniform { InvViewProj, Horizon, Zenith, Ground, SunDir, SunColor, Night };
constexpr const char* kSkyUniformNames[] = {"uInvViewProj", "uHorizon",  "uZenith", "uGround",
                                            "uSunDir",      "uSunColor", "uNight"};
// The uniforms of both lit programs, and their names in the same order.
enum class LitUniform {
    ViewProj,
    LightViewProj,
    CamPos,
    SunDir,
    SunColor,
    SkyAmbient,
    GroundAmbient,
    FogColor,
    FogDensity,
    Tex,
    Shadow,
    ShadowTaps,
    LightCount,
    LightPos,
    LightDir,
    LightColor,
    Color,
    CandyOn,
    Candy,
    UvScale,
    UvOffset,
    Cutout,
    Emission,
    Unlit,
    Smooth,
    Metal,
    Model,
    NormalMat
};
constexpr const char* kLitUniformNames[] = {
    "uViewProj",      "uLightViewProj", "uCamPos",     "uSunDir",      "uSunColor",
    "uSkyAmbient",    "uGroundAmbient", "uFogColor",   "uFogDensity",  "uTex",
    "uShadow",        "uShadowTaps",    "uLightCount", "uLightPos[0]", "uLightDir[0]",
    "uLightColor[0]", "uColor",         "uCandyOn",    "uCandy",       "uUvScale",
    "uUvOffset",      "uCutout",        "uEmission",   "uUnlit",       "uSmooth",
    "uMetal",         "uModel",         "uNormalMat"};

// Material property names, built once rather than for every draw.
const std::string kColor = "_Color", kCandyColor = "_CandyColor", kMainTex = "_MainTex";

glm::vec3 safeNormalize(glm::vec3 v, glm::vec3 fallback) {
    const float len = glm::length(v);
    return len > 1e-6f ? v / len : fallback;
}

} // namespace

SceneRenderer::SceneRenderer(std::function<void(const std::string&)> log)
    : log_(log), unlit_("unlit", shaders::kLitVertex, shaders::kLitFragment, kLitUniformNames,
                        "#define UNLIT\n#define NO_SHADOW\n"),
      depth_("shadow", shaders::kDepthVertex, shaders::kDepthFragment, kDepthUniformNames),
      // Only cameras that clear to the sky draw it: the garage's does not.
      sky_(GlProgram::OnFirstUse{}, "sky", shaders::kSkyVertex, shaders::kSkyFragment,
           kSkyUniformNames),
      textures_(log) {
    // Each lit variant is built when first drawn with: a screen uses few of the eight (the
    // menu none without the shadow map, daylight none with lamps), and the driver keeps
    // about 0.5 MB for every linked program.
    for (int i = 0; i < static_cast<int>(lit_.size()); ++i) {
        const bool matte = i & 4, shadowed = i & 2, lamps = i & 1;
        std::string label = matte ? "lit, matte" : "lit";
        std::string defines = matte ? "#define MATTE\n" : "";
        if (!shadowed) {
            label += ", without shadows";
            defines += "#define NO_SHADOW\n";
        }
        if (!lamps) {
            label += ", without lamps";
            defines += "#define NO_LIGHTS\n";
        }
        lit_[static_cast<std::size_t>(i)] =
            std::make_unique<GlProgram>(GlProgram::OnFirstUse{}, label, shaders::kLitVertex,
                                        shaders::kLitFragment, kLitUniformNames, defines);
    }
    glGenVertexArrays(1, &emptyVao_);
    glGenTextures(1, &stillTex_);
    glGenTextures(1, &shadowTex_);
    glGenFramebuffers(1, &stillFbo_);
    glGenFramebuffers(1, &shadowFbo_);
    allocateShadowMaps();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void SceneRenderer::allocateShadowMaps() {
    const bool complete = allocateMap(stillTex_, stillFbo_);
    // The frame's map waits until a caster moves (a menu of still objects never needs it):
    // llvmpipe keeps a texture's texels resident from its allocation on. One of the old size
    // is let go here.
    if (frameMapSize_ != 0) {
        glDeleteTextures(1, &shadowTex_);
        glGenTextures(1, &shadowTex_);
        frameMapSize_ = 0;
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    if (!complete && log_)
        log_("renderer: shadow map unavailable, drawing without shadows");
    casterCache_.invalidate();
}

bool SceneRenderer::allocateMap(GLuint tex, GLuint fbo) {
    glBindTexture(GL_TEXTURE_2D, tex);
    // Sixteen bits hold the sun's depth to well under the shadow bias and take half the
    // memory of a 24-bit map (which drivers store in 32).
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, shadowSize_, shadowSize_, 0,
                 GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, tex, 0);
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

bool SceneRenderer::frameMapReady() {
    if (frameMapSize_ == shadowSize_)
        return true;
    if (frameMapSize_ < 0) // could not be made at this size: the moving casters go unshadowed
        return false;
    const bool complete = allocateMap(shadowTex_, shadowFbo_);
    glBindTexture(GL_TEXTURE_2D, 0);
    frameMapSize_ = complete ? shadowSize_ : -1;
    if (!complete && log_)
        log_("renderer: no shadow map for moving objects, drawing them without shadows");
    return complete;
}

SceneRenderer::~SceneRenderer() {
    glDeleteFramebuffers(1, &shadowFbo_);
    glDeleteTextures(1, &shadowTex_);
    glDeleteFramebuffers(1, &stillFbo_);
    glDeleteTextures(1, &stillTex_);
    glDeleteVertexArrays(1, &emptyVao_);
}

void SceneRenderer::setShadowSize(int size) {
    if (size == shadowSize_ || size <= 0)
        return;
    shadowSize_ = size;
    allocateShadowMaps();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    shadowValid_ = false;
}

void SceneRenderer::beginFrame(Engine& engine, const Camera* focus) {
    items_.clear();
    localLights_.clear();
    drawCalls_ = 0;
    sun_ = nullptr;
    // Creation order, as the draw sort and the choice of lights expect.
    for (const MeshRenderer* r : engine.registry<MeshRenderer>().active()) {
        if (!r->mesh || r->mesh->indices.empty())
            continue;
        const glm::mat4 m = r->transform().worldMatrix();
        const MeshRenderer::Bounds b = r->worldBounds(m);
        items_.push_back({r, m, b.centre, b.radius});
    }
    for (const Light* l : engine.registry<Light>().active()) {
        if (l->type == Light::Type::Directional) {
            if (!sun_ || (l->castShadows && !sun_->castShadows))
                sun_ = l;
        } else if (static_cast<int>(localLights_.size()) < kMaxLamps) {
            localLights_.push_back(l);
        }
    }
    particles_.update(engine, engine.time().deltaTime());
    meshes_.collect();
    renderShadowMap(focus);
}

SceneRenderer::Look SceneRenderer::lookFor(const Camera& camera) const {
    Look k;
    k.sunDir = sun_ ? safeNormalize(sun_->transform().forward(), {0, -1, 0})
                    : glm::normalize(glm::vec3(-0.35f, -0.8f, 0.45f));
    const glm::vec3 sunColor = sun_ ? sun_->color * sun_->intensity : glm::vec3(1.0f, 0.97f, 0.9f);
    if (camera.nightLook) {
        // Moonlit, not pitch dark: the lot and its markings read at about half the day's
        // brightness, while the sky stays dark and the lamps' pools still stand out.
        k.sunColor = sunColor * glm::vec3(0.55f, 0.6f, 0.75f);
        k.skyAmbient = {0.34f, 0.38f, 0.54f};
        k.groundAmbient = {0.14f, 0.14f, 0.18f};
        k.horizon = {0.13f, 0.16f, 0.29f};
        k.zenith = {0.01f, 0.02f, 0.07f};
        k.ground = {0.03f, 0.03f, 0.05f};
        k.fogDensity = 0.012f;
        // The lamps and headlights brighter too, so their pools still stand out on the lit lot.
        k.localLightGain = 1.5f;
    } else {
        k.sunColor = sunColor * 0.85f;
        k.skyAmbient = {0.50f, 0.56f, 0.68f};
        k.groundAmbient = {0.30f, 0.28f, 0.26f};
        k.horizon = {0.80f, 0.87f, 0.95f};
        k.zenith = {0.27f, 0.50f, 0.86f};
        k.ground = {0.62f, 0.66f, 0.70f};
        k.fogDensity = 0.006f;
    }
    return k;
}

void SceneRenderer::renderShadowMap(const Camera* focus) {
    shadowValid_ = false;
    if (!focus || !sun_ || !sun_->castShadows)
        return;
    const Transform& ct = focus->transform();
    const glm::vec3 dir = safeNormalize(sun_->transform().forward(), {0, -1, 0});
    // Centre the shadowed square a little ahead of the camera, on a coarse grid so the square
    // (and with it the kept map of still casters) only moves every few metres of driving, and
    // snapped to shadow texels so edges do not crawl as it moves.
    glm::vec3 centre = ct.position() + safeNormalize(ct.forward() * glm::vec3(1, 0, 1), {0, 0, 1}) *
                                           (kShadowRadius * 0.5f);
    centre =
        glm::vec3(std::round(centre.x / kShadowStep), 0.0f, std::round(centre.z / kShadowStep)) *
        kShadowStep;
    const glm::vec3 up = std::abs(dir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    glm::mat4 view = glm::lookAt(centre - dir * 80.0f, centre, up);
    const float texel = 2.0f * kShadowRadius / static_cast<float>(shadowSize_);
    glm::vec4 origin = view * glm::vec4(0, 0, 0, 1);
    const glm::vec2 snapped = glm::floor(glm::vec2(origin) / texel) * texel;
    view = glm::translate(glm::mat4(1.0f), glm::vec3(snapped - glm::vec2(origin), 0.0f)) * view;
    const glm::mat4 proj =
        glm::ortho(-kShadowRadius, kShadowRadius, -kShadowRadius, kShadowRadius, 1.0f, 200.0f);
    lightViewProj_ = proj * view;

    // Only what can throw a shadow into the shadowed square (the light's box reaches up to the
    // sun, so anything between it and the ground stays in).
    const Frustum lightBox(lightViewProj_);
    casters_.clear();
    casterItems_.clear();
    for (const Item& item : items_) {
        const MeshRenderer& r = *item.renderer;
        if (!r.castShadows || r.materials.empty() || r.materials.front().transparent)
            continue;
        if (!lightBox.touches(item.centre, item.radius))
            continue;
        casters_.push_back({r.gameObject().serial(), r.mesh.get(), item.model});
        casterItems_.push_back(&item);
    }
    const bool redraw = casterCache_.update(lightViewProj_, casters_);
    std::vector<const Item*> picked;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glViewport(0, 0, shadowSize_, shadowSize_);
    if (redraw) {
        for (std::size_t i = 0; i < casterItems_.size(); ++i)
            if (casterCache_.isStill(i))
                picked.push_back(casterItems_[i]);
        glBindFramebuffer(GL_FRAMEBUFFER, stillFbo_);
        glClear(GL_DEPTH_BUFFER_BIT);
        drawCasters(picked);
    }
    shadowRead_ = stillTex_;
    if (casterCache_.anyMoving() && frameMapReady()) {
        // The kept map copied into the frame's, and the moving casters drawn over it.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, stillFbo_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, shadowFbo_);
        glBlitFramebuffer(0, 0, shadowSize_, shadowSize_, 0, 0, shadowSize_, shadowSize_,
                          GL_DEPTH_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
        picked.clear();
        for (std::size_t i = 0; i < casterItems_.size(); ++i)
            if (!casterCache_.isStill(i))
                picked.push_back(casterItems_[i]);
        drawCasters(picked);
        shadowRead_ = shadowTex_;
    }
    shadowValid_ = true;
}

void SceneRenderer::drawCasters(const std::vector<const Item*>& casters) {
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 2.0f);
    depth_.use();
    depth_.set(DepthUniform::LightViewProj, lightViewProj_);
    depth_.set(DepthUniform::Tex, 0);
    glActiveTexture(GL_TEXTURE0);
    for (const Item* item : casters) {
        const MeshRenderer& r = *item->renderer;
        const Material& mat = r.materials.front();
        const auto& tex = textures_.get(mat.texture.empty() ? "white" : mat.texture);
        glBindTexture(GL_TEXTURE_2D, tex.id);
        depth_.set(DepthUniform::Cutout, tex.cutout ? 1.0f : 0.0f);
        depth_.set(DepthUniform::UvScale, mat.textureScale);
        depth_.set(DepthUniform::UvOffset, mat.textureOffset(kMainTex));
        depth_.set(DepthUniform::Model, item->model);
        const auto& mesh = meshes_.get(r.mesh);
        glBindVertexArray(mesh.vao);
        glDrawElements(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr);
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindVertexArray(0);
}

void SceneRenderer::drawSky(const Camera& camera, const glm::mat4& viewProj, const Look& look) {
    if (!camera.clearToSky)
        return;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    sky_.use();
    sky_.set(SkyUniform::InvViewProj, glm::inverse(viewProj));
    sky_.set(SkyUniform::Horizon, look.horizon);
    sky_.set(SkyUniform::Zenith, look.zenith);
    sky_.set(SkyUniform::Ground, look.ground);
    sky_.set(SkyUniform::SunDir, look.sunDir);
    sky_.set(SkyUniform::SunColor, camera.nightLook ? glm::vec3(0.6f, 0.65f, 0.8f) : look.sunColor);
    sky_.set(SkyUniform::Night, camera.nightLook ? 1.0f : 0.0f);
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    ++drawCalls_;
}

GlProgram& SceneRenderer::litVariant(bool matte, bool shadowed, bool lamps) {
    return *lit_[(matte ? 4u : 0u) | (shadowed ? 2u : 0u) | (lamps ? 1u : 0u)];
}

GlProgram& SceneRenderer::programFor(const Material& mat, bool plain, bool lamps) {
    // Two-tone paint needs the full variant, lit or not (it reads the view angle); a plainly
    // shaded view shows it in its first colour.
    const bool candy = mat.hasColor(kCandyColor);
    if (mat.unlit && (!candy || plain))
        return unlit_;
    if (plain)
        return litVariant(true, false, lamps);
    const bool matte = mat.smoothness <= 0.0f && !candy;
    return litVariant(matte, shadowValid_, lamps);
}

void SceneRenderer::setFrameUniforms(GlProgram& lit, const Camera& camera,
                                     const glm::mat4& viewProj, const Look& look) {
    lit.use();
    lit.set(LitUniform::ViewProj, viewProj);
    lit.set(LitUniform::LightViewProj, lightViewProj_);
    lit.set(LitUniform::CamPos, camera.transform().position());
    lit.set(LitUniform::SunDir, look.sunDir);
    lit.set(LitUniform::SunColor, look.sunColor);
    lit.set(LitUniform::SkyAmbient, look.skyAmbient);
    lit.set(LitUniform::GroundAmbient, look.groundAmbient);
    lit.set(LitUniform::FogColor, camera.clearToSky ? look.horizon : glm::vec3(camera.clearColor));
    lit.set(LitUniform::FogDensity, camera.orthographic ? 0.0f : look.fogDensity);
    lit.set(LitUniform::Tex, 0);
    lit.set(LitUniform::Shadow, 1);
    lit.set(LitUniform::ShadowTaps, 2);
}

SceneRenderer::Lamps SceneRenderer::packLamps(const Look& look) const {
    Lamps lamps;
    for (const Light* l : localLights_) {
        const int n = lamps.count++;
        const float range = std::max(l->range, 0.01f);
        lamps.pos[n] = glm::vec4(l->transform().position(), range);
        const float half = glm::radians(std::clamp(l->spotAngle, 1.0f, 179.0f) * 0.5f);
        const bool spot = l->type == Light::Type::Spot;
        lamps.dir[n] = glm::vec4(safeNormalize(l->transform().forward(), {0, 0, 1}),
                                 spot ? std::cos(half) : -2.0f);
        lamps.col[n] = glm::vec4(l->color * l->intensity * look.localLightGain,
                                 spot ? std::cos(half * 0.7f) : 1.0f);
    }
    return lamps;
}

std::uint32_t SceneRenderer::Lamps::reaching(const Item& item) const {
    std::uint32_t mask = 0;
    for (int i = 0; i < count; ++i)
        if (glm::distance(glm::vec3(pos[i]), item.centre) < pos[i].w + item.radius)
            mask |= 1u << i;
    return mask;
}

void SceneRenderer::Lamps::send(std::uint32_t mask, GlProgram& lit, int slot) {
    if (mask == sent[slot])
        return;
    sent[slot] = mask;
    glm::vec4 p[kMaxLamps], d[kMaxLamps], c[kMaxLamps];
    int k = 0;
    for (int i = 0; i < count; ++i)
        if (mask & (1u << i)) {
            p[k] = pos[i];
            d[k] = dir[i];
            c[k] = col[i];
            ++k;
        }
    glUniform1i(lit.location(LitUniform::LightCount), k);
    if (k > 0) {
        glUniform4fv(lit.location(LitUniform::LightPos), k, glm::value_ptr(p[0]));
        glUniform4fv(lit.location(LitUniform::LightDir), k, glm::value_ptr(d[0]));
        glUniform4fv(lit.location(LitUniform::LightColor), k, glm::value_ptr(c[0]));
    }
}

void SceneRenderer::drawItems(const std::vector<const Item*>& items, const Camera& camera,
                              const glm::mat4& viewProj, const Look& look) {
    // A variant gets the frame's uniforms when a draw first needs it, so one this frame never
    // draws with is not built for it; a draw then only switches program when its material
    // needs another one.
    const bool plain = camera.plainShading;
    const bool shadowed = shadowValid_ && !plain;
    GlProgram* const variants[] = {
        &litVariant(false, shadowed, true), &litVariant(false, shadowed, false),
        &litVariant(true, shadowed, true), &litVariant(true, shadowed, false), &unlit_};
    bool given[std::size(variants)] = {};
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowRead_);

    // Every local light once; each draw then gets only the lights that reach its mesh.
    Lamps lamps = packLamps(look);

    static const Material fallback;
    glActiveTexture(GL_TEXTURE0);
    GlProgram* current = nullptr;
    for (const Item* item : items) {
        const MeshRenderer& r = *item->renderer;
        const Material& mat = r.materials.empty() ? fallback : r.materials.front();
        const std::uint32_t lights = lamps.reaching(*item);
        GlProgram& lit = programFor(mat, plain, lights != 0);
        if (&lit != current) {
            const auto at = std::find(std::begin(variants), std::end(variants), &lit);
            if (at != std::end(variants) && !given[at - std::begin(variants)]) {
                given[at - std::begin(variants)] = true;
                setFrameUniforms(lit, camera, viewProj, look); // binds it too
            } else {
                lit.use();
            }
            current = &lit;
        }
        if (&lit == variants[0] || &lit == variants[2])
            lamps.send(lights, lit, &lit == variants[0] ? 0 : 1);
        const auto& tex = textures_.get(mat.texture.empty() ? "white" : mat.texture);
        glBindTexture(GL_TEXTURE_2D, tex.id);
        lit.set(LitUniform::Color, mat.color(kColor));
        lit.set(LitUniform::CandyOn, mat.hasColor(kCandyColor) ? 1.0f : 0.0f);
        lit.set(LitUniform::Candy, mat.color(kCandyColor));
        lit.set(LitUniform::UvScale, mat.textureScale);
        lit.set(LitUniform::UvOffset, mat.textureOffset(kMainTex));
        lit.set(LitUniform::Cutout, tex.cutout ? 1.0f : 0.0f);
        lit.set(LitUniform::Emission, glm::vec3(mat.emission));
        lit.set(LitUniform::Unlit, mat.unlit ? 1.0f : 0.0f);
        lit.set(LitUniform::Smooth, std::clamp(mat.smoothness, 0.0f, 1.0f));
        lit.set(LitUniform::Metal, std::clamp(mat.metallic, 0.0f, 1.0f));
        lit.set(LitUniform::Model, item->model);
        lit.set(LitUniform::NormalMat, glm::transpose(glm::inverse(item->model)));
        const auto& mesh = meshes_.get(r.mesh);
        glBindVertexArray(mesh.vao);
        glDrawElements(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr);
        ++drawCalls_;
    }
    glBindVertexArray(0);
}

void SceneRenderer::draw(const Camera& camera, glm::ivec4 viewport) {
    if (viewport.z <= 0 || viewport.w <= 0)
        return;
    const float aspect = static_cast<float>(viewport.z) / static_cast<float>(viewport.w);
    const glm::mat4 view = camera.viewMatrix();
    const glm::mat4 viewProj = camera.projectionMatrix(aspect) * view;
    const Look look = lookFor(camera);

    glViewport(viewport.x, viewport.y, viewport.z, viewport.w);
    glEnable(GL_SCISSOR_TEST);
    glScissor(viewport.x, viewport.y, viewport.z, viewport.w);
    glDepthMask(GL_TRUE);
    if (camera.clearDepthOnly) {
        glClear(GL_DEPTH_BUFFER_BIT);
    } else {
        const glm::vec4 c = camera.clearToSky ? glm::vec4(look.horizon, 1.0f) : camera.clearColor;
        glClearColor(c.r, c.g, c.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    glDisable(GL_SCISSOR_TEST);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW); // front faces wind clockwise on screen, as MeshFactory builds them
    glDisable(GL_BLEND);

    // Only what the camera can see, the opaque nearest first so hidden pixels are not shaded.
    const Frustum frustum(viewProj);
    std::vector<const Item*> opaque, transparent;
    for (const Item& item : items_) {
        if (!frustum.touches(item.centre, item.radius))
            continue;
        const bool clear = !item.renderer->materials.empty() &&
                           (item.renderer->materials.front().transparent ||
                            item.renderer->materials.front().color(kColor).a < 0.999f);
        (clear ? transparent : opaque).push_back(&item);
    }
    const glm::vec3 eye = camera.transform().position();
    // Whatever surrounds the eye (the ground, a room's walls) is behind everything else in
    // it, so it goes after the rest: the depth test then rejects its hidden pixels.
    std::sort(opaque.begin(), opaque.end(), [&](const Item* a, const Item* b) {
        const float da = glm::distance(a->centre, eye) - a->radius;
        const float db = glm::distance(b->centre, eye) - b->radius;
        if ((da < 0.0f) != (db < 0.0f))
            return db < 0.0f;
        return da < db;
    });
    drawItems(opaque, camera, viewProj, look);
    // The sky after the opaque meshes, at the far plane: only the pixels they left are shaded.
    if (!camera.clearDepthOnly)
        drawSky(camera, viewProj, look);
    if (!transparent.empty()) {
        std::sort(transparent.begin(), transparent.end(), [&](const Item* a, const Item* b) {
            return glm::distance(a->centre, eye) > glm::distance(b->centre, eye);
        });
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        drawItems(transparent, camera, viewProj, look);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    const glm::mat4 inv = glm::inverse(view);
    particles_.draw(viewProj, glm::vec3(inv[0]), glm::vec3(inv[1]));
    glDisable(GL_CULL_FACE);
}

} // namespace pb
