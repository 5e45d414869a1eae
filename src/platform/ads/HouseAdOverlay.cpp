#include "platform/ads/HouseAdOverlay.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"

#include <algorithm>
#include <cmath>

namespace pb {
namespace {

const glm::vec4 kBackdrop{0.02f, 0.03f, 0.07f, 0.82f};
const glm::vec4 kCard{0.10f, 0.13f, 0.22f, 1.0f};
const glm::vec4 kNightSky{0.04f, 0.06f, 0.17f, 1.0f};
const glm::vec4 kAccent{1.0f, 0.78f, 0.18f, 1.0f};
const glm::vec4 kClose{0.86f, 0.22f, 0.27f, 1.0f};
const glm::vec4 kMuted{0.72f, 0.76f, 0.86f, 1.0f};
const glm::vec4 kWhite{1.0f};

// The layout of one overlay object, copied into its UiRect.
struct Box {
    Box(glm::vec2 anchor, glm::vec2 offset, glm::vec2 size)
        : anchorMin(anchor), anchorMax(anchor), offset(offset), size(size) {}
    glm::vec2 anchorMin, anchorMax;
    glm::vec2 pivot{0.5f};
    glm::vec2 offset, size;
};

GameObject& uiObject(Engine& engine, GameObject& parent, const std::string& name, const Box& box) {
    GameObject& o = engine.createObject(name, &parent);
    auto& rect = o.addComponent<UiRect>();
    rect.anchorMin = box.anchorMin;
    rect.anchorMax = box.anchorMax;
    rect.pivot = box.pivot;
    rect.anchoredPosition = box.offset;
    rect.sizeDelta = box.size;
    return o;
}

Box topAnchored(glm::vec2 offset, glm::vec2 size) {
    Box r({0.5f, 0.0f}, offset, size);
    r.pivot = {0.5f, 0.0f};
    return r;
}

Box stretched() {
    Box r({0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    r.anchorMax = {1.0f, 1.0f};
    return r;
}

UiImage& image(GameObject& o, glm::vec4 color, UiImage::Shape shape = UiImage::Shape::Rect,
               bool raycast = false) {
    auto& img = o.addComponent<UiImage>(color);
    img.shape = shape;
    img.raycastTarget = raycast;
    return img;
}

UiText& text(GameObject& o, const std::string& s, float size, glm::vec4 color = kWhite) {
    auto& t = o.addComponent<UiText>(s, size);
    t.color = color;
    return t;
}

void setActive(const LiveRef<GameObject>& o, bool active) {
    if (o && o->activeSelf() != active)
        o->setActive(active);
}

void clearButtons(GameObject& o) {
    for (UiButton* b : o.getComponents<UiButton>())
        b->clearHandlers();
    for (GameObject* c : o.children())
        clearButtons(*c);
}

} // namespace

HouseAdOverlay::HouseAdOverlay(Engine& engine, int sortOrder, Handlers handlers)
    : engine_(engine), sortOrder_(sortOrder), handlers_(std::move(handlers)) {}

HouseAdOverlay::~HouseAdOverlay() {
    // The service goes away first: no button may call back into it, and the objects go too.
    if (GameObject* r = root()) {
        clearButtons(*r);
        engine_.destroy(*r);
    }
}

const std::string& HouseAdOverlay::videoCountdownText() const {
    static const std::string empty;
    return videoCountdown_ ? videoCountdown_->text : empty;
}

float HouseAdOverlay::videoProgressShown() const {
    return videoFill_ ? videoFill_->fillAmount() : 0.0f;
}

void HouseAdOverlay::update(const State& state) {
    if (!root_ || root_->pendingDestroy()) {
        if (!state.banner && !state.interstitial && !state.video)
            return;
        build();
    }

    setActive(banner_, state.banner);
    if (auto* rect = banner_ ? banner_->getComponent<UiRect>() : nullptr) {
        const bool top = state.bannerPosition == BannerPosition::Top;
        rect->anchorMin = {0.0f, top ? 0.0f : 1.0f};
        rect->anchorMax = {1.0f, top ? 0.0f : 1.0f};
        rect->pivot = {0.5f, top ? 0.0f : 1.0f};
    }

    setActive(interstitial_, state.interstitial);
    const bool canClose = state.interstitialCloseIn <= 0.0f;
    setActive(interstitialClose_, state.interstitial && canClose);
    setActive(interstitialHint_, state.interstitial && !canClose);
    if (interstitialHintText_ && !canClose)
        interstitialHintText_->text =
            "Close in " + std::to_string(static_cast<int>(std::ceil(state.interstitialCloseIn)));

    setActive(video_, state.video);
    if (state.video) {
        if (videoFill_)
            videoFill_->setFillAmount(state.videoProgress);
        if (videoCountdown_) {
            const int left = static_cast<int>(std::ceil(std::max(0.0f, state.videoSecondsLeft)));
            videoCountdown_->text = "Reward in " + std::to_string(left) + " s";
        }
    }
}

void HouseAdOverlay::build() {
    GameObject& root = engine_.createObject("HouseAds");
    root.addComponent<UiCanvas>().sortOrder = sortOrder_;
    engine_.keepAcrossLoads(root);
    root_.reset(&root);

    banner_.reset(&buildBanner(root));

    GameObject& interstitialCard = buildFullScreen(root, "HouseInterstitial", interstitial_);
    auto& cardButton = interstitialCard.addComponent<UiButton>();
    cardButton.onClick([this] {
        if (handlers_.interstitialClicked)
            handlers_.interstitialClicked();
    });
    interstitialClose_.reset(&buildCloseButton(interstitialCard, handlers_.interstitialClosed));
    Box hintRect({1.0f, 0.0f}, {-24.0f, 24.0f}, {260.0f, 72.0f});
    hintRect.pivot = {1.0f, 0.0f};
    GameObject& hint = uiObject(engine_, interstitialCard, "CloseHint", hintRect);
    interstitialHintText_.reset(&text(hint, "Close in 3", 32.0f, kMuted));
    interstitialHint_.reset(&hint);
    Box learnRect({0.5f, 1.0f}, {0.0f, -60.0f}, {1100.0f, 48.0f});
    learnRect.pivot = {0.5f, 1.0f};
    text(uiObject(engine_, interstitialCard, "LearnMore", learnRect), "Tap the ad to learn more",
         30.0f, kAccent);

    GameObject& videoCard = buildFullScreen(root, "HouseRewardedVideo", video_);
    videoClose_.reset(&buildCloseButton(videoCard, handlers_.videoClosed));
    Box countdownRect({0.5f, 1.0f}, {0.0f, -84.0f}, {1100.0f, 48.0f});
    countdownRect.pivot = {0.5f, 1.0f};
    GameObject& countdown = uiObject(engine_, videoCard, "Countdown", countdownRect);
    videoCountdown_.reset(&text(countdown, "Reward in 0 s", 36.0f, kAccent));
    Box barRect({0.5f, 1.0f}, {0.0f, -40.0f}, {1100.0f, 28.0f});
    barRect.pivot = {0.5f, 1.0f};
    GameObject& bar = uiObject(engine_, videoCard, "Progress", barRect);
    image(bar, {0.22f, 0.25f, 0.34f, 1.0f}, UiImage::Shape::Rounded).cornerRadius = 14.0f;
    GameObject& fill = uiObject(engine_, bar, "Fill", stretched());
    auto& fillImage = image(fill, {0.30f, 0.82f, 0.45f, 1.0f}, UiImage::Shape::Rounded);
    fillImage.cornerRadius = 14.0f;
    fillImage.fill = UiImage::Fill::Horizontal;
    fillImage.setFillAmount(0.0f);
    videoFill_.reset(&fillImage);

    banner_->setActive(false);
    interstitial_->setActive(false);
    video_->setActive(false);
}

GameObject& HouseAdOverlay::buildBanner(GameObject& parent) {
    // A full-width strip that lets taps through, with the clickable ad centred on it.
    Box stripRect({0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, kBannerHeight});
    stripRect.anchorMax = {1.0f, 0.0f};
    stripRect.pivot = {0.5f, 0.0f};
    GameObject& strip = uiObject(engine_, parent, "HouseBanner", stripRect);
    image(strip, {0.03f, 0.04f, 0.09f, 0.78f});

    Box adRect({0.5f, 0.5f}, {0.0f, 0.0f}, {728.0f, kBannerHeight - 8.0f});
    GameObject& ad = uiObject(engine_, strip, "BannerAd", adRect);
    auto& adImage = image(ad, kCard, UiImage::Shape::Rounded, true);
    adImage.cornerRadius = 12.0f;
    ad.addComponent<UiButton>().onClick([this] {
        if (handlers_.bannerClicked)
            handlers_.bannerClicked();
    });
    Box tagRect({0.0f, 0.5f}, {44.0f, 0.0f}, {64.0f, 40.0f});
    GameObject& tag = uiObject(engine_, ad, "AdTag", tagRect);
    image(tag, kAccent, UiImage::Shape::Rounded).cornerRadius = 8.0f;
    GameObject& tagLabel = uiObject(engine_, tag, "Label", stretched());
    text(tagLabel, "AD", 24.0f, kCard);
    Box titleRect({0.5f, 0.5f}, {36.0f, 0.0f}, {620.0f, 60.0f});
    text(uiObject(engine_, ad, "Title", titleRect), kTitle, 30.0f);
    return strip;
}

GameObject& HouseAdOverlay::buildFullScreen(GameObject& parent, const std::string& name,
                                            LiveRef<GameObject>& out) {
    GameObject& screen = uiObject(engine_, parent, name, stretched());
    image(screen, kBackdrop, UiImage::Shape::Rect, true); // swallows taps meant for the game
    out.reset(&screen);

    GameObject& card = uiObject(engine_, screen, "Card", Box({0.5f, 0.5f}, {}, {1200.0f, 780.0f}));
    auto& cardImage = image(card, kCard, UiImage::Shape::Rounded, true);
    cardImage.cornerRadius = 28.0f;

    // The "screenshot": a night street with the moon, a lit car and a parking bay.
    GameObject& picture =
        uiObject(engine_, card, "Picture", topAnchored({0.0f, 112.0f}, {1100.0f, 340.0f}));
    image(picture, kNightSky, UiImage::Shape::Rounded).cornerRadius = 20.0f;
    image(uiObject(engine_, picture, "Moon", Box({0.84f, 0.28f}, {}, {96.0f, 96.0f})),
          {0.96f, 0.94f, 0.82f, 1.0f}, UiImage::Shape::Circle);
    Box roadRect({0.5f, 1.0f}, {0.0f, 0.0f}, {0.0f, 110.0f});
    roadRect.anchorMin = {0.0f, 1.0f};
    roadRect.anchorMax = {1.0f, 1.0f};
    roadRect.pivot = {0.5f, 1.0f};
    image(uiObject(engine_, picture, "Road", roadRect), {0.16f, 0.17f, 0.22f, 1.0f});
    image(uiObject(engine_, picture, "Bay", Box({0.66f, 0.84f}, {}, {200.0f, 90.0f})),
          {0.30f, 0.82f, 0.45f, 0.55f}, UiImage::Shape::Rounded)
        .cornerRadius = 6.0f;
    image(uiObject(engine_, picture, "Car", Box({0.36f, 0.84f}, {}, {170.0f, 70.0f})),
          {0.90f, 0.26f, 0.22f, 1.0f}, UiImage::Shape::Rounded)
        .cornerRadius = 18.0f;
    image(uiObject(engine_, picture, "Headlight", Box({0.455f, 0.84f}, {}, {60.0f, 24.0f})),
          {1.0f, 0.95f, 0.6f, 0.8f}, UiImage::Shape::Rounded)
        .cornerRadius = 12.0f;

    Box adTagRect({0.0f, 0.0f}, {36.0f, 36.0f}, {72.0f, 44.0f});
    adTagRect.pivot = {0.0f, 0.0f};
    GameObject& tag = uiObject(engine_, card, "AdTag", adTagRect);
    image(tag, kAccent, UiImage::Shape::Rounded).cornerRadius = 8.0f;
    text(uiObject(engine_, tag, "Label", stretched()), "AD", 26.0f, kCard);

    text(uiObject(engine_, card, "Title", topAnchored({0.0f, 476.0f}, {1100.0f, 72.0f})), kTitle,
         56.0f);
    text(uiObject(engine_, card, "Tagline", topAnchored({0.0f, 552.0f}, {1100.0f, 48.0f})),
         "Neon streets, tight bays and the city after dark.", 32.0f, kMuted);
    return card;
}

GameObject& HouseAdOverlay::buildCloseButton(GameObject& card,
                                             const std::function<void()>& onClose) {
    Box rect({1.0f, 0.0f}, {-24.0f, 24.0f}, {200.0f, 72.0f});
    rect.pivot = {1.0f, 0.0f};
    GameObject& close = uiObject(engine_, card, "Close", rect);
    image(close, kClose, UiImage::Shape::Rounded, true).cornerRadius = 36.0f;
    close.addComponent<UiButton>().onClick([onClose] {
        if (onClose)
            onClose();
    });
    text(uiObject(engine_, close, "Label", stretched()), "Close", 36.0f);
    return close;
}

} // namespace pb
