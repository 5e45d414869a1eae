#include "platform/ads/AdListenerHandle.h"

namespace pb {

void AdListenerHandle::listen(AdService& service, AdListener& listener) {
    reset();
    service.setListener(&listener);
    service_.reset(&service);
}

void AdListenerHandle::reset() {
    if (AdService* service = service_.get())
        service->setListener(nullptr);
    service_.reset();
}

} // namespace pb
