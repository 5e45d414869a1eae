// PostProcessor: the full-screen finish of a camera that carries an applying PostProcessEffect.
// The camera draws into an offscreen target (begin), then finish() composites it into the
// window's viewport with bloom, tone mapping, saturation, vignette and edge anti-aliasing as the
// effect's settings ask. Owned by GlRenderer; needs a current GL context.
#pragma once

#include "backends/GlProgram.h"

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

  private:
    void resize(glm::ivec2 size);
    void release();

    GlProgram bright_;
    GlProgram blur_;
    GlProgram composite_;
    GLuint vao_ = 0;
    GLuint sceneFbo_ = 0, sceneTex_ = 0, sceneDepth_ = 0;
    GLuint halfFbo_[2] = {0, 0}, halfTex_[2] = {0, 0}; // the bloom's reduced-size targets
    glm::ivec2 size_{0};
    bool ok_ = false;
};

} // namespace pb
