// GlRenderer: turns one engine frame into pixels: every enabled camera in ascending depth into
// its viewport (through the post-processing pass when its PostProcessEffect applies; a camera
// that redraws at a lower rate through its cached picture), then the UI on top. Below a render
// scale of 1 the 3D cameras draw into a smaller picture that the post-processing (or, without
// it, a plain smoothed copy) upscales into the viewport; the UI stays at the window's size. Also
// draws the loading card and reads the finished back buffer for screenshots. Created by
// DesktopRunner and the render tests after the GL context exists.
#pragma once

#include "backends/CameraCache.h"
#include "backends/PostProcessor.h"
#include "backends/SceneRenderer.h"
#include "backends/UiRenderer.h"

#include <cstdint>
#include <functional>
#include <glm/vec2.hpp>
#include <memory>
#include <string>
#include <vector>

namespace pb {

class Camera;
class Engine;

class GlRenderer {
  public:
    // Throws std::runtime_error when a shader does not build on this driver. Texts are drawn
    // with `font` (baked at UiRenderer::kBakeSize); without one they are left out.
    explicit GlRenderer(std::function<void(const std::string&)> log,
                        std::shared_ptr<const FontAtlas> font = nullptr);

    // Draws the frame into the window's back buffer of `pixels` size.
    void render(Engine& engine, glm::ivec2 pixels);
    // Draws the loading card over a dark background; `phase` turns the spinner.
    void renderLoading(glm::ivec2 pixels, float phase);
    // The back buffer as RGBA rows from the top; call before the buffers are swapped.
    static std::vector<std::uint8_t> readPixels(glm::ivec2 pixels);
    // Cameras that are switched on, in the order they draw.
    static std::vector<Camera*> activeCameras(Engine& engine);

    int camerasDrawnLastFrame() const { return camerasDrawn_; }
    const UiRenderer& ui() const { return ui_; }
    const PostProcessor& post() const { return post_; }
    const SceneRenderer& scene() const { return scene_; }

    // The share of the viewport's width and height the 3D scene is drawn at, from
    // kMinRenderScale to 1; the shadow map follows it.
    static constexpr float kMinRenderScale = 0.5f;
    void setRenderScale(float scale);
    float renderScale() const { return scale_; }
    // The size of the picture a viewport of `size` is drawn at, at `scale`.
    static glm::ivec2 scaledSize(glm::ivec2 size, float scale);

    // Called with a pass's name as each pass of a frame has been issued ("shadow", "scene",
    // "bloom", "composite", "minimap", "ui"): the render benchmark waits for the driver there
    // to time each pass. Unset, a frame makes no such calls.
    using PassMark = std::function<void(const char* pass)>;
    void setPassMark(PassMark mark);

  private:
    // Once, after the first post-processed scene is issued: see the definition.
    void prepareFirstDraws(glm::ivec2 pixels, glm::ivec4 viewport);

    SceneRenderer scene_;
    PostProcessor post_;
    UiRenderer ui_;
    CameraCache cache_; // pictures of the cameras that redraw at a lower rate
    std::uint64_t frame_ = 0;
    int camerasDrawn_ = 0;
    bool firstDrawsPrepared_ = false;
    float scale_ = 1.0f;
    PassMark mark_;
};

} // namespace pb
