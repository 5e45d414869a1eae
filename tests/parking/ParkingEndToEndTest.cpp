// Shipped levels played through with a scripted driver on real physics: a parking level is won
// by standing in its bay until the gauge fills and pays once, and a pick-and-drop level runs its
// boarding and alighting before it completes.
#include "engine/physics/RigidBody.h"
#include "engine/render/Animator.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "parking/ParkingHandler.h"
#include "platform/Minimap.h"
#include "support/ShippedLevelFixture.h"

namespace pb::test {
namespace {

glm::vec4 markerColour(GameObject& bay) {
    return bay.child(0)->getComponent<MeshRenderer>()->material().color("_Color");
}

TEST_F(ShippedLevelFixture, DayLevelOneIsWonByStandingInTheBayUntilTheGaugeFillsAndPaysOnce) {
    prefs.setInt(GameConstants::totalGold, 40);
    start(1);
    GameObject* bay = level()->findChild("Bay");
    ASSERT_NE(bay, nullptr);
    EXPECT_EQ(markerColour(*bay), ParkingHandler::kWhite);
    EXPECT_FALSE(gm->parkingImage->gameObject().activeSelf());

    ASSERT_TRUE(drive({{0, -6}, {0, 10}, {0, 20}})) << "stopped short at " << carAt().y;
    EXPECT_TRUE(gm->front && gm->back && gm->left && gm->right);
    EXPECT_EQ(markerColour(*bay), ParkingHandler::kGreen);
    EXPECT_TRUE(gm->parkingImage->gameObject().activeSelf());
    EXPECT_FALSE(gm->levelCompleteCanvas->activeSelf());

    ASSERT_TRUE(waitFor([&] { return gm->levelCompleteCanvas->activeSelf(); }, 8.0f));
    EXPECT_EQ(gm->i, 2); // the checkpoint on the way was passed
    const int bonus = std::stoi(gm->timeReward->text);
    const int paid = 40 + 100 + bonus;
    EXPECT_EQ(prefs.getInt(GameConstants::totalGold), paid);
    EXPECT_EQ(gm->starsEarned, 3);

    // The car stays in the bay while the panel shows; however long, the level pays only once.
    frames(40, 2000.0f);
    EXPECT_EQ(prefs.getInt(GameConstants::totalGold), paid);
}

TEST_F(ShippedLevelFixture, DayPickAndDropLevelBoardsAtThePickUpAndCompletesAtTheDrop) {
    prefs.setInt(GameConstants::totalGold, 0);
    start(7);
    GameObject* pickUp = level()->child(1);
    GameObject* drop = level()->child(2);
    ASSERT_EQ(pickUp->name, "PickUpPoint");
    ASSERT_EQ(drop->name, "DropPoint");
    EXPECT_FALSE(drop->activeSelf());
    auto* map = gm->miniMap->getComponent<Minimap>();
    EXPECT_TRUE(map->hasMarker(*pickUp));
    GameObject* waiting = pickUp->child(2)->child(0);

    ASSERT_TRUE(drive({{0, -24}, {-16, -14}, {-20, -8}, {-20, -3}, {-20, 0}}))
        << carAt().x << ", " << carAt().y;
    // The gauge fills, then the passenger walks to the frozen car and boards.
    ASSERT_TRUE(waitFor([&] { return gm->fadeInFadeOutPickImage->activeSelf(); }, 8.0f));
    auto* body = gm->playerCar->getComponent<RigidBody>();
    EXPECT_TRUE(body->isKinematic());
    EXPECT_TRUE(waiting->getComponent<Animator>()->getBool("Walk"));
    EXPECT_TRUE(pickUp->child(3)->activeSelf()); // the boarding view
    ASSERT_TRUE(waitFor([&] { return !waiting->activeSelf(); }, 3.5f));
    ASSERT_TRUE(waitFor([&] { return drop->activeSelf(); }, 1.5f));
    EXPECT_FALSE(pickUp->activeSelf());
    EXPECT_FALSE(map->hasMarker(*pickUp));
    EXPECT_TRUE(gm->isDropPoint);
    EXPECT_FALSE(body->isKinematic());
    EXPECT_FALSE(gm->fadeInFadeOutPickImage->activeSelf());
    EXPECT_EQ(gm->i, 2); // the arrow points at the drop point now

    ASSERT_TRUE(drive({{-20, 8}, {-8, 18}, {8, 24}, {15, 24}, {20, 24}}))
        << carAt().x << ", " << carAt().y;
    ASSERT_TRUE(waitFor([&] { return gm->fadeInFadeOutDropImage->activeSelf(); }, 8.0f));
    GameObject* arriving = drop->child(2);
    ASSERT_TRUE(waitFor([&] { return arriving->activeSelf(); }, 1.5f));
    EXPECT_FALSE(gm->levelCompleteCanvas->activeSelf());
    ASSERT_TRUE(waitFor([&] { return gm->levelCompleteCanvas->activeSelf(); }, 2.5f));
    EXPECT_GT(prefs.getInt(GameConstants::totalGold), 350);
}

} // namespace
} // namespace pb::test
