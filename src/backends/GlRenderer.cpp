#include "backends/GlRenderer.h"

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/PostProcessEffect.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <glm/common.hpp>

namespace pb {

GlRenderer::GlRenderer(std::function<void(const std::string&)> log,
                       std::shared_ptr<const FontAtlas> font)
    : scene_(log), post_(), ui_(log, std::move(font)) {}

std::vector<Camera*> GlRenderer::activeCameras(Engine& engine) {
    // Creation order before the sort, so cameras of equal depth keep it.
    std::vector<Camera*> cameras = engine.registry<Camera>().active();
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return cameras;
}

void GlRenderer::setRenderScale(float scale) {
    scale_ = std::clamp(scale, kMinRenderScale, 1.0f);
    // Below 0.7 the shadow map halves its side too (a quarter of its texels to draw): on the
    // smaller picture a shadow texel still covers about as many pixels as at full size.
    scene_.setShadowSize(scale_ < 0.7f ? 512 : 1024);
}

glm::ivec2 GlRenderer::scaledSize(glm::ivec2 size, float scale) {
    if (scale >= 1.0f)
        return size;
    const glm::vec2 s = glm::vec2(size) * std::max(scale, kMinRenderScale);
    return glm::max(glm::ivec2(glm::round(s)), glm::ivec2(1));
}

void GlRenderer::setPassMark(PassMark mark) {
    mark_ = std::move(mark);
    post_.setPassMark(mark_);
}

void GlRenderer::render(Engine& engine, glm::ivec2 pixels) {
    pixels = glm::max(pixels, glm::ivec2(1));
    engine.ui().setScreenSize(glm::vec2(pixels));
    const auto cameras = activeCameras(engine);
    const Camera* focus = nullptr;
    for (const Camera* c : cameras)
        if (!focus || (focus->orthographic && !c->orthographic))
            focus = c;
    scene_.beginFrame(engine, focus);
    if (mark_)
        mark_("shadow");

    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, pixels.x, pixels.y);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(0.08f, 0.09f, 0.11f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    camerasDrawn_ = 0;
    for (Camera* camera : cameras) {
        const glm::vec4 vp = glm::clamp(camera->viewport, glm::vec4(0.0f), glm::vec4(1.0f));
        const int x0 = static_cast<int>(std::lround(vp.x * static_cast<float>(pixels.x)));
        const int x1 = static_cast<int>(
            std::lround(std::min(vp.x + vp.z, 1.0f) * static_cast<float>(pixels.x)));
        const int top = static_cast<int>(std::lround(vp.y * static_cast<float>(pixels.y)));
        const int bottom = static_cast<int>(
            std::lround(std::min(vp.y + vp.w, 1.0f) * static_cast<float>(pixels.y)));
        const glm::ivec4 viewport{x0, pixels.y - bottom, x1 - x0, bottom - top};
        if (viewport.z <= 0 || viewport.w <= 0)
            continue;
        const auto* effect = camera->gameObject().getComponent<PostProcessEffect>();
        const bool post = effect && effect->applies() && !camera->clearDepthOnly;
        // A camera that draws over the one before (clearing depth only) cannot be upscaled
        // without losing what is under it, so it draws at the window's size.
        const glm::ivec2 picture = camera->clearDepthOnly
                                       ? glm::ivec2(viewport.z, viewport.w)
                                       : scaledSize({viewport.z, viewport.w}, scale_);
        const bool scaled = picture != glm::ivec2(viewport.z, viewport.w);
        if (!post && camera->redrawEvery > 1 && !camera->clearDepthOnly) {
            cache_.show(*camera, viewport, frame_,
                        [&](glm::ivec4 target) { scene_.draw(*camera, target); });
        } else if (post && post_.begin(picture)) {
            scene_.draw(*camera, {0, 0, picture.x, picture.y});
            if (mark_)
                mark_("scene");
            prepareFirstDraws(pixels, viewport);
            post_.finish(*effect, 0, viewport);
        } else if (!post && scaled && post_.begin(picture)) {
            scene_.draw(*camera, {0, 0, picture.x, picture.y});
            post_.upscale(0, viewport);
        } else {
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            scene_.draw(*camera, viewport);
        }
        ++camerasDrawn_;
        if (mark_)
            mark_(post ? "composite" : camera->redrawEvery > 1 ? "minimap" : "camera");
    }
    cache_.prune(frame_);
    ++frame_;
    ui_.draw(engine, pixels);
    if (mark_)
        mark_("ui");
}

void GlRenderer::prepareFirstDraws(glm::ivec2 pixels, glm::ivec4 viewport) {
#ifndef __EMSCRIPTEN__
    // The first frame's UI programs and the composite get their draw-time code while
    // llvmpipe's threads rasterise the scene just finished: the post-processing's first read
    // of that picture waits for them, and those first draws would otherwise compile after it,
    // on the main thread, while the threads stand idle. The browser links each program at its
    // first use and gains nothing from drawing early.
    if (firstDrawsPrepared_)
        return;
    firstDrawsPrepared_ = true;
    ui_.prepareDraws(pixels);
    post_.prepareComposite(0, viewport);
#else
    (void)pixels;
    (void)viewport;
#endif
}

void GlRenderer::renderLoading(glm::ivec2 pixels, float phase) {
    pixels = glm::max(pixels, glm::ivec2(1));
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, pixels.x, pixels.y);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0.05f, 0.06f, 0.09f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    ui_.drawLoading(pixels, phase);
}

std::vector<std::uint8_t> GlRenderer::readPixels(glm::ivec2 pixels) {
    const std::size_t row = static_cast<std::size_t>(pixels.x) * 4;
    std::vector<std::uint8_t> data(row * static_cast<std::size_t>(pixels.y));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, pixels.x, pixels.y, GL_RGBA, GL_UNSIGNED_BYTE, data.data());
    // GL rows run bottom to top; images run top to bottom.
    std::vector<std::uint8_t> tmp(row);
    for (int y = 0; y < pixels.y / 2; ++y) {
        std::uint8_t* a = data.data() + row * static_cast<std::size_t>(y);
        std::uint8_t* b = data.data() + row * static_cast<std::size_t>(pixels.y - 1 - y);
        std::memcpy(tmp.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, tmp.data(), row);
    }
    return data;
}

} // namespace pb
