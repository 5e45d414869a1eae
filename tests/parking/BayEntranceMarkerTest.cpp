// The entrance of a built bay: the arrow on the ground lies at the open end, opposite the stop
// block at the closed end, and the minimap's entrance arrow sits there too, turned with the map
// to point into the bay whichever way the car faces.
#include "engine/core/GameObject.h"
#include "gameplay/LevelLayout.h"
#include "parking/ParkingHandler.h"
#include "platform/Minimap.h"
#include "support/ShippedLevelFixture.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

namespace pb::test {
namespace {

class BayEntrance : public ShippedLevelFixture, public ::testing::WithParamInterface<int> {
  protected:
    GameObject* childNamed(GameObject& o, const std::string& name) {
        for (std::size_t k = 0; k < o.childCount(); ++k)
            if (o.child(k)->name == name)
                return o.child(k);
        return nullptr;
    }
    Minimap* map() const { return gm->miniMap->getComponent<Minimap>(); }
};

TEST_P(BayEntrance, TheArrowLiesAtTheOpenEndAndTheMapPointsItIn) {
    start(GetParam());
    const LevelLayout& layout = *gm->levelLayout();
    GameObject* bay = layout.bay ? layout.bay : layout.pickUp;
    ASSERT_NE(bay, nullptr);
    GameObject* arrow = ParkingHandler::partsOf(bay)->entrance;
    GameObject* block = childNamed(*bay, "StopBlock");
    ASSERT_NE(arrow, nullptr);
    ASSERT_NE(block, nullptr);
    // In the bay's own space +z is the closed end.
    EXPECT_LT(arrow->transform().localPosition().z, 0.0f);
    EXPECT_GT(block->transform().localPosition().z, 0.0f);

    // The car a little way out from the entrance, turned away from the bay's axis.
    const Transform& t = bay->transform();
    const glm::vec3 entrance = arrow->transform().position();
    for (const float turn : {0.0f, 35.0f, -120.0f}) {
        SCOPED_TRACE(turn);
        const glm::quat facing =
            t.rotation() * glm::angleAxis(glm::radians(turn), glm::vec3(0, 1, 0));
        gm->playerCar->transform().setPosition(entrance - t.forward() * 7.0f +
                                               glm::vec3(0, 0.3f, 0));
        gm->playerCar->transform().setRotation(facing);
        step(2);
        GameObject* icon = map()->entranceIcon(*bay);
        ASSERT_NE(icon, nullptr);
        ASSERT_TRUE(icon->activeInHierarchy());
        // Drawn pointing up and turned anticlockwise by its roll (canvas y runs down).
        const float roll = glm::roll(icon->transform().localRotation());
        const glm::vec2 drawn{-std::sin(roll), -std::cos(roll)};
        const glm::vec2 into =
            glm::normalize(map()->worldToCanvas(t.position()) - map()->worldToCanvas(entrance));
        EXPECT_GT(glm::dot(drawn, into), 0.98f);
    }
}

// A nose-in bay, the reversing lane and a pick-and-drop level.
INSTANTIATE_TEST_SUITE_P(Levels, BayEntrance, ::testing::Values(1, 10, 7));

} // namespace
} // namespace pb::test
