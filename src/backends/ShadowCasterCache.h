// ShadowCasterCache: sorts the sun's shadow casters into still ones, which are drawn once into
// a kept depth map, and moving ones (the car, its wheels, a walking passenger), which are drawn
// over a copy of it every frame; and says when the kept map must be drawn again: the light's
// square moved, a caster came or went, a still one started moving or a moving one came to rest.
// No GL here, so its rules are tested alone. Owned by SceneRenderer.
#pragma once

#include <cstdint>
#include <glm/mat4x4.hpp>
#include <span>
#include <unordered_map>
#include <vector>

namespace pb {

class ShadowCasterCache {
  public:
    struct Caster {
        std::uint64_t id;  // stable for the caster's life (its object's serial)
        const void* shape; // its mesh: another mesh is another shadow
        glm::mat4 model;
    };
    // Frames a moving caster must stand still before it joins the kept map again.
    static constexpr int kRestFrames = 30;
    // A caster whose matrix moved less than this (in any element) since the kept map was drawn
    // stands still: far under a shadow texel, and above a resting body's jitter.
    static constexpr float kTolerance = 1e-3f;

    // This frame's casters and the light's matrix; returns true when the kept map must be drawn
    // again (from the casters isStill() now names).
    bool update(const glm::mat4& lightViewProj, std::span<const Caster> casters);
    // Whether caster `i` of the last update is in the kept map (else it is drawn every frame).
    bool isStill(std::size_t i) const { return i < still_.size() && still_[i]; }
    // Whether any caster of the last update is drawn every frame.
    bool anyMoving() const { return anyMoving_; }
    // Forgets everything: the next update redraws the kept map.
    void invalidate();

  private:
    struct State {
        glm::mat4 last;  // the matrix in the frame before
        glm::mat4 baked; // the matrix the kept map was drawn with
        const void* shape = nullptr;
        int restFrames = 0;
        bool still = true;
        std::uint64_t seenAt = 0;
    };
    static bool differs(const glm::mat4& a, const glm::mat4& b);

    std::unordered_map<std::uint64_t, State> states_;
    std::vector<bool> still_;
    glm::mat4 light_{1.0f};
    bool valid_ = false;
    bool anyMoving_ = false;
    std::uint64_t updates_ = 0;
};

} // namespace pb
