// ParkingHandler: the component of a parking bay. It watches its trigger volume for the four
// sensors the player's car carries ("Front", "Back", "Left", "Right"), keeps the shared sensor
// flags on GamePlayManager, colours the bay's two markings white, red or green, fills the
// parking gauge while the car's body ("PlayerCar") stands fully inside, and when the gauge is
// full completes the level (parking bays) or starts the passenger's boarding or alighting
// (pick-and-drop bays: the pick-up and drop points of the level's LevelLayout). Placed on bay
// objects by the driving scene's bay builder, which fills `parts`; checks them when it starts.
#pragma once

#include "engine/core/Component.h"
#include "parking/BaySlots.h"

#include <glm/vec4.hpp>

namespace pb {

class GamePlayManager;
class RigidBody;

class ParkingHandler : public Component {
  public:
    static constexpr float kFillStep = 0.003f;
    static inline const glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
    static inline const glm::vec4 kRed{1.0f, 0.0f, 0.0f, 1.0f};
    static inline const glm::vec4 kGreen{0.0f, 1.0f, 0.0f, 1.0f};

    // What the two markings show in each state: the colour, and a pattern on each that tells
    // the states apart without the colour (red and green look alike to many players).
    struct MarkerLook {
        glm::vec4 color;
        const char* outline; // texture of the outline (marker 0)
        const char* inlay;   // texture of the inlay inside it (marker 1)
    };
    // No sensor inside: a solid outline and chevrons flowing in from the entrance.
    static inline const MarkerLook kEmptyLook{kWhite, "bay", "chevrons"};
    // Part of the car inside: a dashed outline and diagonal stripes.
    static inline const MarkerLook kPartLook{kRed, "bay_dashed", "bay_hatch"};
    // The whole car inside: a solid outline and an even fill.
    static inline const MarkerLook kFullLook{kGreen, "bay", "bay_fill"};

    // --- scene data ---
    bool isParkingLevel = false;
    bool isPickAndDropLevel = false;
    // The pick-up may start from this bay only once.
    bool once = true;
    // The markings, passenger and view this bay's sequences use.
    BaySlots parts;

    // The parts of the bay `bay`, when it carries a handler.
    static const BaySlots* partsOf(GameObject* bay);

    // The boarding sequence: the waiting passenger walks to the car and boards, then the drop
    // bay shows and the car is released. About 4 s of scaled time.
    Routine pickUpFadeInFadeOut();
    // The alighting sequence: the arriving passenger walks away, then the level completes.
    // About 3 s of scaled time.
    Routine dropFadeInFadeOut();

    // Whether this bay has completed its level (it then ignores the car).
    bool hasCompleted() const { return completed_; }

    void onStart() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;
    void onTriggerStay(Collider& other) override;

  private:
    void paintMarkers(const MarkerLook& look);
    void complete(GamePlayManager& gm);
    void hideGauge(GamePlayManager& gm);
    RigidBody* playerBody() const;
    void freezePlayer(bool frozen);
    void switchPlayerCamera(bool on);
    // Disables the box collider of `bay`.
    void disableBayVolume(GameObject* bay);

    bool completed_ = false;
};

} // namespace pb
