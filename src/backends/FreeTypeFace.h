// FreeTypeFace: one face of a font file opened with FreeType, which checks the file's tables as it
// reads them, and the glyphs rasterised from it as 8-bit coverage bitmaps. Any failure is an error
// message naming the file. Owns its FreeType library instance and the font's bytes, which FreeType
// reads for as long as the face lives. Created by FontAtlas while it bakes an atlas.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace pb {

class FreeTypeFace {
  public:
    // One rasterised glyph, in pixels of the size set with open().
    struct Raster {
        int width = 0, height = 0;
        int left = 0, top = 0;              // bitmap's top left from the pen, y up
        float advance = 0.0f;               // unhinted
        bool mapped = false;                // the font has a glyph of its own for the character
        std::vector<std::uint8_t> coverage; // width * height, top row first
    };
    struct Metrics {
        float ascent = 0.0f, descent = 0.0f, lineHeight = 0.0f; // shares of the em
    };

    // The first face of `bytes` with an em of `emPixels`; null with "font file NAME ..." in
    // `error` when FreeType cannot read it or it has no scalable outlines.
    static std::unique_ptr<FreeTypeFace> open(std::vector<unsigned char> bytes,
                                              const std::string& name, int emPixels,
                                              std::string& error);
    ~FreeTypeFace();
    FreeTypeFace(const FreeTypeFace&) = delete;
    FreeTypeFace& operator=(const FreeTypeFace&) = delete;

    Metrics metrics() const;
    // The glyph of `codepoint` (the font's missing-glyph box when it has none); false with the
    // reason in `error` when the outline is damaged or larger than `maxPixels` a side.
    bool render(std::uint32_t codepoint, int maxPixels, Raster& out, std::string& error) const;

  private:
    FreeTypeFace() = default;
    std::string failure(const std::string& what, int code) const;

    struct Handles;
    std::unique_ptr<Handles> ft_;
    std::vector<unsigned char> bytes_;
    std::string name_;
};

} // namespace pb
