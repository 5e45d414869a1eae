// FailReasonText: keeps the failure panels' words in step with why the run failed: the revive
// offer's title and the level-failed panel's reason line follow GamePlayManager::failCause
// (FailCause). Added by the driving HUD builder beside the panels, with both texts filled.
#pragma once

#include "engine/core/Component.h"

namespace pb {

class UiText;

class FailReasonText : public Component {
  public:
    UiText* reviveTitle = nullptr;
    UiText* failedReason = nullptr;

    void onFrame() override;
};

} // namespace pb
