/*
 * Opens a font held in memory, sets it to one pixel size and turns single characters into 8-bit
 * coverage bitmaps. open() hands the object out after its checks have passed, so metrics() and
 * render() use the face without testing it again. The library and the face share one handle
 * object, which also frees them when open() returns early. render() works through the face's one
 * glyph slot, which the next call overwrites, so it copies the pixels out.
 */
#include "backends/FreeTypeFace.h"

#include <algorithm>
#include <cstdio>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

namespace pb {
namespace {

// FreeType's own words for its error codes (Debian builds it without FT_Error_String's table).
const char* describe(FT_Error code) {
#undef FTERRORS_H_
// The error header is a list of FT_ERRORDEF entries between a start and an end macro, so these
// definitions turn it into a switch whose cases return their text. With its include guard
// undefined it is read again here, after the main FreeType header has already pulled it in.
#define FT_ERROR_START_LIST switch (code) {
#define FT_ERRORDEF(e, v, s)                                                                       \
    case v:                                                                                        \
        return s;
#define FT_ERROR_END_LIST }
#include FT_ERRORS_H
    return "unknown error";
}

std::string character(std::uint32_t cp) {
    // The longest result, U+FFFFFFFF, takes ten characters and the terminator; 0x41 gives U+0041.
    char buf[16];
    std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(cp));
    return buf;
}

} // namespace

struct FreeTypeFace::Handles {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    ~Handles() {
        // The face goes before the library, because FT_Done_FreeType also destroys the faces it
        // still holds.
        if (face)
            FT_Done_Face(face);
        if (library)
            FT_Done_FreeType(library);
    }
};

// Defined here, where Handles is complete, as unique_ptr needs to delete it.
FreeTypeFace::~FreeTypeFace() = default;

std::string FreeTypeFace::failure(const std::string& what, int code) const {
    return "font file " + name_ + " " + what + " (FreeType: " + describe(code) + ")";
}

std::unique_ptr<FreeTypeFace> FreeTypeFace::open(std::vector<unsigned char> bytes,
                                                 const std::string& name, int emPixels,
                                                 std::string& error) {
    std::unique_ptr<FreeTypeFace> face(new FreeTypeFace());
    // Set before the first FreeType call, as failure() puts the name in its messages.
    face->name_ = name;
    face->bytes_ = std::move(bytes);
    face->ft_ = std::make_unique<Handles>();
    Handles& ft = *face->ft_;
    if (const FT_Error e = FT_Init_FreeType(&ft.library)) {
        ft.library = nullptr;
        error = face->failure("cannot be read: FreeType does not start", e);
        return nullptr;
    }
    if (face->bytes_.empty()) {
        error = "font file " + name + " is empty";
        return nullptr;
    }
    if (const FT_Error e =
            FT_New_Memory_Face(ft.library, face->bytes_.data(),
                               static_cast<FT_Long>(face->bytes_.size()), 0, &ft.face)) {
        ft.face = nullptr;
        error = face->failure("is damaged or not a font", e);
        return nullptr;
    }
    // metrics() divides by units_per_EM, so a zero is refused here.
    if (!FT_IS_SCALABLE(ft.face) || ft.face->units_per_EM == 0) {
        error = "font file " + name + " has no scalable outlines";
        return nullptr;
    }
    // FreeType picks the Unicode map when it can read one; without it no character is found.
    if (!ft.face->charmap || ft.face->charmap->encoding != FT_ENCODING_UNICODE) {
        error = "font file " + name + " is damaged or not a font: it has no Unicode character map";
        return nullptr;
    }
    if (const FT_Error e = FT_Set_Pixel_Sizes(ft.face, 0, static_cast<FT_UInt>(emPixels))) {
        error = face->failure("cannot be set at " + std::to_string(emPixels) + " pixels", e);
        return nullptr;
    }
    return face;
}

FreeTypeFace::Metrics FreeTypeFace::metrics() const {
    const FT_Face f = ft_->face;
    // The fields below are in font units, whatever the pixel size. The descender is normally
    // negative, so -512 in an em of 2048 becomes a descent of 0.25.
    const float em = static_cast<float>(f->units_per_EM);
    Metrics m;
    m.ascent = static_cast<float>(f->ascender) / em;
    m.descent = -static_cast<float>(f->descender) / em;
    m.lineHeight = static_cast<float>(f->height) / em;
    return m;
}

bool FreeTypeFace::render(std::uint32_t cp, int maxPixels, Raster& out, std::string& error) const {
    const FT_Face f = ft_->face;
    // Unhinted, as the layout uses fractional advances; outlines only, no embedded bitmaps.
    const FT_UInt index = FT_Get_Char_Index(f, cp);
    if (const FT_Error e = FT_Load_Glyph(f, index, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP)) {
        error = failure("is damaged: the glyph of " + character(cp) + " cannot be loaded", e);
        return false;
    }
    FT_GlyphSlot slot = f->glyph;
    if (slot->format != FT_GLYPH_FORMAT_OUTLINE) {
        error = "font file " + name_ + " has no outline for " + character(cp);
        return false;
    }
    // Check the size before rendering: a damaged outline can claim a huge bitmap.
    FT_BBox box;
    FT_Outline_Get_CBox(&slot->outline, &box);
    // Outline coordinates are in 1/64 pixel, so 100 pixels give a limit of 6400. The distance from
    // the pen is bounded too, not just the extent.
    const long limit = static_cast<long>(maxPixels) * 64;
    if (box.xMax - box.xMin > limit || box.yMax - box.yMin > limit || box.xMin < -limit ||
        box.xMax > limit || box.yMin < -limit || box.yMax > limit) {
        error = "font file " + name_ + " is damaged: the glyph of " + character(cp) +
                " is larger than " + std::to_string(maxPixels) + " pixels";
        return false;
    }
    if (const FT_Error e = FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL)) {
        error = failure("is damaged: the glyph of " + character(cp) + " cannot be drawn", e);
        return false;
    }
    const FT_Bitmap& bitmap = slot->bitmap;
    // A blank glyph such as a space has an empty bitmap, which skips these checks and still yields
    // its advance.
    if (bitmap.width > 0 && bitmap.rows > 0 &&
        (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY || bitmap.num_grays != 256 || !bitmap.buffer)) {
        error = "font file " + name_ + " gives no grey bitmap for " + character(cp);
        return false;
    }
    // `out` is first written here, so a failed call leaves it as it was. Index 0 is the font's
    // missing-glyph box.
    out.mapped = index != 0;
    out.width = static_cast<int>(bitmap.width);
    out.height = static_cast<int>(bitmap.rows);
    out.left = slot->bitmap_left;
    out.top = slot->bitmap_top;
    // The linear advance is 16.16 fixed point: 655360 is 10 pixels.
    out.advance = static_cast<float>(slot->linearHoriAdvance) / 65536.0f;
    out.coverage.assign(static_cast<std::size_t>(out.width) * out.height, 0);
    const int pitch = bitmap.pitch;
    for (int row = 0; row < out.height; ++row) {
        // A negative pitch stores the bottom row first.
        const unsigned char* src =
            pitch >= 0 ? bitmap.buffer + static_cast<std::ptrdiff_t>(row) * pitch
                       : bitmap.buffer + static_cast<std::ptrdiff_t>(out.height - 1 - row) * -pitch;
        // Copies the width alone, as the pitch may include padding.
        std::copy(src, src + out.width,
                  out.coverage.begin() + static_cast<std::ptrdiff_t>(row) * out.width);
    }
    return true;
}

} // namespace pb
