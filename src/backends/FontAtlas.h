// FontAtlas: a TrueType font baked by stb_truetype into one alpha atlas (printable ASCII and
// Latin-1), with the metrics to lay out UTF-8 text: wrapped lines, their widths and glyph quads.
// CPU only, so layout can be tested without a GPU; UiRenderer uploads the atlas. Created by
// UiRenderer from the bundled DejaVu fonts.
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

    // Bakes `ttfPath` with an em of `pixelSize` atlas pixels; returns null and sets `error` when
    // the file is missing or not a font.
    static std::unique_ptr<FontAtlas> load(const std::string& ttfPath, float pixelSize,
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
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }

  private:
    FontAtlas() = default;
    struct GlyphInfo;
    const GlyphInfo* glyph(std::uint32_t codepoint) const;

    int width_ = 0, height_ = 0;
    float pixelSize_ = 1.0f;
    float ascent_ = 0.8f, descent_ = 0.2f, lineHeight_ = 1.2f;
    std::vector<std::uint8_t> pixels_;
    std::vector<std::uint8_t> packedChars_; // stbtt_packedchar records, kept opaque here
    int firstChar_ = 32;
    int charCount_ = 0;
};

} // namespace pb
