// A clip's samples: a synthesised clip makes them when first asked for, can let them go once the
// audio backend holds its own copy and makes the same ones again if asked once more, while a
// warm-up (prepare) after letting go does not bring them back; a clip made from given samples
// keeps them whatever it is told.
#include "engine/audio/AudioClip.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace pb::test {
namespace {

struct CountedClip {
    int renders = 0;
    std::shared_ptr<const AudioClip> clip;

    CountedClip() {
        clip = std::make_shared<const AudioClip>("ramp", 22050, 4, [this] {
            ++renders;
            return std::vector<float>{0.0f, 0.25f, 0.5f, 0.75f};
        });
    }
};

TEST(AudioClipTest, ASynthesisedClipLetsItsSamplesGoAndMakesTheSameOnesAgain) {
    CountedClip c;
    EXPECT_FALSE(c.clip->holdsSamples());
    c.clip->prepare();
    EXPECT_EQ(c.renders, 1);
    const std::vector<float> first = c.clip->samples();
    EXPECT_EQ(c.renders, 1) << "made once";
    EXPECT_TRUE(c.clip->holdsSamples());

    c.clip->releaseSamples();
    EXPECT_FALSE(c.clip->holdsSamples());
    c.clip->prepare();
    EXPECT_EQ(c.renders, 1) << "a warm-up after letting go makes nothing";
    EXPECT_FALSE(c.clip->holdsSamples());

    EXPECT_EQ(c.clip->samples(), first) << "asked for again: the same samples";
    EXPECT_EQ(c.renders, 2);
    EXPECT_FLOAT_EQ(c.clip->lengthSeconds(), 4.0f / 22050.0f);
}

TEST(AudioClipTest, AClipOfGivenSamplesKeepsThem) {
    const std::vector<float> given{0.5f, -0.5f, 0.25f};
    const auto clip = std::make_shared<const AudioClip>("given", 44100, given);
    const AudioClip empty;
    for (const AudioClip* c : {clip.get(), &empty}) {
        const std::vector<float> before = c->samples();
        c->releaseSamples();
        c->prepare();
        EXPECT_EQ(c->samples(), before) << c->name;
    }
    EXPECT_TRUE(clip->holdsSamples());
    EXPECT_EQ(clip->samples(), given);
}

} // namespace
} // namespace pb::test
