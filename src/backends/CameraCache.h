// CameraCache: keeps the last picture of each camera that redraws at a lower rate
// (Camera::redrawEvery > 1) in an offscreen target, so the frames in between only copy it into
// the camera's viewport. Owned by GlRenderer; needs a current GL context.
#pragma once

#include "backends/GlApi.h"
#include <glm/vec4.hpp>

#include <cstdint>
#include <functional>
#include <map>

namespace pb {

class Camera;

class CameraCache {
  public:
    CameraCache() = default;
    ~CameraCache();
    CameraCache(const CameraCache&) = delete;
    CameraCache& operator=(const CameraCache&) = delete;

    // Shows `camera` in `viewport` of the window: draws it with `draw` (into (0, 0, size) of the
    // bound target) when its turn has come or its picture is missing, else copies the last one.
    void show(const Camera& camera, glm::ivec4 viewport, std::uint64_t frame,
              const std::function<void(glm::ivec4)>& draw);
    // Forgets the pictures of cameras not shown since the frame before `frame`.
    void prune(std::uint64_t frame);

  private:
    struct Entry {
        GLuint fbo = 0, color = 0, depth = 0;
        int width = 0, height = 0;
        std::uint64_t drawnAt = 0;
        std::uint64_t shownAt = 0;
        bool valid = false;
    };
    void release(Entry& e);
    bool resize(Entry& e, int width, int height);

    std::map<std::uint64_t, Entry> entries_; // by the camera object's serial
};

} // namespace pb
