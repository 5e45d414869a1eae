/*
 * Simulates particles on the CPU and rebuilds one vertex list for them all in each draw. update()
 * pairs each active system with an emitter, adds the burst and the steady stream through emit(),
 * then ages, moves and removes particles; draw() turns what is left into camera-facing quads and
 * sends them in a single blended call. Both read the system's current settings, so a change of
 * lifetime, gravity, colour or size also affects particles already flying.
 */
#include "backends/ParticleRenderer.h"

#include "engine/core/Engine.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace pb {
namespace {

constexpr char kVertex[] = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aCorner;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vCorner;
out vec4 vColor;
void main() {
    vCorner = aCorner;
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

// The corner runs from -1 to 1 across the quad, so its length is the distance from the centre in
// radii, and cutting at 1 leaves a disc.
constexpr char kFragment[] = R"(
in vec2 vCorner;
in vec4 vColor;
layout(location = 0) out vec4 fragColor;
void main() {
    float r = length(vCorner);
    if (r > 1.0) discard;
    fragColor = vec4(vColor.rgb, vColor.a * smoothstep(1.0, 0.55, r));
}
)";

constexpr std::size_t kMaxPerSystem = 2000;

// The particle program's uniforms, and their names in the same order.
enum class ParticleUniform { ViewProj };
constexpr const char* kParticleUniformNames[] = {"uViewProj"};

} // namespace

ParticleRenderer::ParticleRenderer()
    // Built when the first particles are drawn: most scenes start without any.
    : program_("particles", kVertex, kFragment, kParticleUniformNames, {},
               GlProgram::Build::WhenFirstUsed) {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // A vertex is 9 floats, 36 bytes: position at byte 0, quad corner at 12, colour at 20. draw()
    // fills vertices_ in this order.
    const GLsizei stride = 9 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(5 * sizeof(float)));
    glBindVertexArray(0);
}

ParticleRenderer::~ParticleRenderer() {
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
}

float ParticleRenderer::random() {
    rng_ = rng_ * 1664525u + 1013904223u;
    // The top 24 bits fit a float exactly, so the result runs from 0 up to but not including 1.
    return static_cast<float>(rng_ >> 8) / static_cast<float>(1u << 24);
}

std::size_t ParticleRenderer::liveParticles() const {
    std::size_t n = 0;
    for (const auto& e : emitters_)
        n += e.particles.size();
    return n;
}

void ParticleRenderer::emit(Emitter& e, const ParticleSystem& s, int count) {
    const Transform& t = s.transform();
    const glm::vec3 origin = t.position();
    const glm::vec3 up = t.up(), right = t.right(), fwd = t.forward();
    for (int i = 0; i < count && e.particles.size() < kMaxPerSystem; ++i) {
        // A cone of about 35 degrees around the object's up axis.
        const float a = random() * 6.2831853f, spread = 0.7f * std::sqrt(random());
        // The square root in the spread distributes directions evenly over the cone's disc;
        // without it they would crowd around the up axis.
        const glm::vec3 dir =
            glm::normalize(up + spread * (std::cos(a) * right + std::sin(a) * fwd));
        const float speed = s.startSpeed * (0.6f + 0.4f * random());
        e.particles.push_back({origin, dir * speed, 0.0f});
    }
}

void ParticleRenderer::update(Engine& engine, float dt) {
    // An emitter whose system is not active this time stays hidden and its particles are not
    // advanced, so they resume where they stopped.
    for (auto& e : emitters_)
        e.visible = false;
    // Creation order: new emitters join, and draw random numbers, in a reproducible order.
    for (ParticleSystem* s : engine.registry<ParticleSystem>().active()) {
        auto it = std::find_if(emitters_.begin(), emitters_.end(),
                               [&](const Emitter& e) { return e.system.get() == s; });
        if (it == emitters_.end()) {
            emitters_.push_back({});
            it = emitters_.end() - 1;
            it->system.reset(s);
            it->key = s;
        }
        Emitter& e = *it;
        e.visible = true;
        // Any difference counts as a new play, so several plays between two updates give one
        // burst.
        if (s->playCount() != e.seenPlays) {
            e.seenPlays = s->playCount();
            e.emittingFor = 0.0f;
            e.carry = 0.0f;
            emit(e, *s, static_cast<int>(s->burst));
        }
        if (s->isPlaying() && (s->loop || e.emittingFor < s->duration)) {
            e.emittingFor += dt;
            e.carry += std::max(0.0f, s->emissionRate) * dt;
            const int n = static_cast<int>(e.carry);
            // The fraction waits for later frames: 50 a second at dt 0.03 gives 1.5, so one
            // particle now and 0.5 carried.
            e.carry -= static_cast<float>(n);
            emit(e, *s, n);
        }
        const float life = std::max(s->lifetime, 0.01f);
        for (auto& p : e.particles) {
            p.age += dt;
            p.velocity.y -= s->gravity * dt;
            p.position += p.velocity * dt;
        }
        std::erase_if(e.particles, [&](const Particle& p) { return p.age >= life; });
    }
    std::erase_if(emitters_, [](const Emitter& e) { return !e.system; });
}

void ParticleRenderer::draw(const glm::mat4& viewProj, glm::vec3 cameraRight, glm::vec3 cameraUp) {
    vertices_.clear();
    for (const auto& e : emitters_) {
        const ParticleSystem* s = e.system.get();
        if (!s || !e.visible)
            continue;
        // The same floor as in update(), which keeps the division below from meeting a zero
        // lifetime.
        const float life = std::max(s->lifetime, 0.01f);
        for (const auto& p : e.particles) {
            const float k = std::clamp(p.age / life, 0.0f, 1.0f);
            const glm::vec4 c = s->startColor + (s->endColor - s->startColor) * k;
            // A particle shrinks to 60% over its life: size 1 gives a half-width of 0.5 at birth
            // and 0.3 at the end.
            const float half = s->size * 0.5f * (1.0f - 0.4f * k);
            const glm::vec2 corners[6] = {{-1, -1}, {1, -1}, {1, 1}, {-1, -1}, {1, 1}, {-1, 1}};
            for (const auto& q : corners) {
                const glm::vec3 v = p.position + (cameraRight * q.x + cameraUp * q.y) * half;
                vertices_.insert(vertices_.end(), {v.x, v.y, v.z, q.x, q.y, c.r, c.g, c.b, c.a});
            }
        }
    }
    if (vertices_.empty())
        return;
    program_.use();
    program_.set(ParticleUniform::ViewProj, viewProj);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(float)),
                 vertices_.data(), GL_STREAM_DRAW);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Without depth writes a sprite's transparent rim cannot hide another one drawn after it. They
    // go back on below, because a depth clear does nothing while they are off.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size() / 9));
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

} // namespace pb
