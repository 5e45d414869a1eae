#include "backends/FontAtlas.h"

#include <stb/stb_rect_pack.h>
#include <stb/stb_truetype.h>

#include <cstring>
#include <fstream>
#include <iterator>

namespace pb {

struct FontAtlas::GlyphInfo : stbtt_packedchar {};

std::unique_ptr<FontAtlas> FontAtlas::load(const std::string& ttfPath, float pixelSize,
                                           std::string& error) {
    std::ifstream in(ttfPath, std::ios::binary);
    if (!in) {
        error = "font file " + ttfPath + " could not be opened";
        return nullptr;
    }
    std::vector<unsigned char> ttf((std::istreambuf_iterator<char>(in)),
                                   std::istreambuf_iterator<char>());
    stbtt_fontinfo info;
    if (ttf.size() < 12 || stbtt_GetFontOffsetForIndex(ttf.data(), 0) < 0 ||
        !stbtt_InitFont(&info, ttf.data(), stbtt_GetFontOffsetForIndex(ttf.data(), 0))) {
        error = "font file " + ttfPath + " is not a TrueType font";
        return nullptr;
    }
    std::unique_ptr<FontAtlas> atlas(new FontAtlas());
    atlas->pixelSize_ = pixelSize;
    atlas->firstChar_ = 32;
    atlas->charCount_ = 256 - 32;
    std::vector<stbtt_packedchar> chars(static_cast<std::size_t>(atlas->charCount_));
    // Grow the atlas until every glyph fits.
    for (int size = 512; size <= 4096; size *= 2) {
        atlas->width_ = atlas->height_ = size;
        atlas->pixels_.assign(static_cast<std::size_t>(size) * size, 0);
        stbtt_pack_context pack;
        if (!stbtt_PackBegin(&pack, atlas->pixels_.data(), size, size, 0, 2, nullptr))
            break;
        stbtt_PackSetOversampling(&pack, 2, 2);
        const int ok = stbtt_PackFontRange(&pack, ttf.data(), 0, STBTT_POINT_SIZE(pixelSize),
                                           atlas->firstChar_, atlas->charCount_, chars.data());
        stbtt_PackEnd(&pack);
        if (ok) {
            atlas->packedChars_.resize(chars.size() * sizeof(stbtt_packedchar));
            std::memcpy(atlas->packedChars_.data(), chars.data(), atlas->packedChars_.size());
            int ascent = 0, descent = 0, gap = 0;
            stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
            const float scale = stbtt_ScaleForMappingEmToPixels(&info, pixelSize) / pixelSize;
            atlas->ascent_ = ascent * scale;
            atlas->descent_ = -descent * scale;
            atlas->lineHeight_ = (ascent - descent + gap) * scale;
            return atlas;
        }
    }
    error = "font " + ttfPath + " does not fit a 4096 pixel atlas";
    return nullptr;
}

std::vector<std::uint32_t> FontAtlas::decode(const std::string& s) {
    std::vector<std::uint32_t> out;
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        if (extra < 0 || (extra > 0 && i + extra >= s.size())) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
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
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

const FontAtlas::GlyphInfo* FontAtlas::glyph(std::uint32_t cp) const {
    const auto* chars = reinterpret_cast<const GlyphInfo*>(packedChars_.data());
    if (cp >= static_cast<std::uint32_t>(firstChar_) &&
        cp < static_cast<std::uint32_t>(firstChar_ + charCount_) && cp != 127)
        return &chars[cp - firstChar_];
    return &chars['?' - firstChar_]; // shown for anything the atlas lacks
}

float FontAtlas::measure(const std::string& utf8) const {
    float w = 0.0f;
    for (std::uint32_t cp : decode(utf8))
        w += glyph(cp)->xadvance;
    return w / pixelSize_;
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
            bool any = false;
            while (pos <= para.size()) {
                std::size_t sp = para.find(' ', pos);
                if (sp == std::string::npos)
                    sp = para.size();
                const std::string word = para.substr(pos, sp - pos);
                const std::string candidate = current.empty() && !any ? word : current + " " + word;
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
        start = nl + 1;
    }
    return lines;
}

std::vector<FontAtlas::Quad> FontAtlas::layoutLine(const std::string& utf8) const {
    std::vector<Quad> quads;
    const auto* chars = reinterpret_cast<const stbtt_packedchar*>(packedChars_.data());
    float x = 0.0f, y = 0.0f;
    for (std::uint32_t cp : decode(utf8)) {
        const auto* g = glyph(cp);
        const int index = static_cast<int>(g - reinterpret_cast<const GlyphInfo*>(chars));
        stbtt_aligned_quad q;
        stbtt_GetPackedQuad(chars, width_, height_, index, &x, &y, &q, 0);
        if (cp != ' ' && cp != 0xA0 && q.x1 > q.x0 && q.y1 > q.y0) // spaces only advance
            quads.push_back({glm::vec2(q.x0, q.y0) / pixelSize_,
                             glm::vec2(q.x1, q.y1) / pixelSize_,
                             {q.s0, q.t0},
                             {q.s1, q.t1}});
    }
    return quads;
}

} // namespace pb
