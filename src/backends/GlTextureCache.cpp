/*
 * Keeps one slot per texture id in a fixed array, where a GL name of 0 marks a texture not
 * uploaded yet. A lookup by name resolves to an id, and the lookup by id uploads on the first
 * request and returns the stored slot afterwards. The array never grows, so a returned reference
 * holds as long as the cache.
 */
#include "backends/GlTextureCache.h"

#include "backends/TexturePrefetch.h"
#include "engine/assets/AssetCatalogue.h"

namespace pb {

GlTextureCache::~GlTextureCache() {
    for (Entry& e : entries_)
        if (e.id)
            glDeleteTextures(1, &e.id);
}

const GlTextureCache::Entry& GlTextureCache::get(const std::string& name) {
    if (const auto id = AssetCatalogue::texture(name))
        return get(*id);
    if (unknown_.insert(name).second && log_)
        log_("renderer: unknown texture \"" + name + "\", drawing it plain");
    return get(TextureId::White);
}

const GlTextureCache::Entry& GlTextureCache::get(TextureId id) {
    Entry& e = entries_[static_cast<std::size_t>(id)];
    if (e.id)
        return e;
    const std::vector<TextureImage> levels = TexturePrefetch::take(id);
    e.cutout = levels.front().cutout;
    glGenTextures(1, &e.id);
    glBindTexture(GL_TEXTURE_2D, e.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (std::size_t level = 0; level < levels.size(); ++level) {
        const TextureImage& img = levels[level];
        glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(level), GL_RGBA8, img.width, img.height, 0,
                     GL_RGBA, GL_UNSIGNED_BYTE, img.rgba.data());
    }
    // Mipmapped filtering treats a texture as incomplete unless each level up to this limit
    // exists; a chain of 3 images sets 2.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, static_cast<GLint>(levels.size() - 1));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    return e;
}

} // namespace pb
