// FontAtlas: a TrueType font rasterised (by FreeTypeFace) into one alpha atlas (printable ASCII
// and Latin-1, at twice the bake size for smooth scaling), with the metrics to lay out UTF-8 text:
// wrapped lines, their widths and glyph quads. The font is checked as it is read, so a missing,
// truncated or damaged font file is an error message, never a crash. CPU only, so layout can
// be tested without a GPU; UiRenderer uploads the atlas. Created by DesktopRunner (and the render
// tests) from the game's font in data/fonts/.
#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <memory>
#include <string>
#include <vector>

namespace pb {

class FontAtlas {
  public:
    struct Quad {
        glm::vec2 min, max;     // in text units (1 = the size the text is set at), y down
        glm::vec2 uvMin, uvMax; // atlas coordinates
    };
    struct Line {
        std::string text;
        float width = 0.0f; // in units of the font size
    };

    static constexpr std::uint32_t kFirstChar = 32; // space
    static constexpr std::uint32_t kEndChar = 256;  // one past the last (Latin-1)
    static constexpr int kMaxAtlasSize = 4096;      // pixels a side
    static constexpr std::size_t kMaxFileBytes = 64u << 20;

    // Bakes `ttfPath` with an em of `pixelSize` atlas pixels; returns null and sets `error`
    // ("font file PATH ...") when the file is missing, is not a font or is damaged.
    static std::unique_ptr<FontAtlas> load(const std::string& ttfPath, float pixelSize,
                                           std::string& error);
    // As load(), from the bytes of a font file; `name` stands for the file in messages.
    static std::unique_ptr<FontAtlas> fromBytes(const std::vector<unsigned char>& ttf,
                                                const std::string& name, float pixelSize,
                                                std::string& error);

    // Decodes UTF-8; broken sequences become U+FFFD.
    static std::vector<std::uint32_t> decode(const std::string& utf8);

    // Width of one line of text in units of the font size.
    float measure(const std::string& utf8) const;
    // Splits on newlines and wraps at word boundaries to `maxWidth` (units of the font size;
    // 0 or less for no wrapping). A word longer than the width stays on its own line.
    std::vector<Line> wrap(const std::string& utf8, float maxWidth) const;
    // Quads of one line starting at pen x = 0 on the baseline y = 0, in units of the font size.
    std::vector<Quad> layoutLine(const std::string& utf8) const;

    float ascent() const { return ascent_; }   // above the baseline, units of the font size
    float descent() const { return descent_; } // below the baseline (positive)
    float lineHeight() const { return lineHeight_; }
    int width() const { return width_; }
    int height() const { return height_; }
    // The atlas, width() * height() bytes of coverage a row after another; empty once dropped.
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    // Frees the atlas's pixels once the one renderer that draws with it has uploaded them; the
    // metrics and the layout stay. Called by DesktopRunner after the renderer is made.
    void dropPixels();

  private:
    // One character's place in the atlas and on the line, in units of the font size.
    struct Glyph {
        float advance = 0.0f;
        glm::vec2 offset{0.0f}; // top left of the bitmap from the pen on the baseline, y down
        glm::vec2 size{0.0f};
        glm::vec2 uvMin{0.0f}, uvMax{0.0f};
    };
    FontAtlas() = default;
    const Glyph& glyph(std::uint32_t codepoint) const;

    int width_ = 0, height_ = 0;
    float ascent_ = 0.8f, descent_ = 0.2f, lineHeight_ = 1.2f;
    std::vector<std::uint8_t> pixels_;
    std::vector<Glyph> glyphs_; // kFirstChar .. kEndChar - 1
};

} // namespace pb
