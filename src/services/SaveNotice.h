// SaveNotice: a banner across the top of the screen, shown while the profile holds values it
// could not save, saying why (PreferenceStore::saveProblem(): "Progress cannot be saved: the disk
// is full."). Meanwhile it asks the store to try again once a second, so the values are stored as
// soon as the disk takes them. SceneRegistry adds one to every scene with create().
#pragma once

#include "engine/core/Component.h"

#include <string>

namespace pb {

class GameObject;
class UiText;

class SaveNotice : public Component {
  public:
    static constexpr float kRetrySeconds = 1.0f;
    // Above every other canvas, ads included: the player must see that progress is not kept.
    static constexpr int kSortOrder = 10000;

    // Builds the notice's canvas in the current scene; the banner stays hidden until needed.
    static SaveNotice& create(Engine& engine);

    bool showing() const;
    // The text on the banner (empty while hidden).
    std::string message() const;

    void onLateFrame() override;

  private:
    void show(const std::string& problem);

    GameObject* banner_ = nullptr;
    UiText* text_ = nullptr;
    float sinceRetry_ = 0.0f;
};

} // namespace pb
