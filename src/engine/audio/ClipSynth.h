// ClipSynth: the game's default sounds, synthesised in code so a run needs no sound files: a UI
// click, a confirmation chime, a star chime, a knock, a looping engine hum and two music loops
// (menus and driving). Each clip is made once and shared. Used by content builders, by
// AssetCatalogue (which names each clip) and by tests; needs no audio device.
#pragma once

#include "engine/audio/AudioClip.h"

#include <memory>

namespace pb {

class ClipSynth {
  public:
    static constexpr int kSampleRate = 22050;

    static std::shared_ptr<const AudioClip> click();
    static std::shared_ptr<const AudioClip> confirmChime();
    static std::shared_ptr<const AudioClip> starChime();
    // A dull knock of a car meeting something solid; played louder for harder knocks.
    static std::shared_ptr<const AudioClip> thud();
    // Loops seamlessly; pitch it up with the engine speed.
    static std::shared_ptr<const AudioClip> engineLoop();
    // Loops seamlessly: a calm loop for the menus and a livelier one for driving.
    static std::shared_ptr<const AudioClip> menuMusic();
    static std::shared_ptr<const AudioClip> drivingMusic();
};

} // namespace pb
