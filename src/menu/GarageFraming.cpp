#include "menu/GarageFraming.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/UiSystem.h"

namespace pb {

void GarageFraming::onStart() {
    apply();
}

void GarageFraming::onLateFrame() {
    apply();
}

void GarageFraming::apply() {
    const bool tall = engine().ui().portrait();
    // Sideways the built rotation is never written over, so that view stays exactly as built.
    if (tall == upright_)
        return;
    upright_ = tall;
    transform().setLocalPosition(tall ? uprightAt : sidewaysAt);
    transform().setLocalRotation(tall ? upright : sideways);
}

} // namespace pb
