/*
 * Creates the objects of the Demo scene in code and hands those that change at run time to one
 * DemoShowcase component. When build runs, it ensures the audio service, makes the component, then
 * fills its public pointers through buildWorld and buildUi. The component keeps plain pointers to
 * lights, gauges, texts and the camera, so those objects must live as long as it uses them. Its
 * onStart reads the same pointers and has to come after both steps.
 */
#include "content/DemoSceneBuilder.h"

#include "content/AudioServiceBuilder.h"

#include "content/DemoShowcase.h"
#include "content/PropFactory.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PostProcessEffect.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "platform/Minimap.h"
#include "platform/ShineEffect.h"

#include <glm/gtc/quaternion.hpp>

namespace pb {
namespace {

using glm::vec2;
using glm::vec3;
using glm::vec4;

// The demo lot is a small set piece seen from close by, so its cones and lamps are smaller than
// the driving scene's and none of its props needs a collider.
const PropFactory::ConeShape kCone{0.35f, 0.6f, 0.32f, 0.4f, 0.34f, false};
const PropFactory::LampShape kLamp{5.0f, 0.16f, 0.4f, 1.1f, 1.6f, 11.0f};
// The dark see-through backing of the UI panels.
const vec4 kPanel{0.07f, 0.09f, 0.14f, 0.78f};

// The anchor is a fraction of the parent with y running downwards, and the offset leads from there
// to the rect's centre. With {0, 1} and {440, -110} the centre lies 440 right of the parent's
// bottom-left corner and 110 above it.
GameObject& ui(Engine& e, const std::string& name, GameObject& parent, vec2 anchor, vec2 offset,
               vec2 size) {
    GameObject& o = e.createObject(name, &parent);
    o.addComponent<UiRect>(anchor, offset, size);
    return o;
}

UiText& label(Engine& e, GameObject& parent, const std::string& text, float size,
              vec4 color = vec4(1.0f)) {
    GameObject& o = e.createObject("Text", &parent);
    o.addComponent<UiRect>().stretch();
    auto& t = o.addComponent<UiText>(text, size);
    t.color = color;
    return t;
}

// A rounded bar in the bottom-left corner holding a fill of `fill` kind, which DemoShowcase
// animates; the fill is returned.
UiImage& barGauge(Engine& e, const std::string& name, GameObject& canvas, vec2 offset, vec2 size,
                  vec2 fillSize, vec4 color, UiImage::Fill fill) {
    // The fill is centred in the track and smaller on both axes, which leaves a rim: 304 x 30
    // inside 320 x 44 leaves 8 at each end and 7 above and below. The radii 22 and 15 are half the
    // short sides, giving round ends, so other thicknesses need other radii.
    GameObject& track = ui(e, name, canvas, {0, 1}, offset, size);
    auto& back = track.addComponent<UiImage>(kPanel);
    back.shape = UiImage::Shape::Rounded;
    back.cornerRadius = 22;
    GameObject& inner = ui(e, "Fill", track, {0.5f, 0.5f}, {0, 0}, fillSize);
    auto& f = inner.addComponent<UiImage>(color);
    f.shape = UiImage::Shape::Rounded;
    f.cornerRadius = 15;
    f.fill = fill;
    return f;
}

void buildWorld(Engine& e, DemoShowcase& show) {
    auto plane = MeshFactory::plane();
    auto box = MeshFactory::box();
    // The flat surfaces are laid at slightly different heights: grass at 0, lot at 0.01, road at
    // 0.012 and bays at 0.02. Overlapping ones at the same height would flicker against each
    // other.
    PropFactory::solid(e, "Grass", nullptr, plane, {0, 0, 0}, {200, 1, 200}, {1, 1, 1, 1}, "grass",
                       {30, 30});
    PropFactory::solid(e, "Lot", nullptr, plane, {0, 0.01f, 6}, {36, 1, 26}, {1, 1, 1, 1},
                       "asphalt", {7, 5});
    PropFactory::solid(e, "Road", nullptr, plane, {-23, 0.012f, 0}, {10, 1, 200}, {1, 1, 1, 1},
                       "road", {1, 20});
    // Kerbs around the lot, open towards the road.
    const vec4 kerb{0.78f, 0.78f, 0.76f, 1};
    PropFactory::solid(e, "Kerb", nullptr, box, {0, 0.1f, 19.1f}, {36.4f, 0.2f, 0.3f}, kerb);
    PropFactory::solid(e, "Kerb", nullptr, box, {0, 0.1f, -7.1f}, {36.4f, 0.2f, 0.3f}, kerb);
    PropFactory::solid(e, "Kerb", nullptr, box, {18.1f, 0.1f, 6}, {0.3f, 0.2f, 26.4f}, kerb);
    PropFactory::solid(e, "Walk", nullptr, box, {0, 0.08f, 21}, {40, 0.16f, 3.6f}, {1, 1, 1, 1},
                       "concrete", {10, 1});

    // A row of bays along the back of the lot; the third is the target.
    for (int i = 0; i < 7; ++i) {
        // Index 2 puts the target at x = -13.5 + 2 * 3.4 = -6.7. Its distinct name matters,
        // because the minimap target is later looked up as TargetBay.
        const bool target = i == 2;
        // Turned round so the open end faces the lot.
        PropFactory::ground(e, target ? "TargetBay" : "Bay", nullptr, {-13.5f + i * 3.4f, 15.2f},
                            {3.4f, 5.8f}, 180.0f, 0.02f,
                            target ? vec4(1.0f, 0.82f, 0.15f, 1) : vec4(0.95f, 0.95f, 0.95f, 1),
                            "bay", vec2(1.0f));
    }
    const vec4 paints[] = {{0.85f, 0.16f, 0.14f, 1},
                           {0.18f, 0.42f, 0.85f, 1},
                           {0.95f, 0.95f, 0.92f, 1},
                           {0.2f, 0.65f, 0.35f, 1},
                           {0.25f, 0.25f, 0.28f, 1}};
    // Bay numbers that hold a car; 2 is left out to keep the target free, and 4 is empty as well.
    // Paints are picked by position in this list, so both arrays and the loop's count of 5 must
    // change together.
    const int parked[] = {0, 1, 3, 5, 6};
    for (int k = 0; k < 5; ++k)
        PropFactory::car(e, "ParkedCar", nullptr, {-13.5f + parked[k] * 3.4f, 15.4f}, 0.0f,
                         paints[k], true);

    GameObject& player = PropFactory::car(e, "PlayerCar", nullptr, {-4.5f, 4.5f}, 25.0f,
                                          {0.98f, 0.6f, 0.1f, 1}, true);
    player.tag = "PlayerCar";
    // The colour goes on the child named Body, so PropFactory::car must keep giving the car such a
    // child with a MeshRenderer.
    player.findChild("Body")->getComponent<MeshRenderer>()->material().setColor(
        "_CandyColor", {0.9f, 0.2f, 0.35f, 1});
    for (int side = -1; side <= 1; side += 2) {
        GameObject& h = e.createObject("Headlight", &player);
        h.transform().localPosition = {side * 0.62f, 0.75f, 2.2f};
        // Turning +z by 8 degrees about x tips it downwards: from the lamp's height of 0.75, a
        // line in that direction meets level ground about 5.3 further on.
        h.transform().localRotation = glm::angleAxis(glm::radians(8.0f), vec3(1, 0, 0));
        Light& l = h.addComponent<Light>();
        l.type = Light::Type::Spot;
        l.color = {1.0f, 0.95f, 0.85f};
        l.intensity = 2.2f;
        l.range = 22.0f;
        l.spotAngle = 50.0f;
        show.headlights.push_back(&l);
    }

    // The size comes from the x position, so it varies without random numbers and is the same on
    // each build. The C++ remainder keeps the sign: 25 gives 1 and a scale of 1.15, while -32
    // gives -2 and 0.7.
    for (vec2 p : {vec2(-16, 26), vec2(-9, 27), vec2(12, 27.5f), vec2(24, 14), vec2(25, 1),
                   vec2(22, -12), vec2(-32, 12), vec2(-34, -6)})
        PropFactory::tree(e, nullptr, p,
                          1.0f + 0.15f * static_cast<float>(static_cast<int>(p.x) % 3));
    // Street lamps join the car's headlights in one list, so the day and night switch turns them
    // on and off together.
    for (vec2 p : {vec2(-17, 19.8f), vec2(0, 19.8f), vec2(17, 19.8f), vec2(17, -6.5f)})
        show.headlights.push_back(&PropFactory::lamp(e, nullptr, p, 0.0f, kLamp));
    for (int i = 0; i < 4; ++i)
        PropFactory::cone(e, nullptr, {6.5f + i * 1.6f, 1.5f + (i % 2) * 0.6f}, kCone);
    for (int i = 0; i < 2; ++i) {
        auto& b = PropFactory::solid(e, "Barrier", nullptr, box, {10.5f + i * 3.3f, 0.45f, -3.5f},
                                     {3.0f, 0.8f, 0.3f}, {1, 1, 1, 1}, "stripes", {3, 1});
        b.material().smoothness = 0.5f;
    }
    // An office block behind the walk, and a turning parking sign.
    PropFactory::solid(e, "Building", nullptr, box, {8, 4, 30}, {22, 8, 10},
                       {0.93f, 0.9f, 0.84f, 1}, "concrete", {4, 2});
    PropFactory::solid(e, "Roof", nullptr, box, {8, 8.15f, 30}, {22.4f, 0.3f, 10.4f},
                       {0.45f, 0.42f, 0.4f, 1});
    // The building's front face is at z = 30 - 5 = 25, and panes 0.1 deep centred at 24.95 stand
    // just in front of it. Moving or resizing the building means working out these positions again
    // by hand.
    for (int i = 0; i < 6; ++i)
        for (int row = 0; row < 2; ++row) {
            auto& w = PropFactory::solid(e, "Window", nullptr, box,
                                         {-1.5f + i * 3.8f, 2.4f + row * 3.2f, 24.95f},
                                         {2.2f, 1.6f, 0.1f}, {0.35f, 0.5f, 0.62f, 1});
            w.material().smoothness = 0.9f;
        }
    PropFactory::solid(e, "SignPole", nullptr, MeshFactory::cylinder(8), {15.5f, 1.6f, 0},
                       {0.14f, 3.2f, 0.14f}, {0.5f, 0.52f, 0.55f, 1});
    // An object without a mesh of its own carries the plate and the letter parts, so turning it
    // turns them all. The pole is separate and stays still.
    GameObject& sign = e.createObject("Sign");
    sign.transform().localPosition = {15.5f, 3.6f, 0};
    PropFactory::solid(e, "Plate", &sign, box, {0, 0, 0}, {1.3f, 1.3f, 0.12f},
                       {0.1f, 0.35f, 0.85f, 1});
    // The letter parts are 0.16 deep against the plate's 0.12, so they stand out by 0.02 on both
    // faces and show from either side as the sign turns.
    PropFactory::solid(e, "Letter", &sign, box, {-0.18f, 0, 0}, {0.18f, 0.9f, 0.16f}, {1, 1, 1, 1});
    PropFactory::solid(e, "Letter", &sign, box, {0.05f, 0.27f, 0}, {0.38f, 0.36f, 0.16f},
                       {1, 1, 1, 1});
    show.spinner = &sign;

    GameObject& sparkle = e.createObject("Sparkle");
    // The same sum as for bay 2, repeated by hand; if the target index or the spacing changes,
    // this has to follow.
    sparkle.transform().localPosition = {-13.5f + 2 * 3.4f, 0.3f, 15.2f};
    auto& ps = sparkle.addComponent<ParticleSystem>();
    ps.loop = true;
    ps.playOnCreated = true;
    ps.emissionRate = 14.0f;
    ps.startSpeed = 1.6f;
    ps.gravity = 0.3f;
    ps.lifetime = 1.6f;
    ps.size = 0.3f;
    ps.startColor = {1.0f, 0.92f, 0.35f, 0.95f};
    ps.endColor = {1.0f, 0.6f, 0.15f, 0.0f};

    GameObject& sun = e.createObject("Sun");
    sun.transform().lookAt(vec3(0.45f, -0.8f, 0.4f));
    Light& light = sun.addComponent<Light>();
    light.castShadows = true;
    light.color = {1.0f, 0.96f, 0.88f};
    show.sun = &light;

    GameObject& camObject = e.createObject("Main Camera");
    camObject.transform().localPosition = {-10.0f, 12.0f, -13.0f};
    // The position is set first, because the direction towards the target point depends on where
    // the camera stands.
    camObject.transform().lookAt({0.0f, 0.0f, 9.0f});
    Camera& cam = camObject.addComponent<Camera>();
    cam.fieldOfView = 50.0f;
    camObject.addComponent<PostProcessEffect>();
    camObject.layer = PostProcessEffect::kLayer;
    show.camera = &cam;

    GameObject& map = e.createObject("Minimap");
    auto& minimap = map.addComponent<Minimap>();
    minimap.setPlayer(&player.transform());
    minimap.worldSpan = 50.0f;
    // Markers need the minimap's own objects, so they are added once it is created.
    show.minimapTarget = e.findByName("TargetBay");
    show.minimap = &minimap;
}

void buildUi(Engine& e, DemoShowcase& show) {
    GameObject& canvas = e.createObject("Canvas");
    canvas.addComponent<UiCanvas>();

    GameObject& title = ui(e, "TitlePanel", canvas, {0, 0}, {330, 120}, {600, 190});
    auto& tp = title.addComponent<UiImage>(kPanel);
    tp.shape = UiImage::Shape::Rounded;
    tp.cornerRadius = 28;
    GameObject& name = ui(e, "Title", title, {0.5f, 0}, {0, 70}, {560, 110});
    name.addComponent<UiText>("ParkBay", 92.0f).color = {1.0f, 0.8f, 0.2f, 1};
    GameObject& sub = ui(e, "Subtitle", title, {0.5f, 1}, {0, -42}, {560, 50});
    sub.addComponent<UiText>("Park it. Perfectly.", 36.0f).color = {0.85f, 0.9f, 1.0f, 1};
    for (int i = 0; i < 3; ++i) {
        GameObject& star = ui(e, "Star", canvas, {0, 0}, {120 + i * 78.0f, 262}, {68, 68});
        auto& s = star.addComponent<UiImage>(i < 2 ? vec4(1.0f, 0.8f, 0.15f, 1)
                                                   : vec4(1.0f, 1.0f, 1.0f, 0.35f));
        s.sprite = "star";
    }

    GameObject& coins = ui(e, "Coins", canvas, {0.5f, 0}, {0, 64}, {300, 84});
    auto& cp = coins.addComponent<UiImage>(kPanel);
    cp.shape = UiImage::Shape::Rounded;
    cp.cornerRadius = 42;
    GameObject& coin = ui(e, "Coin", coins, {0, 0.5f}, {46, 0}, {56, 56});
    coin.addComponent<UiImage>(vec4(1.0f, 0.78f, 0.1f, 1)).sprite = "coin";
    // Shifted 30 right of centre to clear the coin: the coin covers 18 to 74 from the panel's left
    // edge and the text box 80 to 280.
    GameObject& amount = ui(e, "Amount", coins, {0.5f, 0.5f}, {30, 0}, {200, 70});
    show.coins = &amount.addComponent<UiText>("0", 48.0f);

    GameObject& play = ui(e, "PlayButton", canvas, {0.5f, 1}, {0, -120}, {420, 130});
    auto& pi = play.addComponent<UiImage>(vec4(0.2f, 0.72f, 0.32f, 1));
    pi.shape = UiImage::Shape::Rounded;
    pi.cornerRadius = 40;
    auto& button = play.addComponent<UiButton>();
    label(e, play, "DAY / NIGHT", 48.0f);
    play.addComponent<ShineEffect>();
    // The callback holds a reference to the component, so the button must not fire after the
    // component is gone.
    button.onClick([&show] { show.toggleNight(); });

    GameObject& drive = ui(e, "DriveButton", canvas, {0.5f, 1}, {380, -120}, {260, 130});
    auto& di = drive.addComponent<UiImage>(vec4(0.98f, 0.55f, 0.1f, 1));
    di.shape = UiImage::Shape::Rounded;
    di.cornerRadius = 40;
    drive.addComponent<UiButton>().onClick([&show] { show.drive(); });
    label(e, drive, "DRIVE", 52.0f);

    GameObject& cap = ui(e, "Caption", canvas, {0.5f, 1}, {0, -225}, {600, 60});
    show.caption = &cap.addComponent<UiText>("Day look", 40.0f);
    show.caption->color = {1, 1, 1, 0.95f};

    // Gauges: a radial dial, a horizontal bar and a vertical bar.
    GameObject& dial = ui(e, "Dial", canvas, {0, 1}, {140, -150}, {190, 190});
    auto& db = dial.addComponent<UiImage>(kPanel);
    db.shape = UiImage::Shape::Circle;
    GameObject& ring = ui(e, "Fill", dial, {0.5f, 0.5f}, {0, 0}, {160, 160});
    auto& rf = ring.addComponent<UiImage>(vec4(1.0f, 0.78f, 0.15f, 1));
    rf.shape = UiImage::Shape::Circle;
    rf.fill = UiImage::Fill::Radial;
    GameObject& hole = ui(e, "Hole", dial, {0.5f, 0.5f}, {0, 0}, {112, 112});
    auto& hi = hole.addComponent<UiImage>(vec4(0.1f, 0.12f, 0.18f, 1));
    hi.shape = UiImage::Shape::Circle;
    GameObject& p = ui(e, "P", dial, {0.5f, 0.5f}, {0, 0}, {100, 100});
    p.addComponent<UiText>("P", 64.0f);
    // The order of pushing counts: a gauge's index shifts its phase in the animation, so the dial,
    // the bar and the column move out of step.
    show.gauges.push_back(&rf);

    show.gauges.push_back(&barGauge(e, "Bar", canvas, {440, -110}, {320, 44}, {304, 30},
                                    vec4(0.3f, 0.85f, 0.45f, 1), UiImage::Fill::Horizontal));
    GameObject& boost = ui(e, "BoostLabel", canvas, {0, 1}, {440, -168}, {320, 50});
    boost.addComponent<UiText>("Boost", 36.0f).color = {0.9f, 0.95f, 1.0f, 1};
    show.gauges.push_back(&barGauge(e, "Column", canvas, {640, -140}, {44, 160}, {30, 146},
                                    vec4(0.35f, 0.7f, 1.0f, 1), UiImage::Fill::Vertical));
}

} // namespace

void DemoSceneBuilder::registerScene(Engine& engine) {
    engine.scenes().registerScene(kSceneName, &DemoSceneBuilder::build);
}

void DemoSceneBuilder::build(Engine& engine) {
    // The showcase looks for the audio manager when it starts, so the service is set up first.
    AudioServiceBuilder::ensure(engine);
    GameObject& root = engine.createObject("Showcase");
    auto& show = root.addComponent<DemoShowcase>();
    buildWorld(engine, show);
    buildUi(engine, show);
}

} // namespace pb
