// ParticleRenderer: simulates and draws the engine's particle systems as soft round sprites
// facing the camera. Each system's particles live here (the model keeps only settings and the
// play state); a new play() of a system emits its burst again. Advanced in scaled time, so a
// paused game freezes them. Owned by SceneRenderer; needs a current GL context.
#pragma once

#include "backends/GlProgram.h"
#include "engine/core/LiveRef.h"
#include "engine/render/ParticleSystem.h"

#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <vector>

namespace pb {

class Engine;

class ParticleRenderer {
  public:
    ParticleRenderer();
    ~ParticleRenderer();
    ParticleRenderer(const ParticleRenderer&) = delete;
    ParticleRenderer& operator=(const ParticleRenderer&) = delete;

    void update(Engine& engine, float dt);
    void draw(const glm::mat4& viewProj, glm::vec3 cameraRight, glm::vec3 cameraUp);
    std::size_t liveParticles() const;

  private:
    struct Particle {
        glm::vec3 position, velocity;
        float age = 0.0f;
    };
    struct Emitter {
        LiveRef<ParticleSystem> system;
        const ParticleSystem* key = nullptr;
        unsigned seenPlays = 0;
        float carry = 0.0f;
        float emittingFor = 0.0f;
        bool visible = true;
        std::vector<Particle> particles;
    };

    void emit(Emitter& e, const ParticleSystem& s, int count);
    float random();

    std::vector<Emitter> emitters_;
    std::vector<float> vertices_;
    GlProgram program_;
    GLuint vao_ = 0, vbo_ = 0;
    std::uint32_t rng_ = 0x9e3779b9u;
};

} // namespace pb
