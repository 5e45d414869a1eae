// The UI font: the shipped face baked into its atlas (what text measures, the glyph of every
// character in reach, the atlas the UI renderer uploads), and missing, truncated or damaged font
// files, which must be an error message naming the file, never a crash.
#include "backends/FontAtlas.h"
#include "ShippedFont.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <set>
#include <unistd.h>

namespace pb::test {
namespace {

// Reads the whole shipped font anew on each call, so a test may damage its copy freely. A file
// that cannot be opened gives an empty vector rather than an error.
std::vector<unsigned char> shippedBytes() {
    std::ifstream in(shippedFontPath(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Encodes one or two bytes, which is enough below 0x800. U+00E9 gives 0xC0 | 3 = 0xC3, then 0x80 |
// 0x29 = 0xA9.
std::string utf8(std::uint32_t cp) {
    if (cp < 0x80)
        return std::string(1, static_cast<char>(cp));
    return {static_cast<char>(0xC0 | (cp >> 6)), static_cast<char>(0x80 | (cp & 0x3F))};
}

// Each test gets a freshly baked atlas. A failed ASSERT in SetUp keeps the test body from running,
// so the tests use `font` without checking it.
class FontAtlasTest : public ::testing::Test {
  protected:
    void SetUp() override {
        font = FontAtlas::load(shippedFontPath(), 48.0f, error);
        ASSERT_TRUE(font) << error;
    }
    std::unique_ptr<FontAtlas> font;
    std::string error;
};

TEST_F(FontAtlasTest, MeasuresWrapsAndLaysOutText) {
    EXPECT_GT(font->measure("WWWW"), font->measure("iiii"));
    EXPECT_NEAR(font->measure("ab"), font->measure("a") + font->measure("b"), 1e-4f);
    // The extra 0.01 em keeps float rounding from pushing "the" to the next line. "car" no longer
    // fits, and the newline forces the third line; neither the space at the break nor the newline
    // is kept in the text.
    const auto lines = font->wrap("Park the car\nnow", font->measure("Park the") + 0.01f);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].text, "Park the");
    EXPECT_EQ(lines[1].text, "car");
    EXPECT_EQ(lines[2].text, "now");
    EXPECT_EQ(font->layoutLine("A B").size(), 2u) << "a space has no quad";
    EXPECT_GT(font->lineHeight(), font->ascent());
}

// Dropping the atlas's pixels after upload leaves everything text layout reads as it was.
TEST_F(FontAtlasTest, DroppingThePixelsKeepsTheLayout) {
    // A second atlas from the same file at the same size, so `font` keeps its pixels and serves as
    // the reference. The comparisons below can then be exact.
    auto dropped = FontAtlas::load(shippedFontPath(), 48.0f, error);
    ASSERT_NE(dropped, nullptr) << error;
    const int w = dropped->width();
    dropped->dropPixels();
    EXPECT_TRUE(dropped->pixels().empty());
    EXPECT_EQ(dropped->width(), w);
    EXPECT_EQ(dropped->ascent(), font->ascent());
    EXPECT_EQ(dropped->lineHeight(), font->lineHeight());
    for (const std::string text : {"PLAY", "Garage 1 200", "\xc3\xa9t\xc3\xa9 ~"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(dropped->measure(text), font->measure(text));
        const auto a = dropped->layoutLine(text), b = font->layoutLine(text);
        // Must stop the test on a mismatch, since the loop indexes `b` by the length of `a`.
        ASSERT_EQ(a.size(), b.size());
        for (std::size_t q = 0; q < a.size(); ++q) {
            EXPECT_EQ(a[q].min, b[q].min);
            EXPECT_EQ(a[q].uvMax, b[q].uvMax);
        }
    }
}

TEST_F(FontAtlasTest, Utf8AndBrokenBytesDecodeSafely) {
    EXPECT_EQ(FontAtlas::decode("Zoë"), (std::vector<std::uint32_t>{'Z', 'o', 0xEB}));
    // 0xC3 announces a second byte, but the string ends there: the decoder must yield the
    // replacement character U+FFFD and not read on.
    EXPECT_EQ(FontAtlas::decode("a\xC3"), (std::vector<std::uint32_t>{'a', 0xFFFD}));
    EXPECT_EQ(font->layoutLine("\xE2\x82\xAC").size(), 1u) << "a missing glyph shows as '?'";
}

// DejaVu Sans Bold has 2048 units to the em: ascender 1901, descender -483, no line gap, and 'A'
// advances 1585 units. Text is laid out in ems, whatever the bake size.
TEST_F(FontAtlasTest, MetricsAreTheFontsInUnitsOfTheEm) {
    EXPECT_NEAR(font->ascent(), 1901.0f / 2048.0f, 1e-4f);
    // The descent is reported as a positive distance although the font stores -483, so the line
    // height is the plain sum 1901 + 483 = 2384 units.
    EXPECT_NEAR(font->descent(), 483.0f / 2048.0f, 1e-4f);
    EXPECT_NEAR(font->lineHeight(), 2384.0f / 2048.0f, 1e-4f);
    EXPECT_NEAR(font->measure("A"), 1585.0f / 2048.0f, 1e-4f);
    // Baked at half the size, the same text must still measure the same number of ems. The
    // tolerance is wider than above because twelve advances are added up.
    const auto small = FontAtlas::load(shippedFontPath(), 24.0f, error);
    ASSERT_TRUE(small) << error;
    EXPECT_NEAR(small->measure("Park the car"), font->measure("Park the car"), 1e-3f);
}

TEST_F(FontAtlasTest, EveryPrintableLatin1CharacterHasItsOwnGlyphInTheAtlas) {
    const int w = font->width();
    ASSERT_EQ(font->height(), w);
    // A power of two shares no bit with the number below it: 1024 & 1023 is 0, while 1536 & 1535
    // is 1024.
    EXPECT_EQ(w & (w - 1), 0) << "a power of two";
    EXPECT_LE(w, FontAtlas::kMaxAtlasSize);
    // One byte per pixel, row after row; the ink search below indexes by y * w + x on that basis.
    ASSERT_EQ(font->pixels().size(), static_cast<std::size_t>(w) * w);
    // Collects the top left corner of each glyph. A set drops duplicates, so two characters
    // sharing a place leave it smaller than `glyphs`.
    std::set<std::pair<float, float>> places;
    std::size_t glyphs = 0;
    // Starts after the space, which has no quad. The loop covers 33 to 126 and 161 to 255, 189
    // characters in all.
    for (std::uint32_t cp = 33; cp < 256; ++cp) {
        if (cp >= 127 && cp <= 160) // DEL, the C1 controls and the no-break space
            continue;
        SCOPED_TRACE(cp);
        const auto quads = font->layoutLine(utf8(cp));
        ASSERT_EQ(quads.size(), 1u);
        const FontAtlas::Quad& q = quads[0];
        EXPECT_GE(q.uvMin.x, 0.0f);
        EXPECT_GE(q.uvMin.y, 0.0f);
        EXPECT_LE(q.uvMax.x, 1.0f);
        EXPECT_LE(q.uvMax.y, 1.0f);
        // The atlas holds the glyph at twice the bake size, so the picture is as sharp as the
        // quad is large at 96 pixels to the em.
        EXPECT_NEAR((q.uvMax.x - q.uvMin.x) * static_cast<float>(w), (q.max.x - q.min.x) * 96.0f,
                    0.01f);
        // The height follows the same rule as the width: a quad half an em high covers 48 atlas
        // pixels.
        EXPECT_NEAR((q.uvMax.y - q.uvMin.y) * static_cast<float>(w), (q.max.y - q.min.y) * 96.0f,
                    0.01f);
        places.insert({q.uvMin.x, q.uvMin.y});
        ++glyphs;
        // The strongest pixel inside the glyph's rectangle. It stays 0 if the coordinates point at
        // an empty part of the atlas.
        int ink = 0;
        for (int y = static_cast<int>(q.uvMin.y * static_cast<float>(w));
             y < static_cast<int>(q.uvMax.y * static_cast<float>(w)); ++y)
            for (int x = static_cast<int>(q.uvMin.x * static_cast<float>(w));
                 x < static_cast<int>(q.uvMax.x * static_cast<float>(w)); ++x)
                ink = std::max<int>(ink, font->pixels()[static_cast<std::size_t>(y) * w + x]);
        EXPECT_GT(ink, 200) << "the glyph is drawn where its quad points";
    }
    EXPECT_EQ(places.size(), glyphs) << "each character has a place of its own";
}

// --- damaged font files ---

// Sets field `field` (8: offset, 12: length) of the table record of `tag` in a TrueType file.
void setTableField(std::vector<unsigned char>& ttf, const char* tag, int field, std::uint32_t v) {
    // TrueType numbers are big-endian. The table count is at byte 4, and 16-byte records follow
    // the 12-byte header, so record 2 starts at byte 44.
    const int tables = ttf[4] << 8 | ttf[5];
    for (int i = 0; i < tables; ++i) {
        unsigned char* record = &ttf[12 + 16 * static_cast<std::size_t>(i)];
        if (std::equal(tag, tag + 4, record)) {
            // Writes the high byte first: 0xFFFFFF00 becomes FF FF FF 00.
            for (int b = 0; b < 4; ++b)
                record[field + b] = static_cast<unsigned char>(v >> (24 - 8 * b));
            return;
        }
    }
    // Without this failure a misspelt tag would leave the font whole, and the case would no longer
    // test its damage.
    ADD_FAILURE() << "the font has no table " << tag;
}

// `name` becomes part of the test's name, so it must be unique and hold only letters, digits or
// underscores.
struct DamageCase {
    const char* name;
    std::function<void(std::vector<unsigned char>&)> damage;
    const char* what; // in the message, after "font file fonts/bad.ttf "
};

// GoogleTest finds this by argument type and prints the case's name instead of the raw bytes of
// the struct.
void PrintTo(const DamageCase& c, std::ostream* os) {
    *os << c.name;
}

class DamagedFont : public ::testing::TestWithParam<DamageCase> {};

TEST_P(DamagedFont, IsRefusedWithAMessageNamingTheFile) {
    std::vector<unsigned char> ttf = shippedBytes();
    // The longest cut below keeps 400000 bytes. On a shorter file that resize would append zeros
    // instead of cutting.
    ASSERT_GT(ttf.size(), 400000u);
    GetParam().damage(ttf);
    std::string error;
    EXPECT_FALSE(FontAtlas::fromBytes(ttf, "fonts/bad.ttf", 48.0f, error));
    // rfind from position 0 can match only at the start, so this is a prefix test: the message may
    // say more after `what`.
    EXPECT_EQ(error.rfind(std::string("font file fonts/bad.ttf ") + GetParam().what, 0), 0u)
        << error;
}

// The expected text depends on how far loading gets. Bad head, loca or hhea records are refused as
// not a font, whereas a bad glyf or maxp offset shows only once a glyph is wanted.
INSTANTIATE_TEST_SUITE_P(
    Files, DamagedFont,
    ::testing::Values(
        DamageCase{"Empty", [](auto& f) { f.clear(); }, "is empty"},
        DamageCase{"HeaderOnly", [](auto& f) { f.resize(12); }, "is damaged or not a font"},
        DamageCase{"CutAt20k", [](auto& f) { f.resize(20000); }, "is damaged or not a font"},
        DamageCase{"CutAt100k", [](auto& f) { f.resize(100000); }, "is damaged or not a font"},
        DamageCase{"CutAt400k", [](auto& f) { f.resize(400000); }, "is damaged or not a font"},
        DamageCase{"HeadOutsideTheFile", [](auto& f) { setTableField(f, "head", 8, 0xFFFFFF00); },
                   "is damaged or not a font"},
        DamageCase{"LocaOutsideTheFile", [](auto& f) { setTableField(f, "loca", 8, 0xFFFFFF00); },
                   "is damaged or not a font"},
        DamageCase{"HheaTooLong", [](auto& f) { setTableField(f, "hhea", 12, 0x7FFFFFFF); },
                   "is damaged or not a font"},
        DamageCase{"GlyphsOutsideTheFile", [](auto& f) { setTableField(f, "glyf", 8, 0xFFFFFF00); },
                   "is damaged or not a UI font: it cannot draw '!'"},
        DamageCase{"GlyphCountOutsideTheFile",
                   [](auto& f) { setTableField(f, "maxp", 8, 0xFFFFFF00); },
                   "is damaged: the glyph of U+0020 cannot be loaded"},
        DamageCase{"Text", [](auto& f) { f.assign(5000, 'x'); }, "is damaged or not a font"}),
    [](const auto& test) { return std::string(test.param.name); });

// The fixed seed makes mutant `i` the same in each run, so a failure can be repeated. Adding,
// removing or reordering a draw from `rng` changes the mutants that follow.
TEST(DamagedFont, SeededMutantsAreTakenOrRefusedNeverACrash) {
    const std::vector<unsigned char> shipped = shippedBytes();
    std::mt19937 rng(7);
    int refused = 0;
    for (int i = 0; i < 100; ++i) {
        std::vector<unsigned char> ttf = shipped;
        // Table records and headers sit at the front: hit them more often than the rest.
        for (int n = 1 + static_cast<int>(rng() % 8); n > 0; --n)
            ttf[rng() % 3 == 0 ? rng() % 2048 : rng() % ttf.size()] =
                static_cast<unsigned char>(rng());
        // About one mutant in four is also cut, possibly to nothing. This comes after the byte
        // changes, which need a file that is not empty.
        if (rng() % 4 == 0)
            ttf.resize(rng() % ttf.size());
        std::string error;
        // A mutant that still loads is fine, since the changed bytes may not matter; only a
        // refusal has its message checked.
        if (!FontAtlas::fromBytes(ttf, "m.ttf", 48.0f, error)) {
            ++refused;
            EXPECT_EQ(error.rfind("font file m.ttf ", 0), 0u) << "mutant " << i << ": " << error;
        }
    }
    EXPECT_GT(refused, 0);
}

TEST(FontAtlasLoad, MissingOrBrokenFontIsAnErrorMessage) {
    std::string error;
    EXPECT_FALSE(FontAtlas::load("/nonexistent/font.ttf", 32.0f, error));
    EXPECT_NE(error.find("/nonexistent/font.ttf"), std::string::npos);
    // This Linux pseudo-file reports a size of 0 yet has content, so the expected message is the
    // one for bad data, not for an empty file.
    EXPECT_FALSE(FontAtlas::load("/proc/self/cmdline", 32.0f, error));
    EXPECT_NE(error.find("is damaged or not a font"), std::string::npos) << error;
    // The process id keeps test processes running at the same time from sharing the file.
    const auto cut = std::filesystem::temp_directory_path() /
                     ("parkbay-font-" + std::to_string(::getpid()) + ".ttf");
    std::vector<unsigned char> bytes = shippedBytes();
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is loaded.
    std::ofstream(cut, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), 100000);
    EXPECT_FALSE(FontAtlas::load(cut.string(), 48.0f, error));
    EXPECT_EQ(error.rfind("font file " + cut.string() + " is damaged", 0), 0u) << error;
    // Reached even when a check above fails, because EXPECT does not leave the test; an ASSERT
    // there would leave the file behind.
    std::filesystem::remove(cut);
}

} // namespace
} // namespace pb::test
