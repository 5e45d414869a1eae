/*
 * Builds the fixed set the menu's cars are shown on, around the world origin: room, turntable,
 * lights and camera. The parts share no state beyond that common centre and the turntable's
 * constants, so a change to the turntable's size or place has to be weighed against the light
 * positions and the camera's aim. The camera part also works out two poses, one for a screen held
 * sideways and one for upright, and stores them in GarageFraming. The caller gets back the two
 * objects it needs later: the cars' parent and the camera's pivot.
 */
#include "content/scenes/GarageStageBuilder.h"

#include "content/models/PropFactory.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PostProcessEffect.h"
#include "menu/GarageFraming.h"

#include <glm/geometric.hpp>

namespace pb {
namespace {

using glm::vec3;
using glm::vec4;

constexpr float kTurntableRadius = 3.6f;
constexpr float kTurntableHeight = 0.14f;
// Held upright the camera comes this much nearer the car: the narrow screen's wide vertical view
// would show it small.
constexpr float kUprightDistance = 0.78f;

void buildRoom(Engine& e) {
    GameObject& room = e.createObject("Showroom");
    PropFactory::ground(e, "Floor", &room, {0, 0}, {80, 80}, 0, 0.0f, vec4(0.32f, 0.34f, 0.4f, 1),
                        "concrete", {10, 10});
    // A curved-looking back wall of panels, with a light strip along each.
    for (int k = -3; k <= 3; ++k) {
        // Headings run from -66 to 66 degrees around the -z direction. Neighbours 22 degrees apart
        // at a distance of 13 have centres about 4.96 apart, so the panel width of 5.3 makes them
        // overlap and leaves no gaps; widen the panels if the step or the distance grows.
        const float heading = static_cast<float>(k) * 22.0f;
        GameObject& panel = e.createObject("WallPanel", &room);
        panel.transform().setLocalRotation(PropFactory::yaw(heading));
        const vec3 along = panel.transform().localRotation() * vec3(0, 0, -1);
        panel.transform().setLocalPosition(along * 13.0f + vec3(0, 3.5f, 0));
        panel.addComponent<MeshRenderer>(MeshFactory::box(),
                                         Material(vec4(0.16f, 0.18f, 0.24f, 1)));
        panel.transform().setLocalScale({5.3f, 7.0f, 0.3f});
        Material strip(vec4(0.6f, 0.8f, 1.0f, 1));
        strip.emission = vec4(0.5f, 0.75f, 1.0f, 0);
        strip.unlit = true;
        // The strip hangs on the room and copies the panel's rotation, because as a child of the
        // panel it would inherit its stretched scale. The panel's front face is at 12.85 and the
        // strip spans 12.775 to 12.825, so it floats just in front of it.
        GameObject& light = e.createObject("LightStrip", &room);
        light.transform().setLocalRotation(panel.transform().localRotation());
        light.transform().setLocalPosition(along * 12.8f + vec3(0, 5.6f, 0));
        light.transform().setLocalScale({4.6f, 0.12f, 0.05f});
        light.addComponent<MeshRenderer>(MeshFactory::box(), strip);
    }
}

GameObject& buildTurntable(Engine& e) {
    GameObject& base = e.createObject("TurntableBase");
    base.transform().setLocalPosition({0, kTurntableHeight * 0.5f, 0});
    base.transform().setLocalScale(
        {kTurntableRadius * 2.0f, kTurntableHeight, kTurntableRadius * 2.0f});
    Material metal(vec4(0.55f, 0.58f, 0.64f, 1));
    metal.metallic = 0.7f;
    metal.smoothness = 0.6f;
    base.addComponent<MeshRenderer>(MeshFactory::cylinder(64), metal);
    // The glowing ring is 0.125 wider all round than the disc and its top is at 0.12, 0.02 below
    // the disc's, so it shows as a rim and does not fight with the disc's surface.
    GameObject& rim = e.createObject("TurntableRing");
    rim.transform().setLocalPosition({0, kTurntableHeight * 0.5f - 0.01f, 0});
    rim.transform().setLocalScale({kTurntableRadius * 2.0f + 0.25f, kTurntableHeight - 0.02f,
                                   kTurntableRadius * 2.0f + 0.25f});
    Material glow(vec4(1.0f, 0.75f, 0.3f, 1));
    glow.emission = vec4(1.0f, 0.6f, 0.15f, 0);
    glow.unlit = true;
    rim.addComponent<MeshRenderer>(MeshFactory::cylinder(64), glow);
    // A separate object without a scale, level with the disc's top: cars placed under the base
    // itself would be stretched by its scale.
    GameObject& top = e.createObject("Turntable");
    top.transform().setLocalPosition({0, kTurntableHeight, 0});
    return top;
}

void buildLights(Engine& e) {
    GameObject& key = e.createObject("KeyLight");
    // The object stays at the origin, so the point it looks at doubles as the light's direction:
    // steeply down, leaning towards -x and -z.
    key.transform().lookAt(vec3(-0.35f, -0.85f, -0.4f));
    Light& sun = key.addComponent<Light>();
    sun.castShadows = true;
    sun.intensity = 1.1f;
    sun.color = {1.0f, 0.96f, 0.9f};
    const struct {
        vec3 at;
        vec3 color;
    } rims[] = {{{-6, 3.5f, -5}, {0.4f, 0.6f, 1.0f}},
                {{6, 3.5f, -5}, {1.0f, 0.55f, 0.3f}},
                {{0, 4.5f, 7}, {1.0f, 1.0f, 1.0f}}};
    // The lights stand between 8 and 9 units from the origin, so a range of 14 reaches the car
    // with room to spare; moving them further out needs a longer range.
    for (const auto& r : rims) {
        GameObject& o = e.createObject("RimLight");
        o.transform().setLocalPosition(r.at);
        Light& l = o.addComponent<Light>();
        l.type = Light::Type::Point;
        l.color = r.color;
        l.intensity = 1.6f;
        l.range = 14.0f;
    }
}

// The pivot stands at the car's middle; the camera looks at the car's front three quarters
// (a car's front is +z).
GameObject& buildCamera(Engine& e) {
    GameObject& pivot = e.createObject("CameraPivot");
    pivot.transform().setLocalPosition({0, 0.7f, 0});
    pivot.transform().setLocalRotation(PropFactory::yaw(0.0f));
    GameObject& camObject = e.createObject("Main Camera", &pivot);
    camObject.transform().setLocalPosition({6.4f, 2.3f, 7.9f});
    // Sideways, aim beside the car, so it stands right of the middle of the screen, clear of the
    // stats card and the customise panel on the left; upright, at the car itself.
    const vec3 eye = camObject.transform().position();
    // The pivot is at height 0.7, so the aim point is at 0.5. It is a world position, as is `eye`,
    // while the poses stored below are local to the pivot and so keep their meaning when the pivot
    // turns.
    const vec3 target = pivot.transform().position() + vec3(0, -0.2f, 0);
    // Square to the line of sight and level, since it is a cross product with straight up;
    // shifting the aim along it does not tilt the view up or down.
    const vec3 right = glm::normalize(glm::cross(target - eye, vec3(0, 1, 0)));
    auto& framing = camObject.addComponent<GarageFraming>();
    framing.sidewaysAt = camObject.transform().localPosition();
    // Scaling the local offset moves the camera straight towards the pivot: from about 10.4 units
    // away to about 8.1.
    framing.uprightAt = framing.sidewaysAt * kUprightDistance;
    // For each pose the position has to be set before lookAt, which works from where the camera
    // stands, and the rotation is read straight after. The sideways pose comes last, so the camera
    // is left standing in it.
    camObject.transform().setLocalPosition(framing.uprightAt);
    camObject.transform().lookAt(target);
    framing.upright = camObject.transform().localRotation();
    camObject.transform().setLocalPosition(framing.sidewaysAt);
    camObject.transform().lookAt(target + right * 1.1f);
    framing.sideways = camObject.transform().localRotation();
    Camera& camera = camObject.addComponent<Camera>();
    camera.fieldOfView = 36.0f;
    camera.minHorizontalFieldOfView = 58.0f;
    camera.clearToSky = false;
    camera.clearColor = {0.05f, 0.06f, 0.09f, 1};
    camObject.addComponent<PostProcessEffect>();
    camObject.layer = PostProcessEffect::kLayer;
    return pivot;
}

} // namespace

GarageStageBuilder::Stage GarageStageBuilder::build(Engine& e) {
    buildRoom(e);
    Stage stage;
    stage.turntable = &buildTurntable(e);
    buildLights(e);
    stage.cameraPivot = &buildCamera(e);
    return stage;
}

} // namespace pb
