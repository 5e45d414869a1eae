// GlTextureCache: GL textures of the catalogue's procedural images, by texture id, uploaded on
// first use with the mip chain TexturePrefetch made for them (repeating).
// A material's texture name is resolved through AssetCatalogue; a name the catalogue does not
// hold falls back to plain white and is reported once through `log`.
// Owned by SceneRenderer; needs a current GL context.
#pragma once

#include "backends/GlApi.h"
#include "engine/assets/AssetIds.h"

#include <array>
#include <functional>
#include <set>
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

    // The texture a material names; white for a name the catalogue does not hold.
    const Entry& get(const std::string& name);
    const Entry& get(TextureId id);

  private:
    std::function<void(const std::string&)> log_;
    std::array<Entry, static_cast<std::size_t>(TextureId::Count)> entries_{};
    std::set<std::string> unknown_; // names already reported
};

} // namespace pb
