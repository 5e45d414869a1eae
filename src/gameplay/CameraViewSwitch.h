// CameraViewSwitch: the driving scene's camera button and camera key. It cycles the player's
// chase camera through its three views (chase, high overhead, close rear), shows the view's name
// on the button, and keeps the choice in the profile under "CameraView", which it reads when the
// scene starts (a value that is no view reads as the chase view). Added by the driving scene's
// builder to the HUD's camera button; KeyboardShortcuts finds it for the key.
#pragma once

#include "engine/core/Component.h"
#include "platform/vehicle/ChaseCamera.h"

#include <string>

namespace pb {

class PreferenceStore;
class UiText;

class CameraViewSwitch : public Component {
  public:
    ChaseCamera* chase = nullptr; // the player camera; the vehicle manager's when left null
    UiText* caption = nullptr;    // the view's name on the button; optional

    // The stored view, or the chase view for a value that is none.
    static ChaseCamera::View storedView(const PreferenceStore& prefs);
    // The short name the button shows: "CHASE", "TOP", "CLOSE".
    static std::string nameOf(ChaseCamera::View view);

    // Moves on to the next view and stores it.
    void cycle();

    void onStart() override;

  private:
    ChaseCamera* camera();
    void show(ChaseCamera::View view);
};

} // namespace pb
