#include "platform/LinkToast.h"

#include "engine/core/Engine.h"
#include "engine/services/HostServices.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"

namespace pb {

LinkToast& LinkToast::create(Engine& engine) {
    GameObject& root = engine.createObject("LinkToast");
    root.addComponent<UiCanvas>().sortOrder = kSortOrder;
    auto& toast = root.addComponent<LinkToast>();
    // It counts down under a full-screen ad too, whose "Learn more" may have opened it.
    engine.runWhileSuspended(root);

    // A dark rounded card low in the middle, over no button's label; taps go through it.
    GameObject& card = engine.createObject("Card", &root);
    card.addComponent<UiRect>(glm::vec2(0.5f, 1.0f), glm::vec2(0.0f, -120.0f),
                              glm::vec2(720.0f, 84.0f));
    toast.back_ = &card.addComponent<UiImage>(glm::vec4(0.07f, 0.09f, 0.14f, 0.92f));
    toast.back_->shape = UiImage::Shape::Rounded;
    toast.back_->cornerRadius = 28.0f;
    toast.back_->raycastTarget = false;
    GameObject& line = engine.createObject("Text", &card);
    line.addComponent<UiRect>().stretch(12.0f);
    toast.text_ = &line.addComponent<UiText>("", 38.0f);
    card.setActive(false);
    toast.card_ = &card;
    return toast;
}

bool LinkToast::open(Engine& engine, const std::string& url) {
    const bool opened = engine.services().openUrl(url);
    if (auto* toast = engine.findComponent<LinkToast>())
        toast->report(opened);
    return opened;
}

void LinkToast::report(bool opened) {
    if (!card_ || !text_)
        return;
    text_->text = opened ? kOpening : kFailed;
    text_->color = opened ? glm::vec4(1.0f) : glm::vec4(1.0f, 0.78f, 0.7f, 1.0f);
    back_->color =
        opened ? glm::vec4(0.07f, 0.09f, 0.14f, 0.92f) : glm::vec4(0.45f, 0.08f, 0.07f, 0.94f);
    card_->setActive(true);
    left_ = kShowSeconds;
}

bool LinkToast::showing() const {
    return card_ && card_->activeSelf();
}

std::string LinkToast::message() const {
    return showing() && text_ ? text_->text : std::string();
}

void LinkToast::onLateFrame() {
    if (!showing())
        return;
    // Real time: the menus may run slowed, a full-screen ad suspends the game clocks.
    left_ -= engine().time().realDeltaTime();
    if (left_ <= 0.0f)
        card_->setActive(false);
}

} // namespace pb
