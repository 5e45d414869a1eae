// UiBatcher: gathers one UI frame's quads (shaped images and text glyphs) into one vertex array
// and groups runs of consecutive quads that share a program and a scissor rectangle into one
// batch, so the frame takes one draw per run instead of one per quad. Plain shapes and glyphs
// share a program, so a panel and its label join one run; icons and radial fills take the
// detailed one, and large shapes (cards, dims) programs that shade their many pixels cheaply: a
// plain one that reads no atlas, a flat one for solid rectangles. Quads
// keep the order they were added in, so what is drawn over what is unchanged. Holds no GL state;
// owned by UiRenderer, which uploads the array and draws the batches.
#pragma once

#include <span>
#include <vector>

namespace pb {

class UiBatcher {
  public:
    // What a quad is: a plain shape, an icon or radial fill, a glyph of the font atlas, a large
    // plain shape (a card, a panel), or a large solid rectangle on whole pixels (a dim, a full
    // page), which has no edge to smooth.
    enum class Kind { Plain, Detailed, Text, Large, Solid };
    // The program a quad is drawn with: the base one draws plain shapes and glyphs, the
    // detailed one icons and radial fills, the plain one large shapes without reading the
    // atlas, the flat one only the colour of a solid rectangle.
    enum class Program { Base, Detailed, Plain, Flat };
    // A scissor rectangle in window pixels, as glScissor takes it.
    struct Scissor {
        int x = 0, y = 0, w = 0, h = 0;
        bool operator==(const Scissor&) const = default;
    };
    // A run of vertices drawn with one program under one scissor: `first` and `count` index
    // the vertex array.
    struct Batch {
        Program program;
        Scissor scissor;
        int first;
        int count;
    };

    // Per vertex, whatever the kind: rect, colour, shape, and the turn (a glyph's uv rect).
    static constexpr int kFloats = 16;

    static Program programFor(Kind kind) {
        switch (kind) {
        case Kind::Detailed:
            return Program::Detailed;
        case Kind::Large:
            return Program::Plain;
        case Kind::Solid:
            return Program::Flat;
        default:
            return Program::Base;
        }
    }

    void clear();
    // The scissor the quads added from now on are cut by.
    void setScissor(const Scissor& s) { scissor_ = s; }
    // Adds vertices of `kind` (a whole number of triangles of kFloats each). An empty span adds
    // nothing.
    void add(Kind kind, std::span<const float> vertices);

    const std::vector<Batch>& batches() const { return batches_; }
    const std::vector<float>& vertices() const { return vertices_; }
    // How many add() calls brought vertices this frame: the draws it would take unbatched.
    int items() const { return items_; }

  private:
    std::vector<Batch> batches_;
    std::vector<float> vertices_;
    Scissor scissor_;
    int items_ = 0;
};

} // namespace pb
