/*
 * Builds the ads' object tree and, once it stands, repaints it and switches its parts on and off.
 * update() is the way in: it calls build() when the tree is absent or being destroyed, passes each
 * creative through show(), then sets visibility, the close hint and the video's progress from
 * State. The builders leave LiveRefs in the members and in the three Cards; update() and show()
 * test these before use, since the objects can go away. Taps travel the other way, from the
 * buttons to the Handlers.
 */
#include "platform/ads/HouseAdOverlay.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "platform/ads/HouseAdButton.h"
#include "platform/ads/HouseAdCreative.h"

#include <algorithm>
#include <cmath>

namespace pb {
namespace {

const glm::vec4 kBackdrop{0.02f, 0.03f, 0.07f, 0.82f};
const glm::vec4 kCard{0.10f, 0.13f, 0.22f, 1.0f};
const glm::vec4 kAccent{1.0f, 0.78f, 0.18f, 1.0f};
const glm::vec4 kClose{0.86f, 0.22f, 0.27f, 1.0f};
const glm::vec4 kMuted{0.72f, 0.76f, 0.86f, 1.0f};
const glm::vec4 kWhite{1.0f};

// The layout of one overlay object, copied into its UiRect.
struct Box {
    // Both anchors start at one point, so `size` is the object's full extent; callers that want it
    // to span its parent move the anchors apart afterwards.
    Box(glm::vec2 anchor, glm::vec2 shift, glm::vec2 extent)
        : anchorMin(anchor), anchorMax(anchor), offset(shift), size(extent) {}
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

// Anchor and pivot are both at the top middle, so `offset.y` is the distance from the parent's top
// edge down to the object's own top edge.
Box topAnchored(glm::vec2 offset, glm::vec2 size) {
    Box r({0.5f, 0.0f}, offset, size);
    r.pivot = {0.5f, 0.0f};
    return r;
}

// The anchors sit on the parent's opposite corners and offset and size are zero, so the object
// covers its parent and follows its size.
Box stretched() {
    Box r({0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    r.anchorMax = {1.0f, 1.0f};
    return r;
}

// Raycasts are off unless asked for, so decoration does not catch taps. An image that carries a
// button, or that has to block what lies under it, must pass true.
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

// update() runs on every refresh, so the state is compared first and an object is touched only
// when it changes. A dead reference is skipped.
void setActive(const LiveRef<GameObject>& o, bool active) {
    if (o && o->activeSelf() != active)
        o->setActive(active);
}

// The fallback is static because a reference is returned: a local string would be gone by the time
// the caller read it.
const std::string& textOf(const LiveRef<UiText>& t) {
    static const std::string empty;
    return t ? t->text : empty;
}

// Goes down the whole subtree, as the buttons sit at different depths: the banner's is two levels
// below the root, the full-screen ads' are three.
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
        // The click handlers go before destroy(), because an object can stay around for a while as
        // pending destroy.
        clearButtons(*r);
        engine_.destroy(*r);
    }
}

const std::string& HouseAdOverlay::videoCountdownText() const {
    return textOf(videoCountdown_);
}

const std::string& HouseAdOverlay::bannerTitle() const {
    return textOf(bannerCard_.title);
}

const std::string& HouseAdOverlay::interstitialTitle() const {
    return textOf(interstitialCard_.title);
}

const std::string& HouseAdOverlay::videoTitle() const {
    return textOf(videoCard_.title);
}

// Repaints a card when its creative changes. The comparison is by address, so editing a creative
// in place does not repaint it, and a null creative leaves the last look standing. The card may
// lack parts: the banner has only a tag and a title, and the video has no "Learn more" button.
void HouseAdOverlay::show(Card& card, const HouseAdCreative* ad) {
    if (!ad || ad == card.shown)
        return;
    card.shown = ad;
    if (card.title)
        card.title->text = ad->title;
    if (card.tagline)
        card.tagline->text = ad->tagline;
    // Pairs each image slot with its colour. The slots are held by pointer, so the loop tests the
    // card's own references and passes over those this card never filled.
    const std::pair<LiveRef<UiImage>*, glm::vec4> colours[] = {
        {&card.tag, ad->accent}, {&card.sky, ad->sky}, {&card.orb, ad->orb},
        {&card.road, ad->road},  {&card.car, ad->car}, {&card.bay, ad->bay}};
    for (const auto& [image, colour] : colours)
        if (*image)
            (*image)->color = colour;
    // Both anchors move together, which keeps the orb a fixed 96 by 96 and shifts just its centre.
    if (card.orb)
        if (auto* rect = card.orb->gameObject().getComponent<UiRect>())
            rect->anchorMin = rect->anchorMax = ad->orbAt;
    if (card.car)
        if (auto* rect = card.car->gameObject().getComponent<UiRect>())
            rect->sizeDelta = ad->carSize;
    if (card.learnMore) {
        if (auto* back = card.learnMore->getComponent<UiImage>())
            back->color = ad->accent;
        // Equal values mean the button is in the wrong state: active with an empty link, or
        // inactive with a link to open. Otherwise it is left alone.
        if (card.learnMore->activeSelf() == ad->link.empty())
            card.learnMore->setActive(!ad->link.empty());
    }
}

float HouseAdOverlay::videoProgressShown() const {
    return videoFill_ ? videoFill_->fillAmount() : 0.0f;
}

void HouseAdOverlay::update(const State& state) {
    // A root that is pending destroy still has a live reference, so it is tested for as well;
    // without that the ad would be drawn on objects about to vanish. Nothing is built while there
    // is nothing to show.
    if (!root_ || root_->pendingDestroy()) {
        if (!state.banner && !state.interstitial && !state.video)
            return;
        build();
    }

    // The creatives are applied before anything is switched on, so an ad that appears now already
    // has its own text and colours.
    show(bannerCard_, state.bannerAd);
    show(interstitialCard_, state.interstitialAd);
    show(videoCard_, state.videoAd);

    setActive(banner_, state.banner);
    if (auto* rect = banner_ ? banner_->getComponent<UiRect>() : nullptr) {
        const bool top = state.bannerPosition == BannerPosition::Top;
        // In these rects y runs downwards: 0 is the top of the canvas and 1 the bottom. Moving the
        // pivot along with the anchors keeps the strip flush with the edge and wholly on screen,
        // with no offset to adjust.
        rect->anchorMin = {0.5f, top ? 0.0f : 1.0f};
        rect->anchorMax = {0.5f, top ? 0.0f : 1.0f};
        rect->pivot = {0.5f, top ? 0.0f : 1.0f};
    }

    setActive(interstitial_, state.interstitial);
    const bool canClose = state.interstitialCloseIn <= 0.0f;
    // The close button and the hint share the same corner, and `canClose` shows one or the other,
    // so they do not overlap.
    setActive(interstitialClose_, state.interstitial && canClose);
    setActive(interstitialHint_, state.interstitial && !canClose);
    // Rounded up, so 2.3 seconds reads "Close in 3" and the count never reads 0 while the button
    // is still hidden.
    if (interstitialHintText_ && !canClose)
        interstitialHintText_->text =
            "Close in " + std::to_string(static_cast<int>(std::ceil(state.interstitialCloseIn)));

    setActive(video_, state.video);
    if (state.video) {
        if (videoFill_)
            videoFill_->setFillAmount(state.videoProgress);
        if (videoCountdown_) {
            // Clamped at zero before rounding up: 4.2 seconds reads 5, and a negative remainder
            // reads 0.
            const int left = static_cast<int>(std::ceil(std::max(0.0f, state.videoSecondsLeft)));
            videoCountdown_->text = "Reward in " + std::to_string(left) + " s";
        }
    }
}

void HouseAdOverlay::build() {
    GameObject& root = engine_.createObject("HouseAds");
    root.addComponent<UiCanvas>().sortOrder = sortOrder_;
    engine_.keepAcrossLoads(root);
    engine_.runWhileSuspended(root); // the ad stays alive while the game stands still under it
    root_.reset(&root);
    // Fresh cards forget which creative they showed. After a rebuild show() would otherwise see
    // the same address, return early and leave the new objects with placeholder colours and empty
    // titles.
    bannerCard_ = interstitialCard_ = videoCard_ = Card{};

    banner_.reset(&buildBanner(root));

    GameObject& interstitialCard =
        buildFullScreen(root, "HouseInterstitial", interstitial_, interstitialCard_);
    interstitialClose_.reset(&buildCloseButton(interstitialCard, handlers_.interstitialClosed));
    Box hintRect({1.0f, 0.0f}, {-24.0f, 24.0f}, {260.0f, 72.0f});
    hintRect.pivot = {1.0f, 0.0f};
    GameObject& hint = uiObject(engine_, interstitialCard, "CloseHint", hintRect);
    interstitialHintText_.reset(&text(hint, "Close in 3", 32.0f, kMuted));
    interstitialHint_.reset(&hint);
    // Filled in for the interstitial alone; the video card's reference stays empty, and show()
    // skips its link handling.
    interstitialCard_.learnMore.reset(&buildLearnMore(interstitialCard));

    GameObject& videoCard = buildFullScreen(root, "HouseRewardedVideo", video_, videoCard_);
    videoClose_.reset(&buildCloseButton(videoCard, handlers_.videoClosed));
    // The countdown and the bar are placed up from the card's bottom edge: the bar takes 40 to 68
    // units above it and the countdown 84 to 132, which leaves a gap of 16 between them.
    Box countdownRect({0.5f, 1.0f}, {0.0f, -84.0f}, {1100.0f, 48.0f});
    countdownRect.pivot = {0.5f, 1.0f};
    GameObject& countdown = uiObject(engine_, videoCard, "Countdown", countdownRect);
    videoCountdown_.reset(&text(countdown, "Reward in 0 s", 36.0f, kAccent));
    Box barRect({0.5f, 1.0f}, {0.0f, -40.0f}, {1100.0f, 28.0f});
    barRect.pivot = {0.5f, 1.0f};
    GameObject& bar = uiObject(engine_, videoCard, "Progress", barRect);
    image(bar, {0.22f, 0.25f, 0.34f, 1.0f}, UiImage::Shape::Rounded).cornerRadius = 14.0f;
    // A child stretched over the bar at full size; progress changes the fill amount, not the rect.
    GameObject& fill = uiObject(engine_, bar, "Fill", stretched());
    auto& fillImage = image(fill, {0.30f, 0.82f, 0.45f, 1.0f}, UiImage::Shape::Rounded);
    fillImage.cornerRadius = 14.0f;
    fillImage.fill = UiImage::Fill::Horizontal;
    fillImage.setFillAmount(0.0f);
    videoFill_.reset(&fillImage);

    // All three start hidden, and update(), which called build(), then switches on what its state
    // asks for.
    banner_->setActive(false);
    interstitial_->setActive(false);
    video_->setActive(false);
}

GameObject& HouseAdOverlay::buildBanner(GameObject& parent) {
    // A strip as wide as a leaderboard banner, centred, that lets taps through, with the
    // clickable ad on it. It leaves the corners free, where the game keeps its minimap and
    // pause button.
    Box stripRect({0.5f, 0.0f}, {0.0f, 0.0f}, {kBannerWidth + 16.0f, kBannerHeight});
    stripRect.pivot = {0.5f, 0.0f};
    GameObject& strip = uiObject(engine_, parent, "HouseBanner", stripRect);
    image(strip, {0.03f, 0.04f, 0.09f, 0.78f});

    // Eight units less than the strip in height and sixteen in width, which leaves a border of 4
    // above and below and 8 at each side.
    Box adRect({0.5f, 0.5f}, {0.0f, 0.0f}, {kBannerWidth, kBannerHeight - 8.0f});
    GameObject& ad = uiObject(engine_, strip, "BannerAd", adRect);
    auto& adImage = image(ad, kCard, UiImage::Shape::Rounded, true);
    adImage.cornerRadius = 12.0f;
    ad.addComponent<UiButton>().onClick([this] {
        if (handlers_.bannerClicked)
            handlers_.bannerClicked();
    });
    // The pivot stays in the middle, so the tag spans 12 to 76 from the ad's left edge. The title,
    // moved 36 to the right, starts at 364 + 36 - 310 = 90 and clears it.
    Box tagRect({0.0f, 0.5f}, {44.0f, 0.0f}, {64.0f, 40.0f});
    GameObject& tag = uiObject(engine_, ad, "AdTag", tagRect);
    auto& tagImage = image(tag, kAccent, UiImage::Shape::Rounded);
    tagImage.cornerRadius = 8.0f;
    bannerCard_.tag.reset(&tagImage);
    GameObject& tagLabel = uiObject(engine_, tag, "Label", stretched());
    text(tagLabel, "AD", 24.0f, kCard);
    Box titleRect({0.5f, 0.5f}, {36.0f, 0.0f}, {620.0f, 60.0f});
    bannerCard_.title.reset(&text(uiObject(engine_, ad, "Title", titleRect), "", 30.0f));
    return strip;
}

// Gives back the inner card for the caller to add its buttons to, while `out` receives the whole
// screen, the object that update() shows and hides. `look` collects the parts that show()
// repaints; their colours here are placeholders.
GameObject& HouseAdOverlay::buildFullScreen(GameObject& parent, const std::string& name,
                                            LiveRef<GameObject>& out, Card& look) {
    GameObject& screen = uiObject(engine_, parent, name, stretched());
    image(screen, kBackdrop, UiImage::Shape::Rect, true); // swallows taps meant for the game
    out.reset(&screen);

    GameObject& card = uiObject(engine_, screen, "Card", Box({0.5f, 0.5f}, {}, {1200.0f, 780.0f}));
    // On a phone held upright the card shrinks to fit across, Close and all.
    card.getComponent<UiRect>()->fitMargin = 30.0f;
    auto& cardImage = image(card, kCard, UiImage::Shape::Rounded, true);
    cardImage.cornerRadius = 28.0f;

    // The "screenshot": a street under the sky with the moon or sun, a lit car and a bay; the
    // colours and the car's size come from the creative on show.
    GameObject& picture =
        uiObject(engine_, card, "Picture", topAnchored({0.0f, 112.0f}, {1100.0f, 340.0f}));
    auto& sky = image(picture, kCard, UiImage::Shape::Rounded);
    sky.cornerRadius = 20.0f;
    look.sky.reset(&sky);
    look.orb.reset(
        &image(uiObject(engine_, picture, "Orb", Box({0.84f, 0.28f}, {}, {96.0f, 96.0f})), kWhite,
               UiImage::Shape::Circle));
    // The anchors span the picture's full width, so the zero width adds nothing to it; the height
    // is a fixed 110 measured up from the bottom edge.
    Box roadRect({0.5f, 1.0f}, {0.0f, 0.0f}, {0.0f, 110.0f});
    roadRect.anchorMin = {0.0f, 1.0f};
    roadRect.anchorMax = {1.0f, 1.0f};
    roadRect.pivot = {0.5f, 1.0f};
    look.road.reset(&image(uiObject(engine_, picture, "Road", roadRect), kCard));
    auto& bay = image(uiObject(engine_, picture, "Bay", Box({0.66f, 0.84f}, {}, {200.0f, 90.0f})),
                      kWhite, UiImage::Shape::Rounded);
    bay.cornerRadius = 6.0f;
    look.bay.reset(&bay);
    GameObject& carObject =
        uiObject(engine_, picture, "Car", Box({0.36f, 0.84f}, {}, {170.0f, 70.0f}));
    auto& car = image(carObject, kWhite, UiImage::Shape::Rounded);
    car.cornerRadius = 18.0f;
    look.car.reset(&car);
    // Anchored to the car's right edge, so it stays at the front when show() sets another car
    // size.
    Box headlightRect({1.0f, 0.5f}, {-4.0f, 0.0f}, {60.0f, 24.0f});
    headlightRect.pivot = {0.5f, 0.5f};
    image(uiObject(engine_, carObject, "Headlight", headlightRect), {1.0f, 0.95f, 0.6f, 0.8f},
          UiImage::Shape::Rounded)
        .cornerRadius = 12.0f;

    Box adTagRect({0.0f, 0.0f}, {36.0f, 36.0f}, {72.0f, 44.0f});
    adTagRect.pivot = {0.0f, 0.0f};
    GameObject& tag = uiObject(engine_, card, "AdTag", adTagRect);
    auto& tagImage = image(tag, kAccent, UiImage::Shape::Rounded);
    tagImage.cornerRadius = 8.0f;
    look.tag.reset(&tagImage);
    text(uiObject(engine_, tag, "Label", stretched()), "AD", 26.0f, kCard);

    // The picture ends at 112 + 340 = 452, the title takes 476 to 548 and the tagline 552 to 600.
    // "Learn more" starts at 780 - 36 - 84 = 660, so a taller text needs these numbers moved
    // together.
    look.title.reset(
        &text(uiObject(engine_, card, "Title", topAnchored({0.0f, 476.0f}, {1100.0f, 72.0f})), "",
              56.0f));
    look.tagline.reset(
        &text(uiObject(engine_, card, "Tagline", topAnchored({0.0f, 552.0f}, {1100.0f, 48.0f})), "",
              32.0f, kMuted));
    return card;
}

HouseAdButton& HouseAdOverlay::guardedButton(GameObject& o) {
    auto& button = o.addComponent<HouseAdButton>();
    // The handler is looked up at each press, so the answer follows the service's current state.
    // With no handler set, no pointer is refused.
    button.refuses = [this](int pointerId) {
        return handlers_.refusesPointer && handlers_.refusesPointer(pointerId);
    };
    return button;
}

GameObject& HouseAdOverlay::buildLearnMore(GameObject& card) {
    // The only way to the ad's link: a button of its own under the tagline, so a tap that lands
    // anywhere else on the ad (meant for the game's button under it) opens nothing.
    Box rect({0.5f, 1.0f}, {0.0f, -36.0f}, {420.0f, 84.0f});
    rect.pivot = {0.5f, 1.0f};
    GameObject& learnMore = uiObject(engine_, card, "LearnMore", rect);
    auto& back = image(learnMore, kAccent, UiImage::Shape::Rounded, true);
    back.cornerRadius = 42.0f;
    guardedButton(learnMore).onClick([this] {
        if (handlers_.interstitialClicked)
            handlers_.interstitialClicked();
    });
    text(uiObject(engine_, learnMore, "Label", stretched()), kLearnMore, 36.0f, kCard);
    return learnMore;
}

GameObject& HouseAdOverlay::buildCloseButton(GameObject& card,
                                             const std::function<void()>& onClose) {
    Box rect({1.0f, 0.0f}, {-24.0f, 24.0f}, {200.0f, 72.0f});
    rect.pivot = {1.0f, 0.0f};
    GameObject& close = uiObject(engine_, card, "Close", rect);
    image(close, kClose, UiImage::Shape::Rounded, true).cornerRadius = 36.0f;
    // `onClose` is captured by value: the parameter is a reference, and the click comes long after
    // this call has returned.
    guardedButton(close).onClick([onClose] {
        if (onClose)
            onClose();
    });
    text(uiObject(engine_, close, "Label", stretched()), "Close", 36.0f);
    return close;
}

} // namespace pb
