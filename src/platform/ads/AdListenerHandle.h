// AdListenerHandle: a listener's registration with an ad service, undone when the handle is reset
// or destroyed, so a component that listens is taken off the service when it goes and the
// service never calls a listener that no longer exists. Does nothing once the service itself has
// gone. Held by the listening component (AdsManager).
#pragma once

#include "engine/core/LiveRef.h"
#include "platform/ads/AdService.h"

namespace pb {

class AdListener;

class AdListenerHandle {
  public:
    AdListenerHandle() = default;
    ~AdListenerHandle() { reset(); }
    AdListenerHandle(const AdListenerHandle&) = delete;
    AdListenerHandle& operator=(const AdListenerHandle&) = delete;

    // Makes `listener` the service's listener, taking back an earlier registration first.
    void listen(AdService& service, AdListener& listener);
    // Takes the listener off the service, if the service is still there.
    void reset();
    bool listening() const { return static_cast<bool>(service_); }

  private:
    LiveRef<AdService> service_;
};

} // namespace pb
