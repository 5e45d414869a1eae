/*
 * Bakes the characters 32 to 255 of a TrueType font into one square coverage atlas and lays out
 * text with the metrics kept beside it. load() reads the file within a size limit and passes its
 * bytes to fromBytes(), which renders each character, packs the bitmaps and converts their
 * measures to units of the font size. Text then goes through decode() to code points and through
 * glyph() to table entries, so measure(), wrap() and layoutLine() agree on widths. Layout reads
 * just the glyph table and so still works after dropPixels().
 */
#include "backends/FontAtlas.h"

#include "backends/FreeTypeFace.h"
#include "engine/core/BoundedFile.h"

#include <algorithm>
#include <iterator>
#include <numeric>

namespace pb {
namespace {

constexpr int kOversample = 2; // glyphs are drawn at twice the em so scaled-up text stays smooth
constexpr int kPadding = 2;    // empty pixels around each glyph, so filtering never bleeds
constexpr int kMinAtlasSize = 512;

// Places each non-empty raster on shelves of a `size` square atlas, tallest first; false when
// they do not all fit. `at` receives each raster's top left corner.
bool pack(const std::vector<FreeTypeFace::Raster>& rasters, int size, std::vector<glm::ivec2>& at) {
    // Sorts indices instead of the rasters, because the caller finds a raster's corner in `at` by
    // the same index. The stable sort keeps equal heights in character order, so a font packs the
    // same way each time.
    std::vector<std::size_t> order(rasters.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return rasters[a].height > rasters[b].height;
    });
    at.assign(rasters.size(), glm::ivec2(0));
    // (x, y) is the next free corner and `shelf` the height of the tallest glyph on the current
    // shelf. With a padding of 2, a glyph 40 pixels wide placed at x = 2 puts the next one at x =
    // 44.
    int x = kPadding, y = kPadding, shelf = 0;
    for (std::size_t i : order) {
        const FreeTypeFace::Raster& r = rasters[i];
        // An empty raster, such as a space, takes no room and keeps the corner (0, 0).
        if (r.width == 0 || r.height == 0)
            continue;
        if (x + r.width + kPadding > size) {
            x = kPadding;
            y += shelf + kPadding;
            shelf = 0;
        }
        // Checked again after the shelf break: this fails when the glyph is too wide even for an
        // empty shelf, or when no height is left below.
        if (x + r.width + kPadding > size || y + r.height + kPadding > size)
            return false;
        at[i] = {x, y};
        x += r.width + kPadding;
        shelf = std::max(shelf, r.height);
    }
    return true;
}

} // namespace

std::unique_ptr<FontAtlas> FontAtlas::load(const std::string& ttfPath, float pixelSize,
                                           std::string& error) {
    std::string text, why;
    switch (BoundedFile::read(ttfPath, kMaxFileBytes, text, why)) {
    case BoundedFile::Problem::None:
        break;
    case BoundedFile::Problem::Missing:
        error = "font file " + ttfPath + " could not be opened";
        return nullptr;
    default:
        error = "font file " + ttfPath + " " + why;
        return nullptr;
    }
    const std::vector<unsigned char> bytes(text.begin(), text.end());
    return fromBytes(bytes, ttfPath, pixelSize, error);
}

std::unique_ptr<FontAtlas> FontAtlas::fromBytes(const std::vector<unsigned char>& ttf,
                                                const std::string& name, float pixelSize,
                                                std::string& error) {
    // Written as a negated range so that NaN, which fails both comparisons, is refused too.
    if (!(pixelSize >= 4.0f && pixelSize <= 256.0f)) {
        error = "font " + name + " cannot be baked at " + std::to_string(pixelSize) + " pixels";
        return nullptr;
    }
    // The 0.5 rounds to the nearest whole pixel: a size of 18.3 gives 36.6 and so an em of 37.
    const int em = static_cast<int>(pixelSize * kOversample + 0.5f);
    auto face = FreeTypeFace::open(ttf, name, em, error);
    if (!face)
        return nullptr;
    // Every character of the range gets its own slot, as the layout indexes them directly.
    std::vector<FreeTypeFace::Raster> rasters(kEndChar - kFirstChar);
    for (std::uint32_t cp = kFirstChar; cp < kEndChar; ++cp) {
        FreeTypeFace::Raster& r = rasters[cp - kFirstChar];
        if (!face->render(cp, em * 4, r, error))
            return nullptr;
        // Every UI text is mostly printable ASCII: a font that cannot draw it is broken.
        if (cp > ' ' && cp < 127 && (!r.mapped || r.width == 0 || r.height == 0)) {
            error = "font file " + name + " is damaged or not a UI font: it cannot draw '" +
                    std::string(1, static_cast<char>(cp)) + "'";
            return nullptr;
        }
    }

    std::unique_ptr<FontAtlas> atlas(new FontAtlas());
    std::vector<glm::ivec2> at;
    int size = kMinAtlasSize;
    // Tries 512, 1024, 2048 and 4096 in turn; pack() resets `at` on each call, so a failed attempt
    // leaves nothing behind.
    while (!pack(rasters, size, at)) {
        size *= 2;
        if (size > kMaxAtlasSize) {
            error = "font " + name + " does not fit a " + std::to_string(kMaxAtlasSize) +
                    " pixel atlas";
            return nullptr;
        }
    }
    atlas->width_ = atlas->height_ = size;
    // Starts fully transparent, which is what makes the padding between glyphs empty.
    atlas->pixels_.assign(static_cast<std::size_t>(size) * size, 0);
    // At a size of 32 this is 1/64, so an advance of 32 atlas pixels becomes 0.5 of the font size.
    const float toUnits = 1.0f / (pixelSize * kOversample); // atlas pixels -> units of the size
    const float toUv = 1.0f / static_cast<float>(size);
    atlas->glyphs_.resize(rasters.size());
    for (std::size_t i = 0; i < rasters.size(); ++i) {
        const FreeTypeFace::Raster& r = rasters[i];
        for (int row = 0; row < r.height; ++row)
            std::copy_n(r.coverage.begin() + static_cast<std::ptrdiff_t>(row) * r.width, r.width,
                        atlas->pixels_.begin() + static_cast<std::ptrdiff_t>(at[i].y + row) * size +
                            at[i].x);
        Glyph& g = atlas->glyphs_[i];
        g.advance = r.advance * toUnits;
        // `top` is measured upwards from the baseline while the layout's y runs down, hence the
        // sign change.
        g.offset = glm::vec2(static_cast<float>(r.left), static_cast<float>(-r.top)) * toUnits;
        g.size = glm::vec2(static_cast<float>(r.width), static_cast<float>(r.height)) * toUnits;
        g.uvMin = glm::vec2(at[i]) * toUv;
        g.uvMax = glm::vec2(at[i] + glm::ivec2(r.width, r.height)) * toUv;
    }
    const FreeTypeFace::Metrics m = face->metrics();
    atlas->ascent_ = m.ascent;
    atlas->descent_ = m.descent;
    // A font that gives no positive line height gets its ascent plus descent instead.
    atlas->lineHeight_ = m.lineHeight > 0.0f ? m.lineHeight : m.ascent + m.descent;
    return atlas;
}

void FontAtlas::dropPixels() {
    // Swapping with an empty temporary gives the memory back; clear() would keep the capacity.
    std::vector<std::uint8_t>().swap(pixels_);
}

std::vector<std::uint32_t> FontAtlas::decode(const std::string& s) {
    std::vector<std::uint32_t> out;
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        // The lead byte's high bits tell how many continuation bytes follow; -1 marks a byte that
        // cannot start a sequence, such as a stray continuation byte.
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        if (extra < 0 || (extra > 0 && i + extra >= s.size())) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // Keeps the lead byte's payload bits. For C3 A9, C3 & 1F is 3, and the loop below makes (3
        // << 6) | 29 hex = E9, which is é.
        std::uint32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        bool bad = false;
        for (int k = 1; k <= extra; ++k) {
            const auto cc = static_cast<unsigned char>(s[i + k]);
            if ((cc >> 6) != 2) {
                bad = true;
                break;
            }
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (bad) {
            out.push_back(0xFFFD);
            // Steps over the lead byte alone, so a valid character inside the broken sequence
            // survives: C3 41 gives U+FFFD and then 'A'.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

const FontAtlas::Glyph& FontAtlas::glyph(std::uint32_t cp) const {
    if (cp >= kFirstChar && cp < kEndChar && cp != 127)
        return glyphs_[cp - kFirstChar];
    // fromBytes() refuses a font that cannot draw '?', so this fallback is visible. U+FFFD from
    // decode() ends up here as well.
    return glyphs_['?' - kFirstChar]; // shown for anything the atlas lacks
}

float FontAtlas::measure(const std::string& utf8) const {
    float w = 0.0f;
    for (std::uint32_t cp : decode(utf8))
        w += glyph(cp).advance;
    return w;
}

std::vector<FontAtlas::Line> FontAtlas::wrap(const std::string& utf8, float maxWidth) const {
    std::vector<Line> lines;
    std::size_t start = 0;
    while (true) {
        const std::size_t nl = utf8.find('\n', start);
        const std::string para = utf8.substr(start, nl == std::string::npos ? nl : nl - start);
        if (maxWidth <= 0.0f) {
            lines.push_back({para, measure(para)});
        } else {
            std::string current;
            std::size_t pos = 0;
            // Tells "no word taken yet" from "an empty word taken", so leading spaces are kept: "
            // a" splits into "" and "a" and is joined again as " a".
            bool any = false;
            // `<=` lets an empty paragraph run once and yield an empty line, so blank lines keep
            // their place.
            while (pos <= para.size()) {
                std::size_t sp = para.find(' ', pos);
                if (sp == std::string::npos)
                    sp = para.size();
                const std::string word = para.substr(pos, sp - pos);
                const std::string candidate = current.empty() && !any ? word : current + " " + word;
                // The first word of a paragraph is accepted whatever its width, so no empty line
                // comes before an overlong word. If each character were 1 wide, "aa bbb cc" at a
                // width of 5 would give "aa", "bbb" and "cc", as each joined pair measures 6.
                if (any && measure(candidate) > maxWidth) {
                    lines.push_back({current, measure(current)});
                    current = word;
                } else {
                    current = candidate;
                }
                any = true;
                pos = sp + 1;
            }
            lines.push_back({current, measure(current)});
        }
        if (nl == std::string::npos)
            break;
        // After a final newline `start` equals the text's size, and the next pass adds one empty
        // line.
        start = nl + 1;
    }
    return lines;
}

std::vector<FontAtlas::Quad> FontAtlas::layoutLine(const std::string& utf8) const {
    std::vector<Quad> quads;
    float x = 0.0f;
    for (std::uint32_t cp : decode(utf8)) {
        const Glyph& g = glyph(cp);
        if (cp != ' ' && cp != 0xA0 && g.size.x > 0.0f && g.size.y > 0.0f) // spaces only advance
            quads.push_back({glm::vec2(x, 0.0f) + g.offset, glm::vec2(x, 0.0f) + g.offset + g.size,
                             g.uvMin, g.uvMax});
        // The pen moves for undrawn characters too, which keeps the quads in step with measure().
        x += g.advance;
    }
    return quads;
}

} // namespace pb
