// ParticleSystem: a simple emitter of coloured sprites (celebration bursts, sparks). The model
// keeps the play state and settings; the renderer backend simulates and draws the particles.
// Added by content builders.
#pragma once

#include "engine/core/Component.h"

#include <glm/vec4.hpp>

namespace pb {

class ParticleSystem : public Component {
  public:
    glm::vec4 startColor{1.0f, 0.85f, 0.2f, 1.0f};
    glm::vec4 endColor{1.0f, 0.3f, 0.1f, 0.0f};
    float emissionRate = 60.0f; // particles per second while playing
    float burst = 0.0f;         // particles emitted at once on play()
    float lifetime = 1.5f;
    float startSpeed = 4.0f;
    float size = 0.25f;
    float gravity = 4.0f;
    bool loop = false;
    float duration = 1.0f; // seconds of emission for a non-looping system

    void play();
    void stop() { playing_ = false; }
    bool isPlaying() const { return playing_; }
    // Increments with every play(), so observers can restart their simulation.
    unsigned playCount() const { return playCount_; }
    void onCreated() override;
    bool playOnCreated = false;

  private:
    bool playing_ = false;
    unsigned playCount_ = 0;
};

} // namespace pb
