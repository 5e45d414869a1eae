// DemoShowcase: the moving parts of the "Demo" scene: it fills the gauges over time, turns the
// sign on its pole, and switches between the day and the night look (headlights on at night)
// when its button is clicked or every few seconds. Added by DemoSceneBuilder.
#pragma once

#include "engine/core/Component.h"

#include <vector>

namespace pb {

class Camera;
class Light;
class GameObject;
class Minimap;
class UiImage;
class UiText;

class DemoShowcase : public Component {
  public:
    Camera* camera = nullptr;
    Light* sun = nullptr;
    std::vector<Light*> headlights;
    std::vector<UiImage*> gauges;
    UiText* caption = nullptr;
    GameObject* spinner = nullptr;
    Minimap* minimap = nullptr;
    GameObject* minimapTarget = nullptr; // gets a marker once the minimap exists
    float autoSwitchSeconds = 0.0f;      // 0: only the button switches

    void toggleNight();
    bool night() const { return night_; }
    // Starts a run of the driving scene at the highest unlocked level, by day or by night as the
    // showcase is lit. Stands in for level selection until that scene exists, so it stores the
    // choice the way level selection does.
    void drive();
    UiText* coins = nullptr; // shows "TotalGold"

    void onStart() override;
    void onFrame() override;

  private:
    void apply();
    bool night_ = false;
    float clock_ = 0.0f;
    float sinceSwitch_ = 0.0f;
};

} // namespace pb
