// SceneRenderer: draws the 3D part of the engine's render model as one camera sees it: the sky
// gradient (or the camera's clear colour), a shadow-mapped directional light with hemisphere
// ambient, up to eight point and spot lights (headlights), per-renderer materials with their
// procedural textures, cut-out and transparent surfaces, distance fog, and the particles. The
// day or night look follows Camera::nightLook. Owned by GlRenderer; needs a current GL context.
#pragma once

#include "backends/GlMeshCache.h"
#include "backends/GlProgram.h"
#include "backends/GlTextureCache.h"
#include "backends/ParticleRenderer.h"
#include "backends/ShadowCasterCache.h"

#include <array>
#include <cstdint>
#include <functional>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <string>
#include <vector>

namespace pb {

class Camera;
class Engine;
class Light;
class Material;
class MeshRenderer;

class SceneRenderer {
  public:
    explicit SceneRenderer(std::function<void(const std::string&)> log);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Gathers this frame's renderers and lights, advances the particles and renders the shadow
    // map around `focus` (the main camera), once per frame before any camera draws.
    void beginFrame(Engine& engine, const Camera* focus);
    // Draws the scene for `camera` into `viewport` (x, y from the bottom-left, in pixels) of the
    // bound framebuffer.
    void draw(const Camera& camera, glm::ivec4 viewport);

    int drawCallsLastFrame() const { return drawCalls_; }
    // The shadow map's width and height in texels (1024 unless set).
    void setShadowSize(int size);
    int shadowSize() const { return shadowSize_; }
    // Whether the frame's shadow map (the kept one with the moving casters over it) has been
    // made: only once a caster moves.
    bool frameShadowMapMade() const { return frameMapSize_ > 0; }

  private:
    struct Item {
        const MeshRenderer* renderer;
        glm::mat4 model;
        glm::vec3 centre;
        float radius; // of a sphere around the mesh, in world units
    };
    struct Look {
        glm::vec3 sunDir, sunColor, skyAmbient, groundAmbient, horizon, zenith, ground;
        float fogDensity;
        float localLightGain = 1.0f; // lamps and headlights
    };

    // The frame's lamps and headlights (at most kMaxLamps) as the lit programs take them.
    static constexpr int kMaxLamps = 8;
    struct Lamps {
        glm::vec4 pos[kMaxLamps], dir[kMaxLamps], col[kMaxLamps];
        int count = 0;
        // The lamps each variant with the lamps' loop holds now (full, matte), so an unchanged
        // set is not sent again.
        std::uint32_t sent[2] = {~0u, ~0u};
        // The lamps whose reach touches the item's mesh, one bit each.
        std::uint32_t reaching(const Item& item) const;
        // Gives `lit` (the variant in `slot`) the lamps of `mask`.
        void send(std::uint32_t mask, GlProgram& lit, int slot);
    };

    Look lookFor(const Camera& camera) const;
    Lamps packLamps(const Look& look) const;
    void renderShadowMap(const Camera* focus);
    void drawCasters(const std::vector<const Item*>& casters);
    void allocateShadowMaps();
    // Gives `tex` a depth map of the current size and attaches it to `fbo`; false when the
    // framebuffer is not complete.
    bool allocateMap(GLuint tex, GLuint fbo);
    // Makes the frame's map on first need; false when it cannot be made.
    bool frameMapReady();
    void drawSky(const Camera& camera, const glm::mat4& viewProj, const Look& look);
    void drawItems(const std::vector<const Item*>& items, const Camera& camera,
                   const glm::mat4& viewProj, const Look& look);
    // The variant that draws `mat` this frame; `plain` for a camera that shades plainly,
    // `lamps` when a lamp or headlight reaches the mesh.
    GlProgram& programFor(const Material& mat, bool plain, bool lamps);
    // One of the lit variants by what it leaves out.
    GlProgram& litVariant(bool matte, bool shadowed, bool lamps);
    void setFrameUniforms(GlProgram& lit, const Camera& camera, const glm::mat4& viewProj,
                          const Look& look);

    std::function<void(const std::string&)> log_;
    // The lit variants: full (specular, two-tone paint) and matte, each with and without the
    // shadow map's tap (frames without one: the low-quality setting) and with and without the
    // lamps' loop (meshes no lamp reaches: every mesh by day), indexed by litVariant; and the
    // unlit one.
    std::array<std::unique_ptr<GlProgram>, 8> lit_;
    GlProgram unlit_;
    GlProgram depth_;
    GlProgram sky_;
    GlMeshCache meshes_;
    GlTextureCache textures_;
    ParticleRenderer particles_;
    GLuint emptyVao_ = 0;
    // The still casters' kept map, and the frame's map: a copy of it with the moving casters
    // drawn over. With nothing moving the lit pass reads the kept map itself.
    GLuint stillFbo_ = 0, stillTex_ = 0;
    GLuint shadowFbo_ = 0, shadowTex_ = 0;
    GLuint shadowRead_ = 0; // the map the lit pass reads this frame
    ShadowCasterCache casterCache_;
    std::vector<ShadowCasterCache::Caster> casters_;
    std::vector<const Item*> casterItems_;
    int shadowSize_ = 1024;
    int frameMapSize_ = 0; // the frame map's side as made, 0 before, -1 when it failed
    bool shadowValid_ = false;
    glm::mat4 lightViewProj_{1.0f};

    std::vector<Item> items_;
    const Light* sun_ = nullptr;
    std::vector<const Light*> localLights_;
    int drawCalls_ = 0;
};

} // namespace pb
