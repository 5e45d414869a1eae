/*
 * Builds the on-screen driving panel and turns what is held on it into a DriveInput. build() lays
 * out two steering groups beside shared pedals and a handbrake; setScheme() shows one group and
 * hides the other, and read() takes steering from that scheme's source alone. The pedals hang on
 * the panel's root rather than in a group, so switching the scheme leaves them in place.
 */
#include "platform/vehicle/DrivingControls.h"

#include "engine/core/Engine.h"
#include "engine/core/WiringCheck.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "platform/vehicle/HoldButton.h"
#include "platform/vehicle/SteeringWheel.h"

namespace pb {
namespace {

// Canvas y points down, so y = 1 is the bottom edge: offsets from these anchors need a negative y
// to move up into view, and from the right one a negative x too.
const glm::vec2 kBottomLeft{0.0f, 1.0f};
const glm::vec2 kBottomRight{1.0f, 1.0f};
// See-through fills, so the bay stays in sight behind the pedals and the handbrake up close;
// the labels stay nearly solid to read.
const glm::vec4 kButtonColour{0.1f, 0.1f, 0.12f, 0.4f};
// The wheel is drawn as a light rim, spokes and hub over the view, so it reads at a glance which
// way it is turned.
const glm::vec4 kWheelColour{0.9f, 0.92f, 0.95f, 0.7f};

GameObject& group(Engine& engine, const std::string& name, GameObject& parent) {
    GameObject& g = engine.createObject(name, &parent);
    g.addComponent<UiRect>().stretch();
    return g;
}

// The image, label and HoldButton belong together: the button needs the image to be hit and
// brightens it while held. With kButtonColour, red goes from 0.1 to 0.1 * 1.8 + 0.12 = 0.3 and
// alpha from 0.4 to 0.75. The label is a child with its own colour, which that leaves alone.
HoldButton& holdButton(Engine& engine, const std::string& name, GameObject& parent,
                       glm::vec2 anchor, glm::vec2 offset, glm::vec2 size,
                       const std::string& label) {
    GameObject& o = engine.createObject(name, &parent);
    o.addComponent<UiRect>(anchor, offset, size);
    auto& image = o.addComponent<UiImage>(kButtonColour);
    image.shape = UiImage::Shape::Rounded;
    image.cornerRadius = 28.0f;
    GameObject& text = engine.createObject(name + "Label", &o);
    text.addComponent<UiRect>().stretch();
    text.addComponent<UiText>(label, 44.0f).color = {1.0f, 1.0f, 1.0f, 0.95f};
    return o.addComponent<HoldButton>();
}

} // namespace

void DrivingControls::setScheme(ControlScheme scheme) {
    scheme_ = scheme;
    // The scheme is stored even with no groups wired; only the showing and hiding is skipped, and
    // read() goes by the stored value.
    if (buttonsGroup)
        buttonsGroup->setActive(scheme == ControlScheme::TouchButtons);
    if (wheelGroup)
        wheelGroup->setActive(scheme == ControlScheme::SteeringWheel);
}

void DrivingControls::onStart() {
    WiringCheck(engine(), "DrivingControls")
        .require("throttle", throttle)
        .require("brake", brake)
        .require("steerLeft", steerLeft)
        .require("steerRight", steerRight)
        .require("handbrake", handbrake)
        .require("wheel", wheel)
        .require("buttonsGroup", buttonsGroup)
        .require("wheelGroup", wheelGroup);
}

DriveInput DrivingControls::read() const {
    DriveInput in;
    // A hidden or disabled panel gives a neutral input, which adds nothing when merged with other
    // sources.
    if (!isActiveAndEnabled())
        return in;
    auto held = [](const HoldButton* b) { return b && b->isActiveAndEnabled() && b->held(); };
    in.throttle = held(throttle) ? 1.0f : 0.0f;
    in.brake = held(brake) ? 1.0f : 0.0f;
    in.handbrake = held(handbrake);
    if (scheme_ == ControlScheme::SteeringWheel) {
        if (wheel && wheel->isActiveAndEnabled())
            in.steer = wheel->steer();
    } else {
        // Left and right held together cancel out: 1 - 1 = 0. This fills steerKeys, which the car
        // eases towards, while the wheel above fills the proportional steer.
        in.steerKeys = (held(steerRight) ? 1.0f : 0.0f) - (held(steerLeft) ? 1.0f : 0.0f);
    }
    return in;
}

// The callback fills `controls` through a reference and it is dereferenced after engine.build(),
// so the callback has to have run by the time that call returns.
DrivingControls& DrivingControls::build(Engine& engine, GameObject& canvas) {
    DrivingControls* controls = nullptr;
    engine.build([&] {
        GameObject& root = group(engine, "DrivingControls", canvas);
        controls = &root.addComponent<DrivingControls>();
        GameObject& buttons = group(engine, "SteerButtons", root);
        controls->steerLeft =
            &holdButton(engine, "Left", buttons, kBottomLeft, {150, -170}, {220, 220}, "<");
        controls->steerRight =
            &holdButton(engine, "Right", buttons, kBottomLeft, {400, -170}, {220, 220}, ">");
        GameObject& wheelGroup = group(engine, "SteeringWheelGroup", root);
        GameObject& wheelObject = engine.createObject("SteeringWheel", &wheelGroup);
        wheelObject.addComponent<UiRect>(kBottomLeft, glm::vec2{270, -270}, glm::vec2{400, 400});
        auto& wheelImage = wheelObject.addComponent<UiImage>(kWheelColour);
        wheelImage.shape = UiImage::Shape::Circle;
        wheelImage.sprite = "steering_wheel";
        controls->wheel = &wheelObject.addComponent<SteeringWheel>();
        controls->throttle =
            &holdButton(engine, "Throttle", root, kBottomRight, {-160, -200}, {200, 300}, "GAS");
        controls->brake =
            &holdButton(engine, "Brake", root, kBottomRight, {-400, -160}, {220, 220}, "BRAKE");
        controls->handbrake =
            &holdButton(engine, "Handbrake", root, kBottomRight, {-160, -470}, {180, 160}, "HB");
        controls->buttonsGroup = &buttons;
        controls->wheelGroup = &wheelGroup;
        // Comes after both groups are assigned: setScheme() skips null groups, so called earlier
        // it would leave the buttons and the wheel showing together.
        controls->setScheme(ControlScheme::TouchButtons);
    });
    return *controls;
}

} // namespace pb
