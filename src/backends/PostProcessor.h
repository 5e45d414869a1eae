// PostProcessor: the full-screen finish of a camera that carries an applying PostProcessEffect.
// The camera draws into an offscreen target (begin), then finish() composites it into the
// window's viewport with bloom, tone mapping, saturation, vignette and edge anti-aliasing as the
// effect's settings ask. A target smaller than the viewport (the render scale) is composited at
// its own size and then copied, filtered, into the viewport, so the composite's cost shrinks
// with the scale; upscale() smooths the edges while upscaling, for a camera without the effect.
// Owned by GlRenderer; needs a current GL context.
#pragma once

#include "backends/GlProgram.h"

#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace pb {

class PostProcessEffect;

class PostProcessor {
  public:
    PostProcessor();
    ~PostProcessor();
    PostProcessor(const PostProcessor&) = delete;
    PostProcessor& operator=(const PostProcessor&) = delete;

    // Binds an offscreen target of `size` pixels; the camera then draws at (0, 0, size).
    // Returns false (binding nothing) when the target cannot be made.
    bool begin(glm::ivec2 size);
    // Composites into `viewport` of framebuffer `target` (0 for the window).
    void finish(const PostProcessEffect& effect, GLuint target, glm::ivec4 viewport);
    // Copies the picture into `viewport` of `target` with edge smoothing and nothing else.
    void upscale(GLuint target, glm::ivec4 viewport);
    // Whether the last finish() composited at the picture's size and then upscaled.
    bool composedSmallLastFinish() const { return composedSmall_; }
    // Whether the target a smaller picture is composited into has been made (only below
    // scale 1: at the window's size the composite goes straight into the viewport).
    bool finishedTargetMade() const { return finishedFbo_ != 0; }
    // Called with "bloom" once the bloom's passes are issued (GlRenderer::setPassMark).
    void setPassMark(std::function<void(const char*)> mark) { mark_ = std::move(mark); }

    // Draws nothing with the composite program into `viewport` of `target` (a scissor of
    // no pixels), under the state and textures the composite uses at the picture's own size,
    // so a driver that prepares a program's draw-time code at its first draw does it now.
    // Leaves the target bound and the scissor test off.
    void prepareComposite(GLuint target, glm::ivec4 viewport);

  private:
    // What the composite pass does; the defaults are a plain, smoothed copy.
    struct Look {
        bool antiAliasing = true;
        bool bloom = false;
        float bloomIntensity = 0.0f;
        bool toneMapping = false;
        float exposure = 1.0f;
        float saturation = 1.0f;
        bool vignette = false;
        float vignetteIntensity = 0.0f;
    };
    static Look lookOf(const PostProcessEffect& effect);
    void prepare(); // the full-screen passes' GL state
    void makeBloom(float threshold);
    void composite(const Look& look, GLuint target, glm::ivec4 viewport);
    // Copies the finished small picture into `viewport` of `target`, filtered.
    void copyUp(GLuint target, glm::ivec4 viewport);
    void resize(glm::ivec2 size);
    // The target a picture smaller than its viewport is composited into, made on first need;
    // false when it cannot be made.
    bool makeFinished();
    void release();

    GlProgram bright_;
    GlProgram blur_;
    GlProgram composite_;
    GlProgram compositeScaled_; // for a picture smaller than its viewport, without the effect
    GlProgram copy_;            // the filtered upscale of the finished small picture
    GLuint vao_ = 0;
    GLuint sceneFbo_ = 0, sceneTex_ = 0, sceneDepth_ = 0;
    GLuint halfFbo_[2] = {0, 0}, halfTex_[2] = {0, 0}; // the bloom's reduced-size targets
    GLuint finishedFbo_ = 0, finishedTex_ = 0;         // the composite at the picture's size
    bool composedSmall_ = false;
    glm::ivec2 size_{0};
    bool ok_ = false;
    std::function<void(const char*)> mark_;
};

} // namespace pb
