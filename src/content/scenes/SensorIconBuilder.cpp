/*
 * Builds the icon as a root holding the SensorCornerIcon component, with a card below it that
 * carries the caption and the car, whose corners carry the dots. The component receives pointers
 * to the images and to the card, so it can change them later without searching the tree. Only the
 * card starts hidden; the root that holds the component is not switched off.
 */
#include "content/scenes/SensorIconBuilder.h"

#include "content/scenes/UiKit.h"
#include "engine/core/Engine.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "gameplay/SensorCorners.h"
#include "parking/SensorCornerIcon.h"

#include <string>

namespace pb {
namespace {

using glm::vec2;
using glm::vec4;

const vec4 kCard{0.07f, 0.09f, 0.14f, 0.82f};
const vec4 kLine{1.0f, 1.0f, 1.0f, 0.92f};
constexpr vec2 kBody{80.0f, 150.0f};
constexpr float kDot = 46.0f;

UiImage& image(GameObject& o, vec4 color, UiImage::Shape shape) {
    auto& i = o.addComponent<UiImage>(color);
    i.shape = shape;
    // The icon is for looking at only, so its images do not catch touches meant for what lies
    // beneath.
    i.raycastTarget = false;
    return i;
}

// The car's outline: a light rounded body with a dark inside, and a windscreen bar at the nose.
GameObject& body(Engine& e, GameObject& card) {
    GameObject& car = UiKit::node(e, "Car", card, {0.5f, 0.5f}, {0, 16}, kBody);
    image(car, kLine, UiImage::Shape::Rounded).cornerRadius = 22.0f;
    // Twelve units smaller both ways, the dark shape leaves a light rim 6 units wide on each side,
    // which forms the outline.
    GameObject& inside =
        UiKit::node(e, "Inside", car, {0.5f, 0.5f}, {0, 0}, kBody - vec2(12.0f, 12.0f));
    image(inside, kCard, UiImage::Shape::Rounded).cornerRadius = 17.0f;
    GameObject& screen = UiKit::node(e, "Windscreen", car, {0.5f, 0}, {0, 40}, {50, 14});
    image(screen, kLine, UiImage::Shape::Rounded).cornerRadius = 6.0f;
    return car;
}

SensorCornerIcon::Dot dot(Engine& e, GameObject& car, const SensorCorner& corner) {
    // Turns the corner's place on the car, -1 to 1 each way, into an anchor from 0 to 1 in the
    // car's rectangle. The vertical axis is flipped because anchors count down from the top:
    // across 1 and along 1 give (1, 0), the top right corner, at the nose.
    const vec2 at{(corner.across + 1.0f) * 0.5f, (1.0f - corner.along) * 0.5f};
    GameObject& o =
        UiKit::node(e, std::string("Corner") + corner.tag, car, at, {0, 0}, {kDot, kDot});
    SensorCornerIcon::Dot d;
    d.dot = &image(o, SensorCornerIcon::kOutside, UiImage::Shape::Circle);
    // A hole 30 wide in the 46 wide dot leaves a ring 8 units thick. The mark is added after it
    // and is slightly smaller, 28.5, to fit inside.
    GameObject& hole = UiKit::node(e, "Hole", o, {0.5f, 0.5f}, {0, 0}, vec2(kDot - 16.0f));
    d.hole = &image(hole, kCard, UiImage::Shape::Circle);
    GameObject& mark = UiKit::node(e, "Mark", o, {0.5f, 0.5f}, {0, 0}, vec2(kDot * 0.62f));
    d.mark = &image(mark, SensorCornerIcon::kOutside, UiImage::Shape::Rect);
    d.mark->sprite = SensorCornerIcon::kOutsideMark;
    return d;
}

} // namespace

SensorCornerIcon& SensorIconBuilder::build(Engine& engine, GameObject& hud, vec2 offset) {
    GameObject& root = UiKit::node(engine, "CornerIcon", hud, {0, 0}, offset, kCardSize);
    auto& icon = root.addComponent<SensorCornerIcon>();
    GameObject& card = UiKit::full(engine, "Card", root);
    UiKit::rounded(card, kCard, 26.0f).raycastTarget = false;
    GameObject& caption = UiKit::node(engine, "Caption", card, {0.5f, 0}, {0, 24}, {140, 30});
    caption.addComponent<UiText>("BAY", 24.0f).color = kLine;
    GameObject& car = body(engine, card);
    // Dots are stored in the order of kSensorCorners, so an index means the same corner in both.
    for (std::size_t k = 0; k < kSensorCorners.size(); ++k)
        icon.dots[k] = dot(engine, car, kSensorCorners[k]);
    icon.picture = &card;
    card.setActive(false);
    return icon;
}

} // namespace pb
