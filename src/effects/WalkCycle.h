// WalkCycle: the walking animation of a blocky passenger figure. While the figure's Animator has
// "Walk" set, it swings the legs and arms about their hips and shoulders (local X) in opposite
// phase and bobs the body; when "Walk" is clear the limbs ease back to standing. Added with the
// figure by the driving scene's passenger builder, which hands it the limb pivots.
#pragma once

#include "engine/core/Component.h"

#include <vector>

namespace pb {

class WalkCycle : public Component {
  public:
    struct Limb {
        Transform* pivot = nullptr;
        float phase = 1.0f; // +1 or -1: which half of the stride the limb leads
    };

    std::vector<Limb> limbs;
    Transform* body = nullptr; // bobs up and down with each step
    float swingDegrees = 32.0f;
    float stridesPerSecond = 1.6f;
    float bobHeight = 0.04f;

    // The current swing angle of a limb with phase +1, in degrees.
    float swing() const { return swing_; }

    void onStart() override;
    void onFrame() override;

  private:
    float clock_ = 0.0f;
    float swing_ = 0.0f;
    float bodyRestY_ = 0.0f;
};

} // namespace pb
