// OwnedService: base of a service from above the engine that the engine keeps for the length of
// its run (the advertising service, handed over with Engine::setAds). The engine expires its
// LiveRef handles and destroys it first when it shuts down, while the objects and components it
// talks to are still alive, so nothing that holds it as a LiveRef calls it once it is going.
#pragma once

#include "engine/core/LiveRef.h"

namespace pb {

class OwnedService : public LiveTarget {
  public:
    ~OwnedService() override = default;
};

} // namespace pb
