// GlTextureCache: GL textures of the procedural images, uploaded on first use with the mip chain
// TexturePrefetch made for them (repeating).
// An unknown texture name falls back to plain white and is reported once through `log`.
// Owned by SceneRenderer; needs a current GL context.
#pragma once

#include "backends/GlApi.h"
#include <functional>
#include <map>
#include <string>

namespace pb {

class GlTextureCache {
  public:
    struct Entry {
        GLuint id = 0;
        bool cutout = false;
    };

    explicit GlTextureCache(std::function<void(const std::string&)> log) : log_(std::move(log)) {}
    ~GlTextureCache();
    GlTextureCache(const GlTextureCache&) = delete;
    GlTextureCache& operator=(const GlTextureCache&) = delete;

    const Entry& get(const std::string& name);

  private:
    std::function<void(const std::string&)> log_;
    std::map<std::string, Entry> entries_;
};

} // namespace pb
