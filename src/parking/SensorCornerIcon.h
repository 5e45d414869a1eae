// SensorCornerIcon: the driving HUD's corner icon beside the parking gauge: a car seen from
// above with one dot at each corner sensor, lit live from the sensor flags the bays keep on
// GamePlayManager. A corner inside the bay is a filled green dot with a tick, one outside a
// hollow red ring with a cross, so the shape tells as well as the colour which corner is out.
// Shown only while the level has a bay in play and a car is spawned; it sits on the HUD, so it
// goes with it during the passenger scenes and the level-complete view. Built by the driving
// HUD's SensorIconBuilder, which fills `picture` and `dots`.
#pragma once

#include "engine/core/Component.h"

#include <array>
#include <glm/vec4.hpp>

namespace pb {

class GamePlayManager;
class UiImage;

class SensorCornerIcon : public Component {
  public:
    static inline const glm::vec4 kInside{0.25f, 0.9f, 0.35f, 1.0f};
    static inline const glm::vec4 kOutside{1.0f, 0.28f, 0.22f, 1.0f};
    static inline const glm::vec4 kMarkOnDot{0.06f, 0.08f, 0.12f, 1.0f};
    static constexpr const char* kInsideMark = "check";
    static constexpr const char* kOutsideMark = "cross";

    // One corner: the dot, the dark hole that makes it a ring, the tick or cross on it.
    struct Dot {
        UiImage* dot = nullptr;
        UiImage* hole = nullptr;
        UiImage* mark = nullptr;
    };

    // --- scene data ---
    // The drawing, shown and hidden as a whole.
    GameObject* picture = nullptr;
    // In the order of the shared sensor table (kSensorCorners).
    std::array<Dot, 4> dots{};

    // Whether a corner is drawn as inside (read back from the drawing).
    bool showsInside(std::size_t corner) const;
    // Whether the icon wants to be on screen for `gm`'s run.
    static bool wanted(const GamePlayManager* gm);

    void onStart() override;
    void onFrame() override;

  private:
    void paint(Dot& dot, bool inside);
};

} // namespace pb
