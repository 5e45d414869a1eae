// starFxController: the star row of the driving scene's level-complete panel. When the panel
// shows, it hides the stars and then reveals `ea` of them one at a time, `delay` scaled seconds
// apart, each with the "StarsSound" effect; the Down key hides them and starts over. Added by
// the driving scene's builder to the panel, with `starFX`, `ea` and `delay` filled. When asked
// before its panel shows, it keeps interstitials back until the reveal is over.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/LiveRef.h"

#include <vector>

namespace pb {

class starFxController : public Component {
  public:
    std::vector<GameObject*> starFX; // revealed in this order
    int ea = 0;                      // how many stars to reveal
    int currentEa = 0;               // the next star to reveal
    float delay = 0.0f;              // scaled seconds between stars
    float currentDelay = 0.0f;       // scaled seconds until the next step
    bool isEnd = false;              // the reveal is over; the stars stay as they are
    int idStar = 0;

    // The most recently created controller.
    static inline LiveRef<starFxController> myStarFxController;

    // Hides the first three stars and starts the reveal over.
    void Reset();
    // Holds back the interstitials asked for from now until this reveal has ended, so that an
    // ad does not cover the stars as they come.
    void holdAdsUntilRevealed();

    void onCreated() override;
    void onStart() override;
    void onFrame() override;

  private:
    // The star at `index`, or nullptr when the scene left that slot missing or empty.
    GameObject* star(int index) const;
    void hideFirstStars();
    void revealNext();
    void releaseAds();

    bool holdingAds_ = false;
};

} // namespace pb
