/*
 * Draws one frame of the scene in a flat colour, straight to the default framebuffer. render()
 * clears the target, takes a camera from mainCamera() and gets the meshes inside its frustum from
 * visibleItems(), already sorted. Each item brings its own model matrix and costs one indexed draw
 * call. The caller swaps the buffers.
 */
#include "PlainFrameRenderer.h"

#include "backends/GlRenderer.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Frustum.h"
#include "engine/render/MeshRenderer.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace pb {
namespace {

constexpr char kPlainVertex[] = R"(
layout(location = 0) in vec3 aPos;
uniform mat4 uViewProj;
uniform mat4 uModel;
void main() { gl_Position = uViewProj * uModel * vec4(aPos, 1.0); }
)";
constexpr char kPlainFragment[] = R"(
layout(location = 0) out vec4 fragColor;
void main() { fragColor = vec4(0.55, 0.58, 0.62, 1.0); }
)";
enum class PlainUniform { ViewProj, Model };
constexpr const char* kPlainUniformNames[] = {"uViewProj", "uModel"};

struct Item {
    const MeshRenderer* renderer;
    glm::mat4 model;
    glm::vec3 centre;
    float radius;
};

// The game's main camera: the first perspective camera switched on, as the renderer picks it.
const Camera* mainCamera(Engine& engine) {
    const Camera* focus = nullptr;
    // An orthographic camera is held only until a perspective one turns up, which then stays. With
    // orthographic cameras alone the first is returned, with none null.
    for (const Camera* c : GlRenderer::activeCameras(engine))
        if (!focus || (focus->orthographic && !c->orthographic))
            focus = c;
    return focus;
}

// What the camera can see, nearest first, and what surrounds the eye (the ground) last, as the
// game orders its opaque draws so the depth test rejects hidden pixels.
std::vector<Item> visibleItems(Engine& engine, const glm::mat4& viewProj, glm::vec3 eye) {
    const Frustum frustum(viewProj);
    std::vector<Item> items;
    for (const MeshRenderer* r : engine.registry<MeshRenderer>().active()) {
        if (!r->mesh || r->mesh->indices.empty())
            continue;
        const glm::mat4 m = r->transform().worldMatrix();
        const MeshRenderer::Bounds b = r->worldBounds(m);
        const Item item{r, m, b.centre, b.radius};
        if (frustum.touches(item.centre, item.radius))
            items.push_back(item);
    }
    std::sort(items.begin(), items.end(), [&](const Item& a, const Item& b) {
        // Distance to the near side of the bounding sphere, negative when the eye is inside: a
        // centre 10 away with radius 3 gives 7, one 5 away with radius 140 gives -135.
        const float da = glm::distance(a.centre, eye) - a.radius;
        const float db = glm::distance(b.centre, eye) - b.radius;
        // When just one sphere holds the eye it goes last: of 7 and -135 the 7 comes first, where
        // plain ascending order would start with the ground.
        if ((da < 0.0f) != (db < 0.0f))
            return db < 0.0f;
        return da < db;
    });
    return items;
}

} // namespace

PlainFrameRenderer::PlainFrameRenderer()
    : plain_("plain floor", kPlainVertex, kPlainFragment, kPlainUniformNames) {}

void PlainFrameRenderer::render(Engine& engine, glm::ivec2 pixels) {
    // Keeps a zero height from dividing by zero in the aspect ratio.
    pixels = glm::max(pixels, glm::ivec2(1));
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, pixels.x, pixels.y);
    // Scissor and depth mask both limit glClear, so they are set before it.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glClearColor(0.08f, 0.09f, 0.11f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Reset before the early return, so a frame without a camera reports 0 draws.
    drawCalls_ = 0;
    meshes_.collect();
    const Camera* camera = mainCamera(engine);
    if (!camera)
        return;
    const float aspect = static_cast<float>(pixels.x) / static_cast<float>(pixels.y);
    const glm::mat4 viewProj = camera->projectionMatrix(aspect) * camera->viewMatrix();
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW); // as the game's meshes wind their front faces
    plain_.use();
    plain_.set(PlainUniform::ViewProj, viewProj);
    for (const Item& item : visibleItems(engine, viewProj, camera->transform().position())) {
        plain_.set(PlainUniform::Model, item.model);
        const auto& mesh = meshes_.get(item.renderer->mesh);
        glBindVertexArray(mesh.vao);
        glDrawElements(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr);
        ++drawCalls_;
    }
    glBindVertexArray(0);
    glDisable(GL_CULL_FACE);
}

} // namespace pb
