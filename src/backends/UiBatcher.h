// UiBatcher: gathers one UI frame's quads (shaped images and text glyphs) into vertex arrays and
// groups runs of consecutive quads that share a program and a scissor rectangle into one batch,
// so the frame takes one draw per run instead of one per quad. Quads keep the order they were
// added in, so what is drawn over what is unchanged. Holds no GL state; owned by UiRenderer,
// which uploads the arrays and draws the batches.
#pragma once

#include <span>
#include <vector>

namespace pb {

class UiBatcher {
  public:
    // The program a quad is drawn with: plain shapes, icons and radial fills, or glyphs.
    enum class Kind { Plain, Detailed, Text };
    // A scissor rectangle in window pixels, as glScissor takes it.
    struct Scissor {
        int x = 0, y = 0, w = 0, h = 0;
        bool operator==(const Scissor&) const = default;
    };
    // A run of vertices of one kind under one scissor: `first` and `count` index the vertices
    // of that kind's array.
    struct Batch {
        Kind kind;
        Scissor scissor;
        int first;
        int count;
    };

    static constexpr int kImageFloats = 16; // per image vertex: rect, colour, shape, turn
    static constexpr int kTextFloats = 8;   // per glyph vertex: position, uv, colour

    void clear();
    // The scissor the quads added from now on are cut by.
    void setScissor(const Scissor& s) { scissor_ = s; }
    // Adds vertices of `kind` (a whole number of triangles; image vertices for Plain and
    // Detailed, glyph vertices for Text). An empty span adds nothing.
    void add(Kind kind, std::span<const float> vertices);

    const std::vector<Batch>& batches() const { return batches_; }
    const std::vector<float>& imageVertices() const { return image_; }
    const std::vector<float>& textVertices() const { return text_; }
    // How many add() calls brought vertices this frame: the draws it would take unbatched.
    int items() const { return items_; }

  private:
    std::vector<Batch> batches_;
    std::vector<float> image_, text_;
    Scissor scissor_;
    int items_ = 0;
};

} // namespace pb
