// FadeOverlay: the full-screen overlay shown while a passenger boards or alights. Each time it is
// shown it starts black and fades to clear over `fadeSeconds` (hiding the cut to the boarding
// view), leaving its children (letterbox bars and a caption) on screen until it is hidden. Runs
// on scaled time, so a pause holds it. While shown it also hides `hideWhileShown` (the driving
// controls) and the objects carrying `hideTaggedWhileShown` tags, bringing them back when it is
// hidden. Added to the two overlay images by the
// driving HUD's builder.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/LiveRef.h"

#include <string>
#include <vector>

namespace pb {

class UiImage;

class FadeOverlay : public Component {
  public:
    float fadeSeconds = 0.6f;
    std::vector<GameObject*> hideWhileShown;
    // Tags of objects made after the overlay (the car's direction arrow) hidden the same way.
    std::vector<std::string> hideTaggedWhileShown;

    // The overlay's current opacity, 1 when just shown, 0 once faded.
    float opacity() const { return opacity_; }

    void onEnabled() override;
    void onDisabled() override;
    void onFrame() override;

  private:
    void apply();

    float shownFor_ = 0.0f;
    float opacity_ = 1.0f;
    std::vector<LiveRef<GameObject>> hidden_; // what this overlay hid and brings back
};

} // namespace pb
