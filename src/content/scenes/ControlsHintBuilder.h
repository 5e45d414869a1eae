// ControlsHintBuilder: the driving scene's controls card for a new player's first drive: a canvas
// of its own above the HUD and the minimap (below the ads' overlays), a dimmed panel that takes a
// tap anywhere, and a card naming the controls, the keys and the goal. The canvas carries the
// ControlsHint that decides at the start of the run whether it shows. Used by
// DrivingSceneBuilder after the HUD is built.
#pragma once

namespace pb {

class ControlsHint;
class Engine;
class GamePlayManager;

class ControlsHintBuilder {
  public:
    // Canvas order: above the HUD (0) and the minimap (5), under the ad overlays.
    static constexpr int kSortOrder = 10;

    static ControlsHint& build(Engine& engine, GamePlayManager& gm);
};

} // namespace pb
