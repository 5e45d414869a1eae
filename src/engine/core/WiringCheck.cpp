/*
 * Counts each unwired field and logs the scene, controller and field; complete() later reads that
 * count.
 */
#include "engine/core/WiringCheck.h"

#include "engine/core/Engine.h"

namespace pb {

void WiringCheck::missing(const char* field) {
    ++missing_;
    const std::string& scene = engine_.scenes().activeScene();
    engine_.log("wiring: " + (scene.empty() ? std::string("(no scene)") : scene) + ": " +
                controller_ + "." + field + " is not wired");
}

} // namespace pb
