/*
 * Writes the words for the run's current failure cause into the panel texts every frame.
 */
#include "gameplay/FailReasonText.h"

#include "engine/ui/UiText.h"
#include "gameplay/FailCause.h"
#include "gameplay/GamePlayManager.h"

namespace pb {

void FailReasonText::onFrame() {
    const GamePlayManager* gm = GamePlayManager::instance.get();
    if (!gm)
        return;
    // The pb:: is needed because the member of the same name hides the function.
    if (reviveTitle)
        reviveTitle->text = pb::reviveTitle(gm->failCause);
    if (failedReason)
        failedReason->text = pb::failedReason(gm->failCause);
}

} // namespace pb
