/*
 * Builds a hidden banner on its own canvas and, late in each frame, sets it from the preference
 * store's current save problem. While a problem lasts, elapsed time adds up until a retry is due;
 * the problem is read again right after the flush, so a successful retry hides the banner in the
 * same frame.
 */
#include "services/SaveNotice.h"

#include "engine/core/Engine.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"

#include <algorithm>

namespace pb {

SaveNotice& SaveNotice::create(Engine& engine) {
    GameObject& root = engine.createObject("SaveNotice");
    root.addComponent<UiCanvas>().sortOrder = kSortOrder;
    auto& notice = root.addComponent<SaveNotice>();

    // A dark red strip along the top edge; it lets taps through to the buttons under it.
    GameObject& banner = engine.createObject("Banner", &root);
    banner
        .addComponent<UiRect>(glm::vec2(0.5f, 0.0f), glm::vec2(0.0f, 16.0f),
                              glm::vec2(1640.0f, 84.0f))
        .pivot = {0.5f, 0.0f};
    auto& back = banner.addComponent<UiImage>(glm::vec4(0.55f, 0.07f, 0.06f, 0.94f));
    back.shape = UiImage::Shape::Rounded;
    back.cornerRadius = 24.0f;
    back.raycastTarget = false;
    GameObject& line = engine.createObject("Text", &banner);
    line.addComponent<UiRect>().stretch(12.0f);
    notice.text_ = &line.addComponent<UiText>("", 38.0f);
    banner.setActive(false);
    notice.banner_ = &banner;
    return notice;
}

bool SaveNotice::showing() const {
    return banner_ && banner_->activeSelf();
}

std::string SaveNotice::message() const {
    return showing() && text_ ? text_->text : std::string();
}

void SaveNotice::onLateFrame() {
    PreferenceStore& prefs = engine().prefs();
    std::string problem = prefs.saveProblem();
    if (problem.empty()) {
        // Starting from zero gives a new problem a full interval before its first retry.
        sinceRetry_ = 0.0f;
    } else {
        // Unscaled: a paused game (time scale 0) keeps trying too.
        sinceRetry_ += engine().time().unscaledDeltaTime();
        if (sinceRetry_ >= kRetrySeconds) {
            sinceRetry_ = 0.0f;
            prefs.flushPending();
            problem = prefs.saveProblem();
        }
    }
    show(problem);
}

void SaveNotice::show(const std::string& problem) {
    if (!banner_ || !text_)
        return;
    const bool wanted = !problem.empty();
    // This runs each frame, so an unchanged state stops here, before the log line; a different
    // message while showing goes on and replaces the text.
    if (wanted == showing() && (!wanted || text_->text == problem))
        return;
    // The letter size is 2900 divided by the text's length: 100 bytes give 29, up to 76 keep 38,
    // and from 132 on it stays at 22. Counting at least 1 avoids a division by zero when the text
    // is emptied to hide the banner.
    text_->text = problem;
    // One line across the banner: a long reason gets smaller letters.
    text_->fontSize = std::clamp(
        2900.0f / static_cast<float>(std::max<std::size_t>(problem.size(), 1)), 22.0f, 38.0f);
    banner_->setActive(wanted);
    engine().log(wanted ? "save notice shown: " + problem : "save notice hidden: progress saved");
}

} // namespace pb
