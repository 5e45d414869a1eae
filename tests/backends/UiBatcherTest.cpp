// The UI batcher: runs of quads that share a program and a scissor become one batch, in the
// order the quads were added; a change of either starts a new batch.
#include "backends/UiBatcher.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace pb::test {
namespace {

using Kind = UiBatcher::Kind;
using Scissor = UiBatcher::Scissor;

// One quad of `kind` whose first float tags it, so the arrays show what went where.
std::vector<float> quad(Kind kind, float tag) {
    const int stride = kind == Kind::Text ? UiBatcher::kTextFloats : UiBatcher::kImageFloats;
    std::vector<float> v(static_cast<std::size_t>(6 * stride), 0.0f);
    for (int i = 0; i < 6; ++i)
        v[static_cast<std::size_t>(i * stride)] = tag;
    return v;
}

struct Step {
    Kind kind;
    Scissor scissor;
};
struct Expected {
    Kind kind;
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
        {"panels and their labels in turn",
         {{Kind::Plain, all}, {Kind::Plain, all}, {Kind::Text, all}, {Kind::Text, all}},
         {{Kind::Plain, all, 0, 12}, {Kind::Text, all, 0, 12}}},
        {"a program change back and forth keeps the order",
         {{Kind::Plain, all}, {Kind::Text, all}, {Kind::Plain, all}},
         {{Kind::Plain, all, 0, 6}, {Kind::Text, all, 0, 6}, {Kind::Plain, all, 6, 6}}},
        {"an icon between plain panels splits them",
         {{Kind::Plain, all}, {Kind::Detailed, all}, {Kind::Plain, all}},
         {{Kind::Plain, all, 0, 6}, {Kind::Detailed, all, 6, 6}, {Kind::Plain, all, 12, 6}}},
        {"a clipped list splits the same program",
         {{Kind::Plain, all}, {Kind::Plain, list}, {Kind::Plain, list}, {Kind::Plain, all}},
         {{Kind::Plain, all, 0, 6}, {Kind::Plain, list, 6, 12}, {Kind::Plain, all, 18, 6}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UiBatcher b;
        for (const auto& step : c.steps) {
            b.setScissor(step.scissor);
            b.add(step.kind, quad(step.kind, 1.0f));
        }
        EXPECT_EQ(b.items(), static_cast<int>(c.steps.size()));
        ASSERT_EQ(b.batches().size(), c.batches.size());
        for (std::size_t i = 0; i < c.batches.size(); ++i) {
            const auto& got = b.batches()[i];
            const auto& want = c.batches[i];
            EXPECT_EQ(got.kind, want.kind) << "batch " << i;
            EXPECT_EQ(got.scissor, want.scissor) << "batch " << i;
            EXPECT_EQ(got.first, want.first) << "batch " << i;
            EXPECT_EQ(got.count, want.count) << "batch " << i;
        }
    }
}

TEST(UiBatcherTest, VerticesKeepTheOrderTheyWereAddedIn) {
    UiBatcher b;
    b.add(Kind::Plain, quad(Kind::Plain, 1.0f));
    b.add(Kind::Text, quad(Kind::Text, 2.0f));
    b.add(Kind::Detailed, quad(Kind::Detailed, 3.0f));
    b.add(Kind::Text, quad(Kind::Text, 4.0f));
    const auto& img = b.imageVertices();
    const auto& txt = b.textVertices();
    ASSERT_EQ(img.size(), 12u * UiBatcher::kImageFloats);
    ASSERT_EQ(txt.size(), 12u * UiBatcher::kTextFloats);
    EXPECT_EQ(img[0], 1.0f);
    EXPECT_EQ(img[6 * UiBatcher::kImageFloats], 3.0f);
    EXPECT_EQ(txt[0], 2.0f);
    EXPECT_EQ(txt[6 * UiBatcher::kTextFloats], 4.0f);
    // Each batch points at its own quad's vertices.
    ASSERT_EQ(b.batches().size(), 4u);
    EXPECT_EQ(img[static_cast<std::size_t>(b.batches()[2].first * UiBatcher::kImageFloats)], 3.0f);
    EXPECT_EQ(txt[static_cast<std::size_t>(b.batches()[3].first * UiBatcher::kTextFloats)], 4.0f);
}

TEST(UiBatcherTest, EmptyTextsAddNothingAndClearStartsAFreshFrame) {
    UiBatcher b;
    b.add(Kind::Plain, quad(Kind::Plain, 1.0f));
    b.add(Kind::Text, {});
    b.add(Kind::Plain, quad(Kind::Plain, 2.0f));
    ASSERT_EQ(b.batches().size(), 1u); // the empty text does not break the run
    EXPECT_EQ(b.batches()[0].count, 12);
    EXPECT_EQ(b.items(), 2);
    b.setScissor({1, 2, 3, 4});
    b.clear();
    b.add(Kind::Text, quad(Kind::Text, 5.0f));
    ASSERT_EQ(b.batches().size(), 1u);
    EXPECT_EQ(b.batches()[0].first, 0);
    EXPECT_EQ(b.batches()[0].scissor, Scissor{});
    EXPECT_TRUE(b.imageVertices().empty());
}

} // namespace
} // namespace pb::test
