// What the game makes in code instead of shipping files: the default sound clips and the
// procedural textures of the asset catalogue, plus the link filter of the desktop services.
#include "backends/SdlHostServices.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/assets/TextureSynth.h"
#include "engine/audio/ClipSynth.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <functional>
#include <thread>
#include <vector>

namespace pb::test {
namespace {

// One row of the default clip table. The name is both the trace label and the name the clip itself
// must carry, the two lengths are inclusive bounds in seconds, and loops turns on the seam check.
struct ClipCase {
    const char* name;
    std::function<std::shared_ptr<const AudioClip>()> make;
    float minSeconds, maxSeconds;
    bool loops;
};

TEST(ClipSynth, EveryDefaultClipIsAudibleInRangeAndOfItsLength) {
    const ClipCase cases[] = {
        {"click", ClipSynth::click, 0.02f, 0.2f, false},
        {"confirm", ClipSynth::confirmChime, 0.3f, 1.5f, false},
        {"stars", ClipSynth::starChime, 0.5f, 2.0f, false},
        {"engine", ClipSynth::engineLoop, 0.5f, 2.0f, true},
        {"music_menu", ClipSynth::menuMusic, 6.0f, 20.0f, true},
        {"music_driving", ClipSynth::drivingMusic, 6.0f, 20.0f, true},
    };
    for (const ClipCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto clip = c.make();
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->name, c.name);
        EXPECT_EQ(clip->sampleRate, ClipSynth::kSampleRate);
        EXPECT_GE(clip->lengthSeconds(), c.minSeconds);
        EXPECT_LE(clip->lengthSeconds(), c.maxSeconds);
        // The jump is the largest step between two neighbouring samples, and serves below as the
        // yardstick for a loop's seam.
        float peak = 0.0f, jump = 0.0f;
        for (std::size_t i = 0; i < clip->samples().size(); ++i) {
            peak = std::max(peak, std::abs(clip->samples()[i]));
            // The first sample has no neighbour before it, and i - 1 would wrap round at zero.
            if (i > 0)
                jump = std::max(jump, std::abs(clip->samples()[i] - clip->samples()[i - 1]));
        }
        EXPECT_GT(peak, 0.3f);
        EXPECT_LE(peak, 1.0f);
        if (c.loops) {
            // The seam from the last sample back to the first is no bigger than a usual step.
            const float seam = std::abs(clip->samples().front() - clip->samples().back());
            EXPECT_LE(seam, jump + 1e-4f);
        }
        // This compares pointers, not samples: a second call must hand out the very same clip
        // object.
        EXPECT_EQ(c.make(), clip) << "clips are made once and shared";
    }
}

// A one-shot clip ends where its last note has died away, also when a note rings past the
// clip's own length (the chime's last note ends 0.62 s in, past its 0.6 s): no tail is cut.
TEST(ClipSynth, AOneShotClipKeepsEveryNoteToItsEnd) {
    const struct {
        const char* name;
        std::function<std::shared_ptr<const AudioClip>()> make;
        // Exact counts, so changing a clip's notes or the sample rate means new numbers here.
        std::size_t samples;
    } cases[] = {
        {"click", ClipSynth::click, 1323},
        {"confirm", ClipSynth::confirmChime, 13670},
        {"stars", ClipSynth::starChime, 22050},
        {"thud", ClipSynth::thud, 6615},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<float>& samples = c.make()->samples();
        EXPECT_EQ(samples.size(), c.samples);
    }
    const std::vector<float>& chime = ClipSynth::confirmChime()->samples();
    float tail = 0.0f;
    // Only the part after 0.6 s is scanned. With 13670 samples for 0.62 s, that starts near sample
    // 13230 and leaves about 440 samples to hear.
    for (std::size_t i = static_cast<std::size_t>(0.6f * ClipSynth::kSampleRate); i < chime.size();
         ++i)
        tail = std::max(tail, std::abs(chime[i]));
    EXPECT_GT(tail, 1e-3f) << "the chime's last note rings on past the clip's length";
}

TEST(ClipSynth, AClipMadeOnFirstUseIsMadeOnceForEveryThreadAndKeepsItsLength) {
    // Atomic because the render runs on whichever thread asks first. The clip's lambda holds it by
    // reference, so it is declared before the clip.
    std::atomic<int> renders{0};
    // The render comes up short: the clip still holds the length it promised.
    const AudioClip clip("lazy", 100, 50, [&renders] {
        ++renders;
        return std::vector<float>(30, 0.5f);
    });
    // 50 samples at 100 a second make 0.5 s, known from the constructor's numbers before anything
    // is rendered.
    EXPECT_FLOAT_EQ(clip.lengthSeconds(), 0.5f);
    EXPECT_EQ(renders.load(), 0);
    // Four threads race for the first use, and each must see all 50 samples, not the 30 the render
    // returned.
    std::vector<std::thread> askers;
    for (int i = 0; i < 4; ++i)
        askers.emplace_back([&clip] { EXPECT_EQ(clip.samples().size(), 50u); });
    // Joining comes first so the count is final when read, and because destroying a thread that is
    // still joinable ends the program.
    for (std::thread& t : askers)
        t.join();
    EXPECT_EQ(renders.load(), 1);
    // Index 29 is the last rendered sample, and index 49 lies in the silence that fills up the
    // missing 20.
    EXPECT_FLOAT_EQ(clip.samples()[29], 0.5f);
    EXPECT_FLOAT_EQ(clip.samples()[49], 0.0f);
}

TEST(TextureSynth, EveryCatalogueTextureMakesASquareImageWithAFullMipChain) {
    // Count closes the enum, so a texture added before it is covered without touching this test.
    for (int i = 0; i < static_cast<int>(TextureId::Count); ++i) {
        const auto id = static_cast<TextureId>(i);
        SCOPED_TRACE(std::string(AssetCatalogue::name(id)));
        const TextureImage img = AssetCatalogue::makeTexture(id);
        ASSERT_GT(img.width, 0);
        EXPECT_EQ(img.width, img.height);
        // Four values a pixel: red, green, blue and alpha.
        EXPECT_EQ(img.rgba.size(), static_cast<std::size_t>(img.width * img.height * 4));
        const auto chain = TextureSynth::mipChain(img);
        EXPECT_EQ(chain.back().width, 1);
        EXPECT_EQ(chain.back().height, 1);
        // The chain begins with the full-size image unchanged and halves down to a single pixel.
        EXPECT_EQ(chain.front().rgba, img.rgba);
    }
}

TEST(TextureSynth, BayIsAnOutlineOpenAtItsEntry) {
    auto img = AssetCatalogue::makeTexture(TextureId::Bay);
    ASSERT_TRUE(img.cutout);
    // One size serves both axes, as the textures are square.
    const int n = img.width;
    EXPECT_EQ(img.at(n / 2, n / 2)[3], 0) << "middle of the bay";
    // Index 3 is alpha: 255 where the line is painted, 0 where the ground shows through. Samples
    // are taken two pixels in from an edge, so 2 and n - 3 mirror each other.
    EXPECT_EQ(img.at(2, n / 2)[3], 255) << "side line";
    EXPECT_EQ(img.at(n - 3, n / 2)[3], 255) << "other side line";
    EXPECT_EQ(img.at(n / 2, n - 3)[3], 255) << "far end";
    EXPECT_EQ(img.at(n / 2, 2)[3], 0) << "the entry stays open";
}

TEST(SdlHostServices, OnlyWebAndMailLinksAreOpened) {
    // The scheme decides whatever its letter case, but a space or line break refuses even a web
    // link, as do an empty string and a bare path.
    const std::pair<const char*, bool> table[] = {
        {"https://example.org/privacy", true},
        {"http://example.org", true},
        {"mailto:someone@example.org", true},
        {"HTTPS://EXAMPLE.ORG/x", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://example.org/a b", false},
        {"https://example.org/\nrm", false},
        {"", false},
        {"/usr/bin/xterm", false},
    };
    for (auto [url, ok] : table)
        EXPECT_EQ(SdlHostServices::isOpenableUrl(url), ok) << url;
}

} // namespace
} // namespace pb::test
