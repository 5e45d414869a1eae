// The animated props: texture scrolling of road strips and parking markers, and the spinning
// props. All of them step once per rendered frame, whatever the frame's length.
#include "effects/MeshSize.h"
#include "effects/OffsetTransition.h"
#include "effects/ParkingAnimationScript.h"
#include "effects/RotateThis.h"
#include "effects/RotateThisAlongAxis.h"
#include "engine/render/MeshRenderer.h"
#include "support/EngineFixture.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <vector>

namespace pb::test {
namespace {

// Each test creates its props inside build(), then advances whole frames and reads back what the
// components wrote to the materials or transforms.
class AnimatedPropsTest : public EngineFixture {
  protected:
    // A prop with its own copy of `material`, as the scene builders make them.
    GameObject& prop(const std::string& name, const Material& material) {
        // The mesh is null because the scrolling tests read only the material.
        GameObject& o = engine.createObject(name);
        o.addComponent<MeshRenderer>(nullptr, material);
        return o;
    }
    // Reads the renderer's own first material, so the object needs a MeshRenderer holding at least
    // one.
    static glm::vec2 mainTex(const GameObject& o) {
        return o.getComponent<MeshRenderer>()->materials.front().textureOffset("_MainTex");
    }
};

// A frame writes the current offset to the material and only then adds 0.007, so the field runs
// one step ahead of what is shown: after frame one the strip shows 0 and the field holds 0.007.
TEST_F(AnimatedPropsTest, OffsetTransitionShowsTheOffsetBeforeSteppingIt) {
    Material source;
    // Neither value is zero, so the checks can tell that the strip overwrites both x and y instead
    // of adding to what the material had.
    source.setTextureOffset("_MainTex", {0.3f, 0.4f});
    GameObject *fromZero = nullptr, *fromPreset = nullptr;
    OffsetTransition *a = nullptr, *b = nullptr;
    build([&] {
        fromZero = &prop("Strip A", source);
        a = &fromZero->addComponent<OffsetTransition>();
        fromPreset = &prop("Strip B", source);
        b = &fromPreset->addComponent<OffsetTransition>();
        // Set before the first frame, so scrolling starts from here: 0.5 is shown first, then
        // 0.507.
        b->offset = 0.5f;
    });

    frames(1, 0.5f);
    EXPECT_EQ(mainTex(*fromZero), glm::vec2(0.0f, 0.0f)) << "the first frame shows the start";
    EXPECT_EQ(mainTex(*fromPreset), glm::vec2(0.5f, 0.0f));
    EXPECT_FLOAT_EQ(a->offset, 0.007f);

    // This frame is 500 times shorter than the last, yet the step has the same size.
    frames(1, 0.001f);
    EXPECT_FLOAT_EQ(mainTex(*fromZero).x, 0.007f) << "one step per frame, not per second";
    EXPECT_FLOAT_EQ(mainTex(*fromPreset).x, 0.507f);
    EXPECT_FLOAT_EQ(mainTex(*fromZero).y, 0.0f);

    // Each strip scrolls its own material copy; the shared source is never touched.
    EXPECT_EQ(source.textureOffset("_MainTex"), glm::vec2(0.3f, 0.4f));
    EXPECT_NE(a->startMaterial, b->startMaterial);
}

// The offset is not wrapped at one. After 200 frames the field is near 1.4 and the material, one
// step behind, near 1.393. The tolerance leaves room for rounding built up over 200 additions.
TEST_F(AnimatedPropsTest, OffsetTransitionKeepsGrowingPastOne) {
    OffsetTransition* strip = nullptr;
    build([&] { strip = &prop("Strip", Material{}).addComponent<OffsetTransition>(); });
    frames(200);
    EXPECT_NEAR(strip->offset, 200 * 0.007f, 1e-3f);
    EXPECT_NEAR(mainTex(strip->gameObject()).x, 199 * 0.007f, 1e-3f);
}

TEST_F(AnimatedPropsTest, ParkingMarkerCyclesThroughOneHundredAndOneOffsets) {
    GameObject* marker = nullptr;
    ParkingAnimationScript* anim = nullptr;
    build([&] {
        marker = &prop("Marker", Material{});
        anim = &marker->addComponent<ParkingAnimationScript>();
    });

    std::vector<float> shown;
    // Three full cycles, so the wrap back to zero is passed twice.
    for (int f = 0; f < 3 * 101; ++f) {
        frames(1, 0.25f);
        const glm::vec2 offset = mainTex(*marker);
        ASSERT_EQ(offset.x, 0.0f) << "frame " << f;
        shown.push_back(offset.y);
    }
    EXPECT_EQ(shown[0], 0.0f);
    // The first value and 100 rising ones make up the 101 offsets. Frame index 100 still shows a
    // value under one, and index 101 is back at zero.
    for (int f = 1; f <= 100; ++f)
        ASSERT_GT(shown[f], shown[f - 1]) << "frame " << f;
    EXPECT_LT(shown[100], 1.0f);
    EXPECT_GT(shown[100], 0.99f) << "float steps leave the hundredth just below one";
    EXPECT_EQ(shown[101], 0.0f);
    // Exact equality holds because each cycle restarts at exactly zero and repeats the same
    // additions, rounding included.
    for (std::size_t f = 101; f < shown.size(); ++f)
        ASSERT_EQ(shown[f], shown[f - 101]) << "frame " << f;
    EXPECT_GE(anim->i, 0.0f);
    EXPECT_LT(anim->i, 1.0f);
}

// Degrees between two orientations.
float angleBetween(const glm::quat& a, const glm::quat& b) {
    // The dot product is the cosine of half the angle: for a 90 degree turn it is 0.7071, whose
    // arc cosine of 45 is doubled. The absolute value is needed because q and -q are the same
    // orientation, and the cap because rounding just above one would make acos return NaN.
    const float d = std::min(1.0f, std::abs(glm::dot(glm::normalize(a), glm::normalize(b))));
    return glm::degrees(2.0f * std::acos(d));
}

TEST_F(AnimatedPropsTest, RotatorsTurnAboutTheirOwnAxisOncePerFrame) {
    const glm::vec3 X{1, 0, 0}, Y{0, 1, 0}, Z{0, 0, 1};
    struct Case {
        const char* name;
        float speed;
        bool x, y, z;
        glm::vec3 expectedAxis; // zero: no turn
    };
    // When several flags are set only one axis turns, taken in the order x, y, z; the turns are
    // not combined. A negative speed keeps the axis and reverses the turn.
    const Case cases[] = {
        {"x only", 10.0f, true, false, false, X},
        {"y only", 10.0f, false, true, false, Y},
        {"z only", 10.0f, false, false, true, Z},
        {"x and z: x wins", 10.0f, true, false, true, X},
        {"y and z: y wins", 10.0f, false, true, true, Y},
        {"all set: x wins", 10.0f, true, true, true, X},
        {"none set", 10.0f, false, false, false, glm::vec3(0)},
        {"negative speed", -10.0f, true, false, false, X},
    };
    // A tilted start, so that turning about a world axis instead would show.
    const glm::quat start = glm::quat(glm::radians(glm::vec3(20, 45, 70)));
    constexpr int kFrames = 3;

    std::vector<RotateThisAlongAxis*> rotators;
    RotateThis* spinner = nullptr;
    build([&] {
        for (const Case& c : cases) {
            GameObject& o = engine.createObject(c.name);
            o.transform().setLocalRotation(start);
            auto& r = o.addComponent<RotateThisAlongAxis>();
            r.speed = c.speed;
            r.x = c.x;
            r.y = c.y;
            r.z = c.z;
            // Pushed in the order of the cases, so index n below pairs each rotator with its case.
            rotators.push_back(&r);
        }
        GameObject& o = engine.createObject("Spinner");
        o.transform().setLocalRotation(start);
        spinner = &o.addComponent<RotateThis>();
        spinner->speed = -7.5f;
    });
    // Half-second frames tell the two readings of speed apart: 10 per frame gives 30 degrees after
    // three frames, while 10 per second would give 15.
    frames(kFrames, 0.5f);

    for (std::size_t n = 0; n < std::size(cases); ++n) {
        const Case& c = cases[n];
        // Multiplying on the right of the start turns about the prop's own axis; on the left it
        // would turn about the world's.
        const glm::quat expected =
            c.expectedAxis == glm::vec3(0)
                ? start
                : start * glm::angleAxis(glm::radians(kFrames * c.speed), c.expectedAxis);
        EXPECT_LT(angleBetween(rotators[n]->transform().localRotation(), expected), 0.01f)
            << c.name;
    }
    // RotateThis has no axis flags here and turns about its own Y: three frames at -7.5 make -22.5
    // degrees.
    const glm::quat spun = start * glm::angleAxis(glm::radians(kFrames * -7.5f), Y);
    EXPECT_LT(angleBetween(spinner->transform().localRotation(), spun), 0.01f);
}

// Without a renderer the material and mesh pointers stay null and the frames still run. The
// rotation check shows that the other components on the same object are not held up.
TEST_F(AnimatedPropsTest, PropsWithoutARendererKeepRunning) {
    GameObject* bare = nullptr;
    build([&] {
        bare = &engine.createObject("Bare");
        bare->addComponent<OffsetTransition>();
        bare->addComponent<ParkingAnimationScript>();
        bare->addComponent<RotateThis>().speed = 90.0f;
        bare->addComponent<MeshSize>();
    });
    frames(3);
    EXPECT_EQ(bare->getComponent<OffsetTransition>()->startMaterial, nullptr);
    EXPECT_EQ(bare->getComponent<ParkingAnimationScript>()->mat, nullptr);
    EXPECT_EQ(bare->getComponent<MeshSize>()->meshFilter, nullptr);
    // Three frames at 90 degrees each, from an unrotated start.
    const glm::quat turned = glm::angleAxis(glm::radians(270.0f), glm::vec3(0, 1, 0));
    EXPECT_LT(angleBetween(bare->transform().localRotation(), turned), 0.01f);
}

} // namespace
} // namespace pb::test
