// Transforms through the hierarchy, look-at, move-towards and turning in local space; HTML
// colour codes.
#include "engine/core/Engine.h"
#include "engine/services/HtmlColor.h"
#include "support/EngineFixture.h"

#include <functional>
#include <glm/gtc/epsilon.hpp>
#include <utility>

namespace pb::test {
namespace {

::testing::AssertionResult near(glm::vec3 a, glm::vec3 b, float eps = 1e-4f) {
    if (glm::all(glm::epsilonEqual(a, b, eps)))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") vs ("
                                         << b.x << ", " << b.y << ", " << b.z << ")";
}

class TransformTest : public EngineFixture {};

TEST_F(TransformTest, WorldValuesComposeThroughParents) {
    auto& parent = engine.createObject("parent");
    auto& child = engine.createObject("child", &parent);
    parent.transform().setLocalPosition({10, 0, 0});
    parent.transform().rotateLocal({0, 1, 0}, 90.0f); // forward now points along +X
    parent.transform().setLocalScale(glm::vec3(2.0f));
    child.transform().setLocalPosition({0, 0, 1});
    EXPECT_TRUE(near(parent.transform().forward(), {1, 0, 0}));
    EXPECT_TRUE(near(child.transform().position(), {12, 0, 0}));

    child.transform().setPosition({0, 5, 0});
    EXPECT_TRUE(near(child.transform().position(), {0, 5, 0}));
    child.setParentKeepWorld(nullptr);
    EXPECT_TRUE(near(child.transform().localPosition(), {0, 5, 0}));
    EXPECT_TRUE(near(child.transform().forward(), {1, 0, 0}));
}

// The physics world skips every object whose pose version it has seen, so each change that can
// move an object must show, and changes that cannot move it must not matter to correctness.
TEST_F(TransformTest, PoseVersionGrowsWithEveryChangeThatCanMoveAnObject) {
    auto& root = engine.createObject("root");
    auto& mid = engine.createObject("mid", &root);
    auto& leaf = engine.createObject("leaf", &mid);
    auto& other = engine.createObject("other");
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"own position",
         [&] {
             leaf.transform().setLocalPosition({1, 2, 3});
         }},
        {"own rotation",
         [&] {
             leaf.transform().rotateLocal({0, 1, 0}, 10.0f);
         }},
        {"own scale", [&] { leaf.transform().setLocalScale(glm::vec3(2.0f)); }},
        {"world position",
         [&] {
             leaf.transform().setPosition({4, 0, 0});
         }},
        {"world pose",
         [&] {
             leaf.transform().setPositionAndRotation({0, 1, 0}, {1, 0, 0, 0});
         }},
        {"parent's position",
         [&] {
             mid.transform().setLocalPosition({0, 0, 5});
         }},
        {"root's rotation",
         [&] {
             root.transform().rotateWorld({0, 1, 0}, 45.0f);
         }},
        {"root's scale", [&] { root.transform().setLocalScale(glm::vec3(3.0f)); }},
        {"new parent", [&] { mid.setParent(&other); }},
        {"new parent keeping the world pose", [&] { mid.setParentKeepWorld(&root); }},
    };
    for (const auto& [what, change] : cases) {
        const auto before = leaf.transform().poseVersion();
        change();
        EXPECT_GT(leaf.transform().poseVersion(), before) << what;
    }
    const auto before = root.transform().poseVersion();
    leaf.transform().setLocalPosition({9, 9, 9});
    other.transform().setLocalPosition({9, 9, 9});
    EXPECT_EQ(root.transform().poseVersion(), before) << "a child or a stranger moving";
}

TEST_F(TransformTest, LookAtAndMoveTowards) {
    auto& o = engine.createObject("o");
    o.transform().setLocalPosition({1, 0, 1});
    o.transform().lookAt({1, 0, 11});
    EXPECT_TRUE(near(o.transform().forward(), {0, 0, 1}));
    o.transform().lookAt({-9, 0, 1});
    EXPECT_TRUE(near(o.transform().forward(), {-1, 0, 0}));
    EXPECT_TRUE(near(o.transform().up(), {0, 1, 0}));

    EXPECT_TRUE(near(Transform::moveTowards({0, 0, 0}, {10, 0, 0}, 3), {3, 0, 0}));
    EXPECT_TRUE(near(Transform::moveTowards({0, 0, 0}, {1, 0, 0}, 3), {1, 0, 0}))
        << "never overshoots";
}

TEST(HtmlColor, ParsesCodesAndNames) {
    struct Case {
        const char* text;
        std::optional<glm::vec4> expected;
    };
    const Case cases[] = {
        {"#FF0000", glm::vec4(1, 0, 0, 1)}, {"#00ff0080", glm::vec4(0, 1, 0, 128 / 255.0f)},
        {"#fff", glm::vec4(1, 1, 1, 1)},    {"#0f08", glm::vec4(0, 1, 0, 136 / 255.0f)},
        {"red", glm::vec4(1, 0, 0, 1)},     {"White", glm::vec4(1, 1, 1, 1)},
        {"#GG0000", std::nullopt},          {"#12345", std::nullopt},
        {"FF0000", std::nullopt},           {"", std::nullopt},
    };
    for (const Case& c : cases) {
        const auto got = parseHtmlColor(c.text);
        ASSERT_EQ(got.has_value(), c.expected.has_value()) << c.text;
        if (got) {
            EXPECT_TRUE(glm::all(glm::epsilonEqual(*got, *c.expected, 1e-6f))) << c.text;
        }
    }
}

} // namespace
} // namespace pb::test
