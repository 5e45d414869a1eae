// CameraButtonBuilder: the driving HUD's camera button: a round button with a camera icon and
// the current view's name, in the top row beside RESET, clear of the bay, the countdown and the
// driving controls. It carries the CameraViewSwitch that a tap (or the camera key) cycles. Used
// by DrivingSceneBuilder once the HUD is built.
#pragma once

namespace pb {

class CameraViewSwitch;
class ChaseCamera;
class Engine;
class GameObject;

class CameraButtonBuilder {
  public:
    // Adds the button to `hud` for the player camera `chase`.
    static CameraViewSwitch& build(Engine& engine, GameObject& hud, ChaseCamera& chase);
};

} // namespace pb
