// AdServiceBuilder: makes the game's ad controller once per run of the application, with the
// build's ad key and the host's ad service; a later scene gets the surviving controller back.
// Used by every scene builder that shows ads.
#pragma once

namespace pb {

class AdService;
class AdsManager;
class Engine;

class AdServiceBuilder {
  public:
    static AdsManager& ensure(Engine& engine, AdService* ads);
};

} // namespace pb
