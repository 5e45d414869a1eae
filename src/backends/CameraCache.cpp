/*
 * Renders a camera into an offscreen colour texture with a depth buffer, then blits the colour
 * into the window. show() looks up the entry by serial, has resize() rebuild the target when the
 * viewport's size differs, and runs the draw callback before the blit if the picture is invalid or
 * old enough. The destructor, resize(), show() and prune() give up GL objects through release().
 */
#include "backends/CameraCache.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

namespace pb {

CameraCache::~CameraCache() {
    for (auto& [serial, e] : entries_)
        release(e);
}

// GL ignores the name 0 when deleting, so an entry that holds no objects may be passed too.
void CameraCache::release(Entry& e) {
    glDeleteFramebuffers(1, &e.fbo);
    glDeleteTextures(1, &e.color);
    glDeleteRenderbuffers(1, &e.depth);
    e = Entry{};
}

// On false the objects made so far stay in `e`, for the caller to release.
bool CameraCache::resize(Entry& e, int width, int height) {
    release(e);
    glGenTextures(1, &e.color);
    glBindTexture(GL_TEXTURE_2D, e.color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The texture has only level 0, while GL's default minifying filter expects mipmaps.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glGenRenderbuffers(1, &e.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, e.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glGenFramebuffers(1, &e.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, e.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, e.color, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, e.depth);
    const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    e.width = width;
    e.height = height;
    return ok;
}

void CameraCache::show(const Camera& camera, glm::ivec4 viewport, std::uint64_t frame,
                       const std::function<void(glm::ivec4)>& draw) {
    Entry& e = entries_[camera.gameObject().serial()];
    e.shownAt = frame;
    if (e.width != viewport.z || e.height != viewport.w) {
        e.valid = false;
        if (!resize(e, viewport.z, viewport.w)) {
            // No offscreen target on this driver: draw straight into the window every frame.
            release(e);
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            draw(viewport);
            return;
        }
    }
    // Zero or a negative value counts as 1; cast unclamped, a negative one would become a huge
    // interval.
    const std::uint64_t every = static_cast<std::uint64_t>(std::max(camera.redrawEvery, 1));
    // With `every` 3 and a valid picture drawn at frame 10, a difference of 3 is first reached at
    // 13.
    if (!e.valid || frame - e.drawnAt >= every) {
        glBindFramebuffer(GL_FRAMEBUFFER, e.fbo);
        draw({0, 0, viewport.z, viewport.w});
        e.drawnAt = frame;
        e.valid = true;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, e.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, e.width, e.height, viewport.x, viewport.y, viewport.x + viewport.z,
                      viewport.y + viewport.w, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void CameraCache::prune(std::uint64_t frame) {
    for (auto it = entries_.begin(); it != entries_.end();)
        if (it->second.shownAt + 1 < frame) {
            // Entry has no destructor, so erasing it alone would leak its GL objects.
            release(it->second);
            it = entries_.erase(it);
        } else {
            ++it;
        }
}

} // namespace pb
