// The UI batcher: runs of quads that share a program and a scissor become one batch, in the
// order the quads were added; plain shapes and glyphs share a program, icons take another, and
// a change of program or scissor starts a new batch.
#include "backends/UiBatcher.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace pb::test {
namespace {

using Kind = UiBatcher::Kind;
using Program = UiBatcher::Program;
using Scissor = UiBatcher::Scissor;

// One quad of `kind` whose first float tags it, so the array shows what went where.
std::vector<float> quad(float tag) {
    std::vector<float> v(static_cast<std::size_t>(6 * UiBatcher::kFloats), 0.0f);
    for (int i = 0; i < 6; ++i)
        v[static_cast<std::size_t>(i * UiBatcher::kFloats)] = tag;
    return v;
}

struct Step {
    Kind kind;
    Scissor scissor;
};
struct Expected {
    Program program;
    Scissor scissor;
    int first, count;
};

TEST(UiBatcherTest, RunsShareABatchAndChangesSplitIt) {
    const Scissor all{0, 0, 320, 180}, list{10, 20, 100, 50};
    struct Case {
        std::string name;
        std::vector<Step> steps;
        std::vector<Expected> batches;
    };
    const std::vector<Case> cases = {
        {"panels and their labels in turn join one run",
         {{Kind::Plain, all}, {Kind::Text, all}, {Kind::Plain, all}, {Kind::Text, all}},
         {{Program::Base, all, 0, 24}}},
        {"an icon between a panel and its label splits them",
         {{Kind::Plain, all}, {Kind::Detailed, all}, {Kind::Text, all}},
         {{Program::Base, all, 0, 6}, {Program::Detailed, all, 6, 6}, {Program::Base, all, 12, 6}}},
        {"icons in a row share the detailed run",
         {{Kind::Detailed, all}, {Kind::Detailed, all}, {Kind::Plain, all}},
         {{Program::Detailed, all, 0, 12}, {Program::Base, all, 12, 6}}},
        {"a large card and a dim take programs of their own, in order",
         {{Kind::Plain, all},
          {Kind::Large, all},
          {Kind::Text, all},
          {Kind::Solid, all},
          {Kind::Solid, all}},
         {{Program::Base, all, 0, 6},
          {Program::Plain, all, 6, 6},
          {Program::Base, all, 12, 6},
          {Program::Flat, all, 18, 12}}},
        {"a clipped list splits the same program",
         {{Kind::Plain, all}, {Kind::Text, list}, {Kind::Plain, list}, {Kind::Text, all}},
         {{Program::Base, all, 0, 6}, {Program::Base, list, 6, 12}, {Program::Base, all, 18, 6}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UiBatcher b;
        for (const auto& step : c.steps) {
            b.setScissor(step.scissor);
            b.add(step.kind, quad(1.0f));
        }
        EXPECT_EQ(b.items(), static_cast<int>(c.steps.size()));
        ASSERT_EQ(b.batches().size(), c.batches.size());
        for (std::size_t i = 0; i < c.batches.size(); ++i) {
            const auto& got = b.batches()[i];
            const auto& want = c.batches[i];
            EXPECT_EQ(got.program, want.program) << "batch " << i;
            EXPECT_EQ(got.scissor, want.scissor) << "batch " << i;
            EXPECT_EQ(got.first, want.first) << "batch " << i;
            EXPECT_EQ(got.count, want.count) << "batch " << i;
        }
    }
}

TEST(UiBatcherTest, VerticesKeepTheOrderTheyWereAddedIn) {
    UiBatcher b;
    const Kind kinds[] = {Kind::Plain, Kind::Text, Kind::Detailed, Kind::Text};
    for (int i = 0; i < 4; ++i)
        b.add(kinds[i], quad(static_cast<float>(i + 1)));
    const auto& v = b.vertices();
    ASSERT_EQ(v.size(), 24u * UiBatcher::kFloats);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(v[static_cast<std::size_t>(i * 6 * UiBatcher::kFloats)],
                  static_cast<float>(i + 1))
            << "quad " << i;
    // Each batch points at its own quads' vertices: the plain panel and the glyph, the icon,
    // the last glyph.
    ASSERT_EQ(b.batches().size(), 3u);
    const float firstTags[] = {1.0f, 3.0f, 4.0f};
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(v[static_cast<std::size_t>(b.batches()[i].first * UiBatcher::kFloats)],
                  firstTags[i])
            << "batch " << i;
}

TEST(UiBatcherTest, EmptyTextsAddNothingAndClearStartsAFreshFrame) {
    UiBatcher b;
    b.add(Kind::Plain, quad(1.0f));
    b.add(Kind::Text, {});
    b.add(Kind::Detailed, {});
    b.add(Kind::Plain, quad(2.0f));
    ASSERT_EQ(b.batches().size(), 1u); // the empty text and icon do not break the run
    EXPECT_EQ(b.batches()[0].count, 12);
    EXPECT_EQ(b.items(), 2);
    b.setScissor({1, 2, 3, 4});
    b.clear();
    b.add(Kind::Text, quad(5.0f));
    ASSERT_EQ(b.batches().size(), 1u);
    EXPECT_EQ(b.batches()[0].first, 0);
    EXPECT_EQ(b.batches()[0].scissor, Scissor{});
    EXPECT_EQ(b.vertices().size(), 6u * UiBatcher::kFloats);
}

} // namespace
} // namespace pb::test
