// AudioServiceBuilder: makes the game's sound service, once per run of the application: the two
// music loops as entries 0 and 1, then the effects, and the vehicle sounds' mixer group whose
// mixer exposes "MyExposedParam". Used by every scene builder that plays sound; a later scene
// gets the surviving manager back.
#pragma once

namespace pb {

class AudioManager;
class Engine;

class AudioServiceBuilder {
  public:
    static AudioManager& ensure(Engine& engine);
};

} // namespace pb
