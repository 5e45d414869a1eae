// UiRenderer: draws the engine's UI model over the 3D view in draw order: images as rectangles,
// rounded panels, circles or built-in icons with their fill fractions; texts with the game's baked
// font (wrapped and aligned in their rectangles); input fields with their text or
// placeholder and a caret; scrollbar handles. Buttons look darker and slightly smaller while
// pressed and faded while not interactable; clipping parents cut their children. Owned by
// GlRenderer; needs a current GL context.
#pragma once

#include "backends/FontAtlas.h"
#include "backends/GlProgram.h"
#include "backends/UiBatcher.h"
#include "engine/ui/UiRect.h"

#include <functional>
#include <glm/vec4.hpp>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace pb {

class Engine;
class GameObject;
class UiSystem;
class UiText;

class UiRenderer {
  public:
    static constexpr float kBakeSize = 48.0f; // atlas pixels to the em the font is baked at

    // Draws texts with `font` (baked at kBakeSize); without one, texts are left out.
    UiRenderer(std::function<void(const std::string&)> log, std::shared_ptr<const FontAtlas> font);
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // Draws the UI into the whole bound framebuffer of `pixels` size.
    void draw(Engine& engine, glm::ivec2 pixels);
    // Draws a centred "Loading" card with a spinner at `phase` (0..1 turns), outside any scene.
    void drawLoading(glm::ivec2 pixels, float phase);
    // Draws one triangle of no area with each UI program the next frame draws with, under the
    // UI's own state, into the window's framebuffer of `pixels` size, and leaves the state as
    // draw() does. The pixels
    // stay as they were; a driver that prepares a program's draw-time code at its first draw
    // (llvmpipe) does it now, so a caller can have that work done while the driver's threads
    // are still rasterising what was drawn before.
    void prepareDraws(glm::ivec2 pixels);
    // The icon routine that draws a sprite name of the asset catalogue, 0 for a name it does
    // not hold.
    static int iconFor(const std::string& sprite);
    // The UI draws of the last frame drawn, and the quads (images and texts) they held.
    int drawCallsLastFrame() const { return drawCalls_; }
    int itemsLastFrame() const { return items_; }

  private:
    struct Style {
        glm::vec4 tint{1.0f};
        float scale = 1.0f;
        glm::vec2 pivot{0.0f};
    };

    void begin(glm::ivec2 pixels, glm::vec2 canvas);
    // Leaves the state the UI set as the passes after it expect.
    void end();
    void image(const Rect& r, glm::vec4 color, int shape, float radius, int fill, float amount,
               int iconId);
    void text(const Rect& r, const std::string& s, float size, int align, glm::vec4 color,
              bool wrap);
    bool setClip(const Rect& clip);
    // The kind of a plain shape (no icon, no radial fill): Large when it covers a large share
    // of the window, Solid when the flat program draws it alike too (a rectangle with no fill
    // or turn whose edges fall on whole pixels), else Plain.
    UiBatcher::Kind plainKind(const Rect& r, int shape, int fill) const;
    // Uploads the frame's gathered quads and draws them, one draw per batch.
    void flush();
    void drawBatch(const UiBatcher::Batch& batch);
    Style styleFor(Engine& engine, const GameObject& object) const;
    // Sets the turn (angle_, pivot_) the object's images are drawn with.
    void turnFor(const UiSystem& ui, const GameObject& object);
    void warnOnce(const std::string& message);

    std::function<void(const std::string&)> log_;
    std::set<std::string> warned_;
    std::shared_ptr<const FontAtlas> font_;
    GlProgram program_;         // panels, buttons, bars and glyphs: the plain shapes and texts
    GlProgram detailedProgram_; // icons and radial fills
    GlProgram plainProgram_;    // large shapes: cards and panels
    GlProgram flatProgram_;     // large solid rectangles on whole pixels: dims, full pages
    GLuint atlasTex_ = 0;
    GLuint vao_ = 0, vbo_ = 0;
    UiBatcher batcher_;
    std::vector<float> quad_; // scratch: one quad's vertices before they join the batcher
    bool firstFlush_ = true;  // no frame's quads drawn yet: large shapes take program_
    int drawCalls_ = 0, items_ = 0;
    glm::ivec2 pixels_{1};
    glm::vec2 canvas_{1.0f};
    double caretClock_ = 0.0;
    float angle_ = 0.0f; // clockwise on screen, radians
    glm::vec2 pivot_{0.0f};
};

} // namespace pb
