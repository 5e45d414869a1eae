// Transforms through the hierarchy, look-at, move-towards and turning in local space; HTML
// colour codes.
#include "engine/core/Engine.h"
#include "engine/services/HtmlColor.h"
#include "support/EngineFixture.h"

#include <functional>
#include <glm/gtc/epsilon.hpp>
#include <utility>
#include <vector>

namespace pb::test {
namespace {

::testing::AssertionResult near(glm::vec3 a, glm::vec3 b, float eps = 1e-4f) {
    // Compares component by component, so each axis may differ by up to eps.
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
    // The child's (0, 0, 1) is doubled by the parent's scale to (0, 0, 2), turned onto +X as (2,
    // 0, 0), then moved by (10, 0, 0).
    EXPECT_TRUE(near(child.transform().position(), {12, 0, 0}));

    // Setting a world position has to undo the parent's move, turn and scale: here the local
    // position becomes (0, 2.5, -5), which the parent maps back to (0, 5, 0).
    child.transform().setPosition({0, 5, 0});
    EXPECT_TRUE(near(child.transform().position(), {0, 5, 0}));
    child.setParentKeepWorld(nullptr);
    // With no parent, local and world values are the same, so the local position must now hold the
    // world one, and the quarter turn that came from the parent must live in the child's own
    // rotation.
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
    // The cases run in this order on the same objects and build on each other: "new parent" moves
    // mid from root to other, and the last case brings it back under root, where the checks after
    // the loop need it.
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
        // Only growth is asked for, not a step of one, so a single change may raise the version
        // several times. The leaf is read even when root or mid changed, which shows that the
        // change reaches two levels down.
        EXPECT_GT(leaf.transform().poseVersion(), before) << what;
    }
    // Changes spread downwards only: moving the leaf below root, or an object outside its tree,
    // leaves root's version alone.
    const auto before = root.transform().poseVersion();
    leaf.transform().setLocalPosition({9, 9, 9});
    other.transform().setLocalPosition({9, 9, 9});
    EXPECT_EQ(root.transform().poseVersion(), before) << "a child or a stranger moving";
}

// World values are kept once worked out: after every change above an object, and after a
// change of parents, its world values are those worked out afresh from the local values down
// the chain, to the bit, however often they were read before.
TEST_F(TransformTest, KeptWorldValuesFollowEveryChangeAbove) {
    auto& root = engine.createObject("root");
    auto& mid = engine.createObject("mid", &root);
    auto& leaf = engine.createObject("leaf", &mid);
    auto& other = engine.createObject("other");
    // The starting poses differ from the defaults, so a value kept from the wrong parent or from
    // before a change would differ visibly from the fresh one.
    other.transform().setLocalPosition({-3, 1, 2});
    root.transform().setLocalPosition({1, 0, 0});
    mid.transform().rotateLocal({0, 1, 0}, 30.0f);
    leaf.transform().setLocalPosition({0, 0, 2});
    // The chain's local values multiplied out from the root down, as if nothing were kept.
    auto fresh = [&] {
        // Walks up from the leaf and puts each parent at the front, so the chain ends up with the
        // topmost object first and the leaf last.
        std::vector<const Transform*> chain;
        for (GameObject* o = &leaf; o; o = o->parent())
            chain.insert(chain.begin(), &o->transform());
        glm::mat4 m = chain.front()->localMatrix();
        glm::quat q = chain.front()->localRotation();
        // The order and the normalising at each step matter, because float products grouped
        // another way can differ in the last bits and the checks below compare exactly. A detached
        // leaf gives a chain of one, so the loop is skipped and its local values are its world
        // values.
        for (std::size_t i = 1; i < chain.size(); ++i) {
            m = m * chain[i]->localMatrix();
            // Rotation is composed from the quaternions and not taken out of the matrix, where
            // root's uneven scale of (2, 1, 1) above a turned child would distort it.
            q = glm::normalize(q * chain[i]->localRotation());
        }
        return std::make_pair(m, q);
    };
    // The changes add up in list order, since nothing is reset between them. Detaching the leaf
    // and then putting it under root takes mid out of its chain, so the last cases cover chains of
    // one and two objects.
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"root moved",
         [&] {
             root.transform().setLocalPosition({0, 2, -1});
         }},
        {"root turned",
         [&] {
             root.transform().rotateWorld({0, 0, 1}, 20.0f);
         }},
        {"root scaled",
         [&] {
             root.transform().setLocalScale({2, 1, 1});
         }},
        {"mid moved in world space",
         [&] {
             mid.transform().setPosition({5, 0, 5});
         }},
        {"mid under another parent", [&] { mid.setParent(&other); }},
        {"mid back, keeping its place", [&] { mid.setParentKeepWorld(&root); }},
        {"leaf detached", [&] { leaf.setParent(nullptr); }},
        {"leaf under root", [&] { leaf.setParent(&root); }},
        {"leaf's own pose",
         [&] {
             leaf.transform().setPositionAndRotation({1, 1, 1}, {0, 0, 1, 0});
         }},
    };
    for (const auto& [what, change] : changes) {
        (void)leaf.transform().position(); // read, so there is a kept value to go stale
        (void)leaf.transform().inverseTransformPoint({0, 0, 0});
        change();
        // Worked out after the change, and from local values only, so nothing kept by the
        // transforms can leak into the expected result.
        const auto [matrix, rotation] = fresh();
        // Exact equality on purpose: a tolerance could hide a stale value that lies close to the
        // right one.
        EXPECT_TRUE(leaf.transform().worldMatrix() == matrix) << what;
        EXPECT_TRUE(leaf.transform().rotation() == rotation) << what;
        EXPECT_TRUE(near(leaf.transform().position(), glm::vec3(matrix[3]))) << what;
        // Column 3 of the matrix is the leaf's world position, which must map back to its local
        // origin. An inverse left over from before a change that moved the leaf would give another
        // point.
        EXPECT_TRUE(near(leaf.transform().inverseTransformPoint(glm::vec3(matrix[3])), {0, 0, 0}))
            << what;
    }
}

TEST_F(TransformTest, LookAtAndMoveTowards) {
    auto& o = engine.createObject("o");
    o.transform().setLocalPosition({1, 0, 1});
    // The argument is a world point, not a direction: from (1, 0, 1) to (1, 0, 11) the offset is
    // (0, 0, 10), so forward is +Z. The next target is offset by (-10, 0, 0), which gives -X.
    o.transform().lookAt({1, 0, 11});
    EXPECT_TRUE(near(o.transform().forward(), {0, 0, 1}));
    o.transform().lookAt({-9, 0, 1});
    EXPECT_TRUE(near(o.transform().forward(), {-1, 0, 0}));
    EXPECT_TRUE(near(o.transform().up(), {0, 1, 0}));

    EXPECT_TRUE(near(Transform::moveTowards({0, 0, 0}, {10, 0, 0}, 3), {3, 0, 0}));
    // The target is 1 away and the step is 3, so the result is the target itself.
    EXPECT_TRUE(near(Transform::moveTowards({0, 0, 0}, {1, 0, 0}, 3), {1, 0, 0}))
        << "never overshoots";
}

TEST(HtmlColor, ParsesCodesAndNames) {
    struct Case {
        const char* text;
        std::optional<glm::vec4> expected;
    };
    // Eight digits carry alpha last, so 80 is 128 of 255. In the short forms each digit is
    // doubled: the 8 in "#0f08" becomes 88, which is 136. Bad digits, a length of five, a missing
    // hash and empty text must all give no colour.
    const Case cases[] = {
        {"#FF0000", glm::vec4(1, 0, 0, 1)}, {"#00ff0080", glm::vec4(0, 1, 0, 128 / 255.0f)},
        {"#fff", glm::vec4(1, 1, 1, 1)},    {"#0f08", glm::vec4(0, 1, 0, 136 / 255.0f)},
        {"red", glm::vec4(1, 0, 0, 1)},     {"White", glm::vec4(1, 1, 1, 1)},
        {"#GG0000", std::nullopt},          {"#12345", std::nullopt},
        {"FF0000", std::nullopt},           {"", std::nullopt},
    };
    for (const Case& c : cases) {
        const auto got = parseHtmlColor(c.text);
        // Stops the test on a mismatch, so whenever a colour was parsed below, an expected one
        // exists to be dereferenced.
        ASSERT_EQ(got.has_value(), c.expected.has_value()) << c.text;
        if (got) {
            EXPECT_TRUE(glm::all(glm::epsilonEqual(*got, *c.expected, 1e-6f))) << c.text;
        }
    }
}

} // namespace
} // namespace pb::test
