// Material: how a renderer draws its mesh: named colours ("_Color", the body colour; "_CandyColor",
// a second paint colour), named texture offsets ("_MainTex", scrolled by animated props), a
// procedural texture name and a few surface values. Each renderer holds its own instances, so
// changing one renderer's material never changes another's.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <map>
#include <string>

namespace pb {

class Material {
  public:
    Material() = default;
    explicit Material(glm::vec4 color) { setColor("_Color", color); }

    glm::vec4 color(const std::string& name = "_Color") const;
    void setColor(const std::string& name, glm::vec4 value) { colors_[name] = value; }
    bool hasColor(const std::string& name) const { return colors_.count(name) != 0; }

    glm::vec2 textureOffset(const std::string& name = "_MainTex") const;
    void setTextureOffset(const std::string& name, glm::vec2 offset) { offsets_[name] = offset; }

    std::string texture; // procedural texture name ("bay", "road", "checker"...), or empty
    glm::vec2 textureScale{1.0f};
    float metallic = 0.0f;
    float smoothness = 0.3f;
    glm::vec4 emission{0.0f}; // rgb glow, a unused
    bool unlit = false;
    bool transparent = false;

    const std::map<std::string, glm::vec4>& colors() const { return colors_; }

  private:
    std::map<std::string, glm::vec4> colors_;
    std::map<std::string, glm::vec2> offsets_;
};

} // namespace pb
