/*
 * Looks up named colours and offsets without adding entries; a missing colour reads as opaque
 * white, a missing offset as zero.
 */
#include "engine/render/Material.h"

namespace pb {

glm::vec4 Material::color(const std::string& name) const {
    auto it = colors_.find(name);
    return it == colors_.end() ? glm::vec4(1.0f) : it->second;
}

glm::vec2 Material::textureOffset(const std::string& name) const {
    auto it = offsets_.find(name);
    return it == offsets_.end() ? glm::vec2(0.0f) : it->second;
}

} // namespace pb
