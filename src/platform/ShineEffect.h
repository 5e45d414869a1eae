// ShineEffect: a highlight that sweeps across a button now and then to draw the eye (a car that
// can be bought, a level to play next). It adds a clipping layer over the button with a soft
// light band in it; the band crosses the button in `sweepSeconds`, then waits `pauseSeconds`.
// Switched on and off by enabling the component (or setShining); while off nothing is drawn. It
// runs on unscaled time, so it keeps shining on panels shown while the game is slowed down.
// Added by scene builders to button objects.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/LiveRef.h"

#include <glm/vec4.hpp>

namespace pb {

class GameObject;

class ShineEffect : public Component {
  public:
    float sweepSeconds = 0.7f;
    float pauseSeconds = 1.8f;
    float bandWidth = 0.22f; // fraction of the button's width
    glm::vec4 color{1.0f, 1.0f, 1.0f, 0.35f};

    void setShining(bool on) { setEnabled(on); }
    bool shining() const { return isActiveAndEnabled(); }
    // Where the band's centre is across the button, 0 (left edge) to 1 (right edge), or a
    // negative value while it waits between sweeps or is off.
    float sweepPosition() const;
    // The clipping layer holding the band (null before the component is created).
    GameObject* layer() const { return layer_.get(); }
    GameObject* band() const { return band_.get(); }

    void onCreated() override;
    void onEnabled() override;
    void onDisabled() override;
    void onFrame() override;

  private:
    void place();

    LiveRef<GameObject> layer_;
    LiveRef<GameObject> band_;
    LiveRef<GameObject> core_;
    float clock_ = 0.0f;
};

} // namespace pb
