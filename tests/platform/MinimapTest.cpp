// The minimap as an engine model: its top-down camera follows the player in a corner viewport,
// and its marker icons sit where their targets are, stay inside the map, and go away when
// removed or when their target does.
#include "platform/Minimap.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiImage.h"
#include "support/EngineFixture.h"

#include <glm/gtc/quaternion.hpp>

namespace pb::test {
namespace {

// Checks the minimap by what it leaves in the engine: a second camera with its own viewport, and
// icons laid out on a canvas. The fixture builds a player, a bay and a map on a 1920 by 1080
// screen and runs one frame. Tests then move or switch the objects and compare the icons' canvas
// rectangles with the map's own rectangle. Changes to a target's position, heading or active state
// need a frame before the icons are read, while switching the map itself is checked without one.
class MinimapTest : public EngineFixture {
  protected:
    void SetUp() override {
        engine.ui().setScreenSize({1920, 1080});
        build([&] {
            player = &engine.createObject("Player");
            bay = &engine.createObject("Bay");
            map = &engine.createObject("Minimap").addComponent<Minimap>();
            map->worldSpan = 40.0f; // 340 canvas units for 40 m: 8.5 units a metre
        });
        map->setPlayer(&player->transform());
        frames(1);
    }
    // With no icon this gives (-1, -1), a point off the screen, so a missing marker fails the
    // position checks instead of crashing on a null pointer.
    glm::vec2 iconCentre(GameObject& target) {
        GameObject* icon = map->markerIcon(target);
        return icon ? engine.ui().worldRect(*icon).center() : glm::vec2(-1.0f);
    }

    GameObject* player = nullptr;
    GameObject* bay = nullptr;
    Minimap* map = nullptr;
};

TEST_F(MinimapTest, TopDownOrthographicCameraInTheTopRightCorner) {
    Camera* cam = map->camera();
    ASSERT_NE(cam, nullptr);
    EXPECT_TRUE(cam->orthographic);
    // An orthographic size is half the visible height: a span of 40 m gives 20.
    EXPECT_FLOAT_EQ(cam->orthographicSize, 20.0f);
    EXPECT_GT(cam->depth, 0) << "drawn after the main view";
    EXPECT_NEAR(cam->transform().forward().y, -1.0f, 1e-4f);
    const Rect r = map->mapRect();
    // Canvas y grows downwards, so the top right corner is the largest x and the smallest y, each
    // held in by the margin.
    EXPECT_FLOAT_EQ(r.max.x, 1920.0f - map->margin);
    EXPECT_FLOAT_EQ(r.min.y, map->margin);
    // The viewport is in fractions of the screen, and its w is the height. It has to match the
    // canvas rectangle, or the icons would not line up with the picture under them.
    EXPECT_NEAR(cam->viewport.x, r.min.x / 1920.0f, 1e-6f);
    EXPECT_NEAR(cam->viewport.w, r.size().y / 1080.0f, 1e-6f);
}

TEST_F(MinimapTest, CameraFollowsThePlayer) {
    player->transform().setLocalPosition({12, 0, -7});
    frames(1);
    const glm::vec3 p = map->camera()->transform().position();
    EXPECT_NEAR(p.x, 12.0f, 1e-4f);
    EXPECT_NEAR(p.z, -7.0f, 1e-4f);
    EXPECT_NEAR(p.y, map->cameraHeight, 1e-4f);
}

TEST_F(MinimapTest, MarkersSitWhereTheirTargetsAreRelativeToThePlayersHeading) {
    struct Case {
        const char* what;
        float heading;    // player's turn about +Y, degrees
        glm::vec3 target; // world position of the bay
        glm::vec2 offset; // expected canvas offset from the map centre
    };
    // 10 m at 8.5 units a metre is 85 units, and ahead is negative because canvas y points down.
    // In the last case the player's forward has turned from +Z to +X, so the same target moves
    // from the right to the top.
    const Case cases[] = {
        {"ahead shows above", 0.0f, {0, 0, 10}, {0, -85}},
        {"right shows right", 0.0f, {10, 0, 0}, {85, 0}},
        {"turned right, a target on the right is ahead", 90.0f, {10, 0, 0}, {0, -85}},
    };
    map->addMarker(*bay, "marker");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        player->transform().setLocalRotation(
            glm::angleAxis(glm::radians(c.heading), glm::vec3(0, 1, 0)));
        bay->transform().setLocalPosition(c.target);
        frames(1);
        const glm::vec2 d = iconCentre(*bay) - map->mapRect().center();
        EXPECT_NEAR(d.x, c.offset.x, 0.05f);
        EXPECT_NEAR(d.y, c.offset.y, 0.05f);
    }
}

TEST_F(MinimapTest, FarTargetIsHeldAtTheMapEdge) {
    map->addMarker(*bay, "marker");
    // Unclamped this would be 500 * 8.5 = 4250 units to the right, while the map reaches only 170
    // from its centre.
    bay->transform().setLocalPosition({500, 0, 0});
    frames(1);
    const Rect r = map->mapRect();
    const glm::vec2 c = iconCentre(*bay);
    EXPECT_LE(c.x, r.max.x);
    // Past 0.4 of the width, 136 of the 170 units, the icon is near the edge but may still be
    // inset to fit.
    EXPECT_GT(c.x, r.center().x + r.size().x * 0.4f);
    EXPECT_NEAR(c.y, r.center().y, 0.05f);
}

TEST_F(MinimapTest, MarkersCanBeRemovedAndGoWithTheirTarget) {
    GameObject& icon = map->addMarker(*bay, "star");
    EXPECT_EQ(icon.getComponent<UiImage>()->sprite, "star");
    EXPECT_FALSE(icon.getComponent<UiImage>()->raycastTarget) << "taps pass through the map";
    map->addMarker(*player, "car");
    EXPECT_EQ(map->markerCount(), 2u);
    map->removeMarker(*bay);
    EXPECT_FALSE(map->hasMarker(*bay));
    frames(1);
    // Icon objects are named after their target, so this shows that the object itself is gone and
    // not just the map's record of it.
    EXPECT_EQ(engine.findByName("Marker Bay"), nullptr);
    // The player is both a marker's target and the object the camera follows, so the map has to
    // cope with losing both at once.
    engine.destroy(*player);
    frames(2);
    EXPECT_EQ(map->markerCount(), 0u);
    EXPECT_EQ(engine.findByName("Marker Player"), nullptr);
}

TEST_F(MinimapTest, AddingATargetTwiceKeepsOneIcon) {
    map->addMarker(*bay, "marker");
    map->addMarker(*bay, "star");
    frames(1);
    EXPECT_EQ(map->markerCount(), 1u);
    EXPECT_EQ(map->markerIcon(*bay)->getComponent<UiImage>()->sprite, "star");
}

// The marker is added inside the build callback, before the new map has run a frame, and its icon
// must still end up under that map's canvas.
TEST_F(MinimapTest, AMarkerAddedWhileTheSceneIsBuiltShowsOnTheMap) {
    Minimap* built = nullptr;
    GameObject* target = nullptr;
    build([&] {
        target = &engine.createObject("Target");
        built = &engine.createObject("Second").addComponent<Minimap>();
        built->addMarker(*target, "marker");
    });
    frames(1);
    GameObject* icon = built->markerIcon(*target);
    ASSERT_NE(icon, nullptr);
    EXPECT_TRUE(icon->isDescendantOf(*built->canvasObject()));
}

TEST_F(MinimapTest, InactiveTargetHidesItsMarker) {
    map->addMarker(*bay, "marker");
    bay->setActive(false);
    frames(1);
    // The marker stays registered while hidden, so it comes back below without being added again.
    EXPECT_FALSE(map->markerIcon(*bay)->activeSelf());
    bay->setActive(true);
    frames(1);
    EXPECT_TRUE(map->markerIcon(*bay)->activeSelf());
}

TEST_F(MinimapTest, SwitchedOffMinimapStopsItsCameraAndHidesItsIcons) {
    // No frame runs before the checks, so the switch must reach the camera and the canvas at once.
    map->setEnabled(false);
    EXPECT_FALSE(map->camera()->enabled());
    EXPECT_FALSE(map->canvasObject()->activeSelf());
    map->setEnabled(true);
    EXPECT_TRUE(map->camera()->enabled());
}

TEST_F(MinimapTest, WithoutAPlayerItStaysPutAndDoesNotFail) {
    map->setPlayer(nullptr);
    map->addMarker(*bay, "marker");
    frames(2);
    EXPECT_EQ(map->player(), nullptr);
    EXPECT_TRUE(map->hasMarker(*bay));
}

} // namespace
} // namespace pb::test
