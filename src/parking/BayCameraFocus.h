// BayCameraFocus: asks the player's chase camera to frame its bay while the bay is in play
// (shown, with its volume switched on), so the markings come into view as the car draws near;
// a bay that is hidden or done lets go of the camera. Placed beside each bay's ParkingHandler by
// the driving scene's bay builder.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/LiveRef.h"

namespace pb {

class ChaseCamera;
class VehicleSceneManager;

class BayCameraFocus : public Component {
  public:
    void onLateFrame() override;
    void onDisabled() override;

  private:
    ChaseCamera* camera();
    void release();

    bool holding_ = false;
    LiveRef<VehicleSceneManager> vehicles_;
};

} // namespace pb
