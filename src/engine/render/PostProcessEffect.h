// PostProcessEffect: a full-screen finish for the camera on the same object: tone mapping, bloom,
// vignette and edge anti-aliasing. It applies only while its object is on kLayer (8); moving the
// object to layer 0 switches the look off without touching the settings, which is how the
// quality setting turns it on and off. Added by content builders to camera objects; read by the
// renderer backend.
#pragma once

#include "engine/core/Component.h"

namespace pb {

class PostProcessEffect : public Component {
  public:
    static constexpr int kLayer = 8;

    bool toneMapping = true;
    float exposure = 1.0f;
    bool bloom = true;
    float bloomThreshold = 0.8f; // brightness above which pixels glow
    float bloomIntensity = 0.6f;
    bool vignette = true;
    float vignetteIntensity = 0.35f;
    bool antiAliasing = true; // FXAA-style edge smoothing
    float saturation = 1.1f;

    // Enabled, its object active and on kLayer.
    bool applies() const;
};

} // namespace pb
