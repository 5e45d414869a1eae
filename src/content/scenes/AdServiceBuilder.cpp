/*
 * Hands back AdsManager::instance when it is set, so `ads` and the build's key are used only when
 * a manager is created.
 */
#include "content/scenes/AdServiceBuilder.h"

#include "BuildSettings.h"
#include "engine/core/Engine.h"
#include "services/AdsManager.h"

namespace pb {

AdsManager& AdServiceBuilder::ensure(Engine& e, AdService* ads) {
    if (AdsManager::instance)
        return *AdsManager::instance;
    auto& manager = e.createObject("AdsManager").addComponent<AdsManager>();
    manager.AdsKey = build::kAdsKey;
    manager.service = ads;
    return manager;
}

} // namespace pb
