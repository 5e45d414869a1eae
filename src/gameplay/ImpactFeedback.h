// ImpactFeedback: sits on the player's car. When the car's body meets something solid hard
// enough (its velocity jumps by more than a brisk walk within a step or two), it plays the
// car's knock sound, louder for a harder knock, and gives the device a short buzz while
// "isVibrating" is 1. A knock starts a short quiet spell and only a new contact can knock, so
// a car scraping along a wall is heard once, not as a drum roll. Terrain is left to the run's
// failure, which buzzes by itself. Added to every car template by the car builder, which also
// gives it the knock's audio source.
#pragma once

#include "engine/core/Component.h"

#include <array>
#include <glm/vec3.hpp>

namespace pb {

class AudioSource;
class RigidBody;

class ImpactFeedback : public Component {
  public:
    static constexpr float kMinImpact = 1.0f;  // m/s of velocity change that makes a knock
    static constexpr float kFullImpact = 7.0f; // m/s of change heard at full volume
    static constexpr float kSoftest = 0.25f;   // the volume of the gentlest knock
    static constexpr float kQuietSeconds = 0.6f;
    static constexpr int kBuzzMilliseconds = 60;

    AudioSource* thudSound = nullptr;

    // The volume of a knock for a velocity change of `change` m/s; 0 below the threshold.
    static float volumeFor(float change);

    void onStart() override;
    void onPhysicsStep() override;
    void onCollisionEnter(Collider& other) override;

  private:
    RigidBody* body_ = nullptr;
    glm::vec3 lastVelocity_{0.0f};
    // The velocity changes of the last steps: Bullet may take a knock's impulse a step before
    // it reports the contact as new.
    std::array<float, 3> recentChanges_{};
    std::size_t nextChange_ = 0;
    float quietFor_ = 0.0f;
};

} // namespace pb
