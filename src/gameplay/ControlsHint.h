// ControlsHint: the card that shows a new player the controls on the first drive of day level 1.
// While it shows, the run stands still as under the pause panel (time scale 0.0001) and the
// countdown does not run; a tap anywhere or any key puts it away for good ("HintShown" in the
// profile). A profile that has won a level, a restart, a later level, night and free driving
// never show it (a value the disk could not take yet still reads back as stored). Sits on the
// card's canvas, built by the driving scene's builder after the GamePlayManager (so it starts
// after the run has armed its countdown); the panel it shows is built hidden, so a finger that
// is down before the first frame lands on the driving controls.
#pragma once

#include "engine/core/Component.h"

namespace pb {

class GamePlayManager;
class PreferenceStore;

class ControlsHint : public Component {
  public:
    // Whether runs of this process may show the card: on for a player at a window, off for
    // scripted play, the autopilot, headless runs and tests that do not ask for it.
    static inline bool offered = false;

    GamePlayManager* manager = nullptr;
    GameObject* panel = nullptr; // the dimmed full-screen panel with the card, hidden as built

    // Whether a run of `level` (day, timed) on `prefs` is the first drive the card is for.
    static bool dueFor(const PreferenceStore& prefs, int level);
    bool showing() const { return showing_; }
    // Puts the card away, stores that it was seen and lets the run go.
    void dismiss();

    void onStart() override;
    void onFrame() override;

  private:
    bool showing_ = false;
};

} // namespace pb
