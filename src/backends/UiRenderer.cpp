/*
 * Turns a tree of UI objects into quads and draws them with few GL calls. For each object in draw
 * order, draw() works out a clip, a press or disabled style and a turn, then image() and text()
 * append quads to the batcher, which groups them under the current scissor and kind. flush()
 * uploads the lot once and issues one draw per batch. The order begin(), gathering, flush(), end()
 * matters: begin() empties the batcher and sets the GL state and the canvas size that the
 * gathering methods read, and end() undoes part of that state.
 */
#include "backends/UiRenderer.h"

#include "backends/UiShaders.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/core/Engine.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiInputField.h"
#include "engine/ui/UiScrollbar.h"
#include "engine/ui/UiText.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <initializer_list>
#include <iterator>

namespace pb {
namespace {

Rect intersect(const Rect& a, const Rect& b) {
    Rect r{glm::max(a.min, b.min), glm::min(a.max, b.max)};
    r.max = glm::max(r.max, r.min);
    return r;
}

// The pivot is the one point that stays put. With s 0.95 and a pivot at 100, an edge at 0 moves to
// 5 and one at 200 to 195.
Rect scaled(const Rect& r, float s, glm::vec2 pivot) {
    return {pivot + (r.min - pivot) * s, pivot + (r.max - pivot) * s};
}

// The uniforms of both UI programs, and their names in the same order.
enum class UiUniform { Canvas, Atlas };
constexpr const char* kUiUniformNames[] = {"uCanvas", "uAtlas"};
// The shape value that marks a glyph quad.
constexpr float kGlyphShape = 3.0f;
// The least share of the window a plain shape covers to be drawn by a program of its own (a
// card of 450x250 pixels in a 1280x720 window).
constexpr float kLargeShare = 0.12f;

// Points the four vec4 attributes of the bound VAO at a UI vertex in the bound buffer.
void vertexLayout() {
    // The stride spans the whole vertex, while each attribute starts four floats (16 bytes) after
    // the one before. The order must match the locations in the vertex shader and the float order
    // packed in image() and text().
    constexpr auto stride = static_cast<GLsizei>(UiBatcher::kFloats * sizeof(float));
    for (GLuint index = 0; index < 4; ++index) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(index * 4 * sizeof(float)));
    }
}

} // namespace

// Zero doubles as "no icon" in image(), so an unknown sprite name falls back to the plain shape.
int UiRenderer::iconFor(const std::string& sprite) {
    const auto id = AssetCatalogue::sprite(sprite);
    return id ? AssetCatalogue::iconRoutine(*id) : 0;
}

// All four programs are built from the same two shader sources and differ only in the define put
// in front. They share one vertex layout and one set of uniforms, so a batch can switch program
// without touching the VAO.
UiRenderer::UiRenderer(std::function<void(const std::string&)> log,
                       std::shared_ptr<const FontAtlas> font)
    : log_(std::move(log)), font_(std::move(font)),
      program_("ui", shaders::kUiImageVertex, shaders::kUiImageFragment, kUiUniformNames,
               "#define GLYPHS\n"),
      detailedProgram_("ui detailed", shaders::kUiImageVertex, shaders::kUiImageFragment,
                       kUiUniformNames, "#define DETAILED\n"),
      plainProgram_("ui plain", shaders::kUiImageVertex, shaders::kUiImageFragment,
                    kUiUniformNames),
      flatProgram_("ui flat", shaders::kUiImageVertex, shaders::kUiImageFragment, kUiUniformNames,
                   "#define FLAT\n") {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    // The VAO records the attribute pointers together with the buffer bound when they are set, so
    // vbo_ has to be bound before vertexLayout(). Later uploads refill the same buffer name and
    // need no new layout.
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    vertexLayout();
    glBindVertexArray(0);

    // With no font atlasTex_ stays 0, and text() returns before it adds any glyph that would
    // sample it.
    if (!font_)
        return;
    glGenTextures(1, &atlasTex_);
    glBindTexture(GL_TEXTURE_2D, atlasTex_);
    // Atlas rows are tightly packed single bytes. The default alignment of 4 would expect padding
    // after each row whenever the width isn't a multiple of 4, and the glyphs would come out
    // skewed.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, font_->width(), font_->height(), 0, GL_RED,
                 GL_UNSIGNED_BYTE, font_->pixels().data());
    // The default minifying filter needs mipmaps, and just one level is uploaded, so without this
    // the texture would be incomplete and not sample as intended.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

UiRenderer::~UiRenderer() {
    // GL ignores the name 0 here, so a renderer built without a font needs no check.
    glDeleteTextures(1, &atlasTex_);
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
}

void UiRenderer::warnOnce(const std::string& message) {
    // insert() reports true only for a message not seen before, which keeps a sprite missing in
    // every frame from filling the log. The message is remembered even when there is no log
    // function.
    if (warned_.insert(message).second && log_)
        log_(message);
}

void UiRenderer::begin(glm::ivec2 pixels, glm::vec2 canvas) {
    // Both sizes are kept at 1 or more because setClip() and plainKind() divide by the canvas
    // height and the vertex shader by both canvas sides. A minimised window can report a size of
    // 0.
    pixels_ = glm::max(pixels, glm::ivec2(1));
    canvas_ = glm::max(canvas, glm::vec2(1.0f));
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, pixels_.x, pixels_.y);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that blending over an opaque target keeps it opaque: source
    // alpha 0.5 over 1.0 gives 0.5 + 0.5 = 1.0, where the colour factors would give 0.25 + 0.5 =
    // 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_SCISSOR_TEST);
    batcher_.clear();
}

bool UiRenderer::setClip(const Rect& clip) {
    // One scale, taken from the heights, serves both axes, so the canvas must have the window's
    // aspect ratio. Edges round outwards so that partly covered pixels stay visible.
    const float k = static_cast<float>(pixels_.y) / canvas_.y;
    const int x0 = static_cast<int>(std::floor(clip.min.x * k));
    const int x1 = static_cast<int>(std::ceil(clip.max.x * k));
    const int y0 = static_cast<int>(std::floor(clip.min.y * k));
    const int y1 = static_cast<int>(std::ceil(clip.max.y * k));
    if (x1 <= x0 || y1 <= y0)
        return false;
    // Canvas y runs down and GL scissor y runs up, so the bottom edge becomes the origin. With 720
    // pixels for 1080 units, a clip of y 100..200 gives y0 66 and y1 134, hence a scissor at y 586
    // with height 68.
    batcher_.setScissor({x0, pixels_.y - y1, x1 - x0, y1 - y0});
    return true;
}

UiBatcher::Kind UiRenderer::plainKind(const Rect& r, int shape, int fill) const {
    // Smaller quads stay in the run of the shapes and glyphs around them: a draw of their own
    // would cost more than their few pixels save.
    const glm::vec2 window(pixels_);
    const float k = window.y / canvas_.y;
    const glm::vec2 size = r.size() * k;
    if (size.x * size.y < kLargeShare * window.x * window.y)
        return UiBatcher::Kind::Plain;
    // The flat program has no shape distance, edge smoothing or fill test, so whatever needs one
    // of those can't be Solid. The exact comparison with 0 works because turnFor() leaves angle_
    // at exactly 0 for unturned objects.
    if (shape != 0 || fill != 0 || angle_ != 0.0f)
        return UiBatcher::Kind::Large;
    // An edge between pixels needs partial coverage, which the flat program can't give. At a scale
    // of 2/3 an edge at 150 lands on pixel 100 and passes, while one at 100 lands on 66.67 and
    // makes the shape Large.
    for (const float edge : {r.min.x, r.min.y, r.max.x, r.max.y})
        if (std::abs(edge * k - std::round(edge * k)) > 1e-3f)
            return UiBatcher::Kind::Large;
    return UiBatcher::Kind::Solid;
}

void UiRenderer::image(const Rect& r, glm::vec4 color, int shape, float radius, int fill,
                       float amount, int iconId) {
    // Quads that could show nothing are dropped here, so they cost no vertices and can't split a
    // run of batched quads.
    if (r.size().x <= 0.0f || r.size().y <= 0.0f || color.a <= 0.0f)
        return;
    const float v[UiBatcher::kFloats] = {r.min.x,
                                         r.min.y,
                                         r.max.x,
                                         r.max.y,
                                         color.r,
                                         color.g,
                                         color.b,
                                         color.a,
                                         static_cast<float>(shape),
                                         radius,
                                         static_cast<float>(fill),
                                         amount,
                                         static_cast<float>(iconId),
                                         angle_,
                                         pivot_.x,
                                         pivot_.y};
    // The six vertices are identical: the vertex shader picks the corner from gl_VertexID modulo
    // 6. Quads must therefore be added whole, or the corners of those after them would shift.
    quad_.clear();
    for (int i = 0; i < 6; ++i)
        quad_.insert(quad_.end(), std::begin(v), std::end(v));
    // Icons and the radial fill (3) exist only in the detailed variant. Any other program would
    // draw an icon as its bare shape and ignore the radial fill.
    const UiBatcher::Kind kind =
        iconId || fill == 3 ? UiBatcher::Kind::Detailed : plainKind(r, shape, fill);
    batcher_.add(kind, quad_);
}

void UiRenderer::text(const Rect& r, const std::string& s, float size, int align, glm::vec4 color,
                      bool wrap) {
    if (!font_ || s.empty() || size <= 0.0f || color.a <= 0.0f)
        return;
    // Font metrics are in units of the font size, so the width is divided by it: a rect 240 wide
    // at size 48 wraps at 5. A width of 0 is passed when wrapping is off.
    const auto lines = font_->wrap(s, wrap ? r.size().x / size : 0.0f);
    const float lineH = font_->lineHeight() * size;
    // Nothing shrinks or drops lines that don't fit. Three lines of 40 in a rect 100 high make a
    // block of 120, which sticks out 10 above and 10 below unless a clip cuts it.
    const float blockH = lineH * static_cast<float>(lines.size());
    // Centre the block vertically; each baseline sits ascent below its line top.
    float top = r.center().y - blockH * 0.5f;
    // Half of the spare line height goes above the ascent and half below the descent. With line
    // height 1.2, ascent 0.9 and descent 0.2 the shift is 0.05, so the baseline sits 0.95 times
    // the size below the line top.
    const float ascentShift = (font_->lineHeight() - font_->ascent() - font_->descent()) * 0.5f;
    quad_.clear();
    for (const auto& line : lines) {
        const float w = line.width * size;
        // Align 0 is left, 2 is right and any other value is centred, worked out for each line
        // from its own width.
        const float x = align == 0 ? r.min.x : align == 2 ? r.max.x - w : r.center().x - w * 0.5f;
        const float baseline = top + (font_->ascent() + ascentShift) * size;
        for (const auto& q : font_->layoutLine(line.text)) {
            const glm::vec2 a = glm::vec2(x, baseline) + q.min * size;
            const glm::vec2 b = glm::vec2(x, baseline) + q.max * size;
            // The last four floats hold the atlas rect where image() puts icon, angle and pivot.
            // The shader tells the two apart by the shape value, so glyphs keep upright even
            // inside a turned object.
            const float v[UiBatcher::kFloats] = {
                a.x,         a.y,  b.x,  b.y,  color.r,   color.g,   color.b,   color.a,
                kGlyphShape, 0.0f, 0.0f, 1.0f, q.uvMin.x, q.uvMin.y, q.uvMax.x, q.uvMax.y};
            for (int i = 0; i < 6; ++i)
                quad_.insert(quad_.end(), std::begin(v), std::end(v));
        }
        top += lineH;
    }
    batcher_.add(UiBatcher::Kind::Text, quad_);
}

// The scissor is set for each batch because objects with different clips end up in one upload.
void UiRenderer::drawBatch(const UiBatcher::Batch& batch) {
    const UiBatcher::Scissor& c = batch.scissor;
    glScissor(c.x, c.y, c.w, c.h);
    switch (batch.program) {
    case UiBatcher::Program::Base:
        program_.use();
        break;
    case UiBatcher::Program::Detailed:
        detailedProgram_.use();
        break;
    case UiBatcher::Program::Plain:
        // The first frame draws its large shapes with the base program, whose atlas read is
        // kept for glyphs only, so they look the same: the plain one's draw-time code is made
        // in the second frame instead of holding up the first.
        (firstFlush_ ? program_ : plainProgram_).use();
        break;
    case UiBatcher::Program::Flat:
        flatProgram_.use();
        break;
    }
    // gl_VertexID counts from the start of the buffer, including `first`, so the corner choice
    // holds only while each batch starts at a multiple of six vertices.
    glDrawArrays(GL_TRIANGLES, batch.first, batch.count);
    ++drawCalls_;
}

void UiRenderer::flush() {
    drawCalls_ = 0;
    items_ = batcher_.items();
    // Returning here leaves firstFlush_ set, so a frame without quads doesn't count as the first
    // one drawn.
    if (batcher_.batches().empty())
        return;
    const std::vector<float>& data = batcher_.vertices();
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // Respecifying the whole store each frame lets the driver hand out new memory instead of
    // waiting for draws that still read the old data.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(),
                 GL_STREAM_DRAW);
    // Uniform values belong to each program and the canvas can change size between frames, so all
    // four are refreshed before the batches choose among them.
    for (GlProgram* p : {&program_, &detailedProgram_, &plainProgram_, &flatProgram_}) {
        p->use();
        p->set(UiUniform::Canvas, canvas_);
        p->set(UiUniform::Atlas, 0);
    }
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, atlasTex_);
    for (const auto& batch : batcher_.batches())
        drawBatch(batch);
    // From here on Plain batches use plainProgram_, and prepareDraws() includes it too.
    firstFlush_ = false;
    batcher_.clear();
}

// Effects of nested buttons multiply, while the pivot is overwritten on the way up, so the
// outermost pressed button decides it. Two nested pressed buttons give a scale of 0.9025 about the
// outer one's centre. A button that isn't interactable takes the faded look even if it is pressed.
UiRenderer::Style UiRenderer::styleFor(Engine& engine, const GameObject& object) const {
    Style style;
    for (const GameObject* o = &object; o; o = o->parent()) {
        if (const auto* button = o->getComponent<UiButton>(); button && button->enabled()) {
            if (!button->interactable) {
                style.tint *= glm::vec4(0.62f, 0.62f, 0.62f, 0.55f);
            } else if (button->pressed()) {
                style.tint *= glm::vec4(0.78f, 0.78f, 0.78f, 1.0f);
                style.scale *= 0.95f;
                style.pivot = engine.ui().worldRect(*o).center();
            }
        }
        // The test comes after the button check, so a button on the canvas object itself still
        // counts, but nothing above it does.
        if (o->getComponent<UiCanvas>())
            break;
    }
    return style;
}

void UiRenderer::turnFor(const UiSystem& ui, const GameObject& object) {
    // Objects turned about the z axis (a steering wheel) turn with everything inside them, about
    // the centre of the outermost turned object. A positive z turn is anticlockwise on screen.
    angle_ = 0.0f;
    // The walk ends at the first ancestor without a UiRect. Turns add up and each turned ancestor
    // replaces the pivot: a roll of 0.5 inside a parent with -0.2 gives an angle_ of -0.3 about
    // the parent's centre.
    for (const GameObject* o = &object; o && o->getComponent<UiRect>(); o = o->parent()) {
        const float roll = glm::roll(o->transform().localRotation());
        // Rounding noise from the quaternion is skipped, otherwise it would move the pivot and
        // make angle_ nonzero, which keeps plainKind() from choosing Solid.
        if (std::abs(roll) < 1e-6f)
            continue;
        angle_ -= roll;
        pivot_ = ui.worldRect(*o).center();
    }
}

void UiRenderer::draw(Engine& engine, glm::ivec2 pixels) {
    UiSystem& ui = engine.ui();
    const auto list = ui.drawList();
    // An empty list leaves the GL state untouched, but the counters are reset so they don't report
    // an older frame.
    if (list.empty()) {
        drawCalls_ = items_ = 0;
        return;
    }
    // Unscaled time keeps the caret blinking while game time is slowed or stopped.
    caretClock_ = engine.time().unscaledTime();
    begin(pixels, ui.canvasSize());
    for (GameObject* o : list) {
        if (!o->activeInHierarchy())
            continue;
        // The clip starts as the whole canvas and shrinks with every clipping ancestor. The walk
        // starts at the parent because clipsChildren cuts what is inside an object, not the object
        // itself.
        Rect clip{{0.0f, 0.0f}, canvas_};
        for (const GameObject* p = o->parent(); p; p = p->parent())
            if (const auto* pr = p->getComponent<UiRect>(); pr && pr->clipsChildren)
                clip = intersect(clip, ui.worldRect(*p));
        if (!setClip(clip))
            continue;
        // Style and turn must be known before any quad of the object is added: image() reads
        // angle_ and pivot_ from the members, and the scaled rect is shared by all its components.
        const Style style = styleFor(engine, *o);
        turnFor(ui, *o);
        Rect r = ui.worldRect(*o);
        if (style.scale != 1.0f)
            r = scaled(r, style.scale, style.pivot);

        if (const auto* img = o->getComponent<UiImage>(); img && img->enabled()) {
            int iconId = 0;
            if (!img->sprite.empty()) {
                iconId = iconFor(img->sprite);
                if (!iconId)
                    warnOnce("ui: unknown sprite \"" + img->sprite + "\", drawing a plain shape");
            }
            image(r, img->color * style.tint, static_cast<int>(img->shape), img->cornerRadius,
                  static_cast<int>(img->fill), img->fillAmount(), iconId);
        }
        if (const auto* bar = o->getComponent<UiScrollbar>();
            bar && bar->enabled() && bar->drawsHandle) {
            // The lower bound keeps the handle visible for very long content. The handle travels
            // over the track length it doesn't fill: a track of 400 with size 0.25 and value 0.5
            // gives a handle from 150 to 250. As y runs down, value 0 of a vertical bar is the
            // top.
            const float size = std::clamp(bar->size, 0.05f, 1.0f);
            Rect h = r;
            if (bar->horizontal) {
                const float len = r.size().x * size;
                h.min.x = r.min.x + (r.size().x - len) * bar->value();
                h.max.x = h.min.x + len;
            } else {
                const float len = r.size().y * size;
                h.min.y = r.min.y + (r.size().y - len) * bar->value();
                h.max.y = h.min.y + len;
            }
            const float inset = 0.15f * std::min(r.size().x, r.size().y);
            h = {h.min + inset, h.max - inset};
            // The fragment shader limits the corner radius to half the shorter side, so 1000
            // simply means fully rounded ends.
            image(h, glm::vec4(1.0f, 1.0f, 1.0f, 0.85f) * style.tint, 1, 1000.0f, 0, 1.0f, 0);
        }
        if (const auto* t = o->getComponent<UiText>(); t && t->enabled())
            text(r, t->text, t->fontSize * ui.fitScale(*o), static_cast<int>(t->align),
                 t->color * style.tint, true);
        if (const auto* field = o->getComponent<UiInputField>(); field && field->enabled()) {
            // All measures follow the field's height: at 60 high the side padding is 15 and the
            // text size 30. The text is not wrapped, so a long entry runs past the right edge.
            const float pad = 0.25f * r.size().y;
            const Rect inner{r.min + glm::vec2(pad, 0.0f), r.max - glm::vec2(pad, 0.0f)};
            const float size = 0.5f * r.size().y;
            const bool empty = field->text.empty();
            text(inner, empty ? field->placeholder : field->text, size, 0,
                 empty ? glm::vec4(0.45f, 0.47f, 0.52f, 1.0f) * style.tint
                       : glm::vec4(0.1f, 0.11f, 0.14f, 1.0f) * style.tint,
                 false);
            // The caret shows for the first 0.6 of every second. It stands after the measured
            // text, or at the start while the placeholder shows, and needs the font for that
            // measurement.
            if (field->focused() && std::fmod(caretClock_, 1.0) < 0.6 && font_) {
                const float x = inner.min.x + (empty ? 0.0f : font_->measure(field->text) * size);
                image({{x + 2.0f, r.center().y - size * 0.6f},
                       {x + 6.0f, r.center().y + size * 0.6f}},
                      glm::vec4(0.1f, 0.11f, 0.14f, 1.0f), 0, 0.0f, 0, 1.0f, 0);
            }
        }
    }
    flush();
    end();
}

void UiRenderer::drawLoading(glm::ivec2 pixels, float phase) {
    // The canvas is always 1080 units high and its width follows the window's aspect, so the card
    // keeps its share of the height: 1280x720 gives 1920x1080.
    const glm::vec2 canvas{1080.0f * static_cast<float>(pixels.x) /
                               static_cast<float>(std::max(pixels.y, 1)),
                           1080.0f};
    begin(pixels, canvas);
    setClip({{0.0f, 0.0f}, canvas});
    const glm::vec2 c = canvas * 0.5f;
    image({c - glm::vec2(260, 150), c + glm::vec2(260, 150)}, {0.08f, 0.1f, 0.16f, 0.92f}, 1, 36.0f,
          0, 1.0f, 0);
    // A ring track and a quarter arc that turns with `phase`.
    const Rect ring{c + glm::vec2(-45, -95), c + glm::vec2(45, -5)};
    image(ring, {1.0f, 1.0f, 1.0f, 0.15f}, 2, 0.0f, 0, 1.0f, 0);
    // The fill amount is the fractional part of `phase`, swept clockwise from the top: 0.25 and
    // 1.25 both fill a quarter.
    image(ring, {0.35f, 0.75f, 1.0f, 1.0f}, 2, 0.0f, 3, std::fmod(phase, 1.0f), 0);
    // With no depth test later quads cover earlier ones, so this disc in the card's colour has to
    // come after both rings. It hides their middle and leaves a band 14 units wide.
    image({ring.min + 14.0f, ring.max - 14.0f}, {0.08f, 0.1f, 0.16f, 1.0f}, 2, 0.0f, 0, 1.0f, 0);
    text({c + glm::vec2(-240, 20), c + glm::vec2(240, 110)}, "Loading...", 56.0f, 1,
         glm::vec4(1.0f), false);
    flush();
    end();
}

void UiRenderer::end() {
    // Depth writes must come back on because a depth clear obeys the mask too. The depth test and
    // face culling stay disabled after this.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
}

void UiRenderer::prepareDraws(glm::ivec2 pixels) {
    // A canvas equal to the window makes one unit one pixel. begin() also empties the batcher, so
    // this call must not fall between the gathering of quads and flush().
    begin(pixels, glm::vec2(pixels));
    // Three vertices of one empty rect: every corner lands on the same point.
    const std::vector<float> none(3 * UiBatcher::kFloats, 0.0f);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(none.size() * sizeof(float)), none.data(),
                 GL_STREAM_DRAW);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, atlasTex_);
    for (GlProgram* p : {&program_, &detailedProgram_, &plainProgram_, &flatProgram_}) {
        if (p == &plainProgram_ && firstFlush_)
            continue; // not drawn with before the second frame (drawBatch)
        p->use();
        p->set(UiUniform::Canvas, canvas_);
        p->set(UiUniform::Atlas, 0);
        // These draws bypass the batcher and drawBatch(), so the counters of the last frame and
        // firstFlush_ keep their values.
        glDrawArrays(GL_TRIANGLES, 0, 3);
    }
    end();
}

} // namespace pb
