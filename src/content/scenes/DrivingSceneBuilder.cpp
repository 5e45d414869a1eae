#include "content/scenes/DrivingSceneBuilder.h"

#include "content/data/GameContentLoader.h"
#include "content/scenes/AdServiceBuilder.h"
#include "content/scenes/AudioServiceBuilder.h"

#include "BuildSettings.h"
#include "content/models/CarTemplateBuilder.h"
#include "content/models/PropFactory.h"
#include "content/scenes/BayBuilder.h"
#include "content/scenes/CameraButtonBuilder.h"
#include "content/scenes/ControlsHintBuilder.h"
#include "content/scenes/DrivingHudBuilder.h"
#include "content/scenes/LevelBuilder.h"
#include "content/scenes/NightHudContrast.h"
#include "effects/FadeOverlay.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/ClipSynth.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PostProcessEffect.h"
#include "gameplay/GamePlayManager.h"
#include "gameplay/KeyboardShortcuts.h"
#include "gameplay/LevelLayout.h"
#include "gameplay/StoredLevel.h"
#include "platform/Minimap.h"
#include "platform/vehicle/ChaseCamera.h"
#include "platform/vehicle/DrivingControls.h"
#include "platform/vehicle/OnScreenInput.h"
#include "platform/vehicle/VehicleSceneManager.h"
#include "profile/GameConstants.h"
#include "services/AdsManager.h"
#include "services/AudioManager.h"

#include <algorithm>
#include <memory>
#include <ostream>

namespace pb {
namespace {

using glm::vec2;
using glm::vec3;
using glm::vec4;

// What the stored selection asks this load to show (StoredLevel: a number that names no level
// plays level 1, as the driving controller does).
struct Selection {
    bool night = false;
    bool free = false;
    int level = 1;
    const LevelDef* def = nullptr;
};

Selection readSelection(Engine& e, const LevelData& data) {
    Selection s;
    PreferenceStore& prefs = e.prefs();
    s.night = prefs.getInt(GameConstants::nightMode) != 0;
    s.free = prefs.getInt(GameConstants::freeMode) != 0;
    const auto& list = s.night ? data.night : data.day;
    s.level = StoredLevel::resolve(
        prefs.getInt(s.night ? GameConstants::selectedLevelNo2 : GameConstants::selectedLevelNo),
        static_cast<int>(list.size()), s.free);
    s.def = s.level == 0 ? &data.freeDriving : &list[static_cast<std::size_t>(s.level - 1)];
    return s;
}

// Fills a level container: index 0 is the free-driving area, then the levels in order. Only
// the levels this load can play are built (the stored one, level 1 that an unusable stored
// number falls back to, and the free-driving area in free driving); the others stay empty
// placeholders under their names, so the container's indices still name the levels. A level
// is built in full only for the run that plays it: the scene is loaded afresh for every run.
// Returns level `shown` (null when it is not built).
GameObject* buildLevels(Engine& e, GameObject& container, const LevelDef& freeDriving,
                        const std::vector<LevelDef>& list, const char* storedKey, bool free,
                        const LevelBuilder::Options& options, int shown) {
    const int stored = e.prefs().getInt(storedKey);
    GameObject* shownLevel = nullptr;
    for (int i = 0; i <= static_cast<int>(list.size()); ++i) {
        const LevelDef& def = i == 0 ? freeDriving : list[static_cast<std::size_t>(i - 1)];
        if (i == stored || i == 1 || (i == 0 && free)) {
            GameObject& level = LevelBuilder::build(e, container, def, options);
            if (i == shown)
                shownLevel = &level;
        } else {
            e.createObject(def.name, &container).setActive(false);
        }
    }
    return shownLevel;
}

std::string titleOf(const Selection& s, const LevelData& data) {
    if (s.free)
        return data.freeDriving.name;
    return std::string(s.night ? "Night level " : "Level ") + std::to_string(s.level) + " - " +
           s.def->name;
}

// The shared lot every level is laid out on, and the scenery around it.
GameObject& buildWorld(Engine& e, bool night, std::vector<Light*>& lamps) {
    GameObject& world = e.createObject("World");
    GameObject& ground = e.createObject("Ground", &world);
    ground.transform().setLocalPosition({0, -0.5f, 0});
    ground.addComponent<BoxCollider>(vec3(400, 1, 400));
    const vec4 white{1, 1, 1, 1};
    // The grass runs round the lot, not under it: a plane the lot covers would be shaded in
    // full before the lot is drawn over it. Its pattern runs on across the four strips.
    constexpr float kGrass = 400.0f, kLot = 86.0f, kRepeatsPerMetre = 60.0f / kGrass;
    auto grass = [&](vec2 centre, vec2 size) {
        MeshRenderer& r = PropFactory::ground(e, "Grass", &world, centre, size, 0, 0.0f, white,
                                              "grass", size * kRepeatsPerMetre);
        const vec2 corner{centre.x - size.x * 0.5f, centre.y + size.y * 0.5f};
        r.material().setTextureOffset("_MainTex",
                                      vec2(corner.x + kGrass * 0.5f, kGrass * 0.5f - corner.y) *
                                          kRepeatsPerMetre);
    };
    const float band = (kGrass - kLot) * 0.5f, away = (kGrass + kLot) * 0.25f;
    grass({0, away}, {kGrass, band});
    grass({0, -away}, {kGrass, band});
    grass({-away, 0}, {band, kLot});
    grass({away, 0}, {band, kLot});
    PropFactory::ground(e, "Lot", &world, {0, 0}, {kLot, kLot}, 0, 0.01f, white, "asphalt",
                        {14, 14});
    PropFactory::ground(e, "RoadWest", &world, {-50, 0}, {10, 400}, 0, 0.015f, white, "road",
                        {1, 40});
    PropFactory::ground(e, "RoadSouth", &world, {0, -50}, {10, 400}, 90, 0.012f, white, "road",
                        {1, 40});
    // Kerbs round the lot border every level's drivable area; they stop a car, unlike the
    // kerbs inside the lot.
    for (int side = -1; side <= 1; side += 2) {
        const float at = static_cast<float>(side) * 43.1f;
        PropFactory::borderKerb(e, &world, {0, at}, 90.0f, {0.3f, 86.4f}, 0.16f);
        PropFactory::borderKerb(e, &world, {at, 0}, 0.0f, {0.3f, 86.4f}, 0.16f);
    }
    PropFactory::ground(e, "Walk", &world, {0, 46.5f}, {88, 6}, 0, 0.02f, white, "concrete",
                        {22, 2});
    for (vec2 p : {vec2(-42, -42), vec2(42, -42), vec2(-42, 42), vec2(42, 42), vec2(0, 44)}) {
        Light& l = PropFactory::lamp(e, &world, p, p.y > 0 ? 180.0f : 0.0f);
        l.setEnabled(night);
        lamps.push_back(&l);
    }
    int k = 0;
    for (float a = -60; a <= 60; a += 12, ++k) {
        const float size = 1.0f + 0.2f * static_cast<float>(k % 3);
        PropFactory::tree(e, &world, {a, 56.0f + static_cast<float>(k % 2) * 4.0f}, size);
        PropFactory::tree(e, &world, {58.0f + static_cast<float>(k % 2) * 3.0f, a}, size);
        if (a > -40)
            PropFactory::tree(e, &world, {-60.0f - static_cast<float>(k % 2) * 3.0f, a}, size);
    }
    PropFactory::building(e, &world, {-18, 72}, {30, 12, 12}, {0.93f, 0.9f, 0.84f, 1});
    PropFactory::building(e, &world, {20, 74}, {24, 9, 12}, {0.85f, 0.88f, 0.93f, 1});
    PropFactory::building(e, &world, {78, 10}, {12, 15, 30}, {0.9f, 0.82f, 0.76f, 1});
    return ground;
}

void buildLights(Engine& e, GamePlayManager& gm, bool night) {
    GameObject& sun = e.createObject("DayLight");
    sun.transform().lookAt(vec3(0.45f, -0.8f, 0.4f));
    Light& s = sun.addComponent<Light>();
    s.castShadows = true;
    s.color = {1.0f, 0.96f, 0.88f};
    GameObject& moon = e.createObject("NightLight");
    moon.transform().lookAt(vec3(-0.3f, -0.9f, 0.25f));
    Light& m = moon.addComponent<Light>();
    m.castShadows = true;
    m.color = {0.55f, 0.65f, 1.0f};
    m.intensity = 0.6f;
    sun.setActive(!night);
    moon.setActive(night);
    gm.dayLight = &sun;
    gm.nightLight = &moon;
}

GameObject& completeCamera(Engine& e, const Selection& s, const LevelData& data, bool night) {
    GameObject& o = e.createObject("LevelCompleteCamera");
    const LevelDef& level = s.free ? data.freeDriving : *s.def;
    vec3 look{level.spawn.position.x, 0.5f, level.spawn.position.y};
    float heading = level.spawn.heading;
    // A parking level ends in its bay, a pick-and-drop level in its drop bay.
    const LevelBay* last =
        level.bay ? &*level.bay : (level.pickAndDrop ? &level.pickAndDrop->drop : nullptr);
    if (last) {
        look = {last->position.x, 0.5f, last->position.y};
        heading = last->heading;
    }
    // In front of the bay's closed end, looking back at the parked car's nose.
    const vec3 ahead = PropFactory::yaw(heading) * vec3(0, 0, 1);
    const vec3 side = PropFactory::yaw(heading) * vec3(1, 0, 0);
    o.transform().setLocalPosition(look + ahead * 8.0f + side * 4.0f + vec3(0, 4.5f, 0));
    o.transform().lookAt(look);
    Camera& cam = o.addComponent<Camera>();
    cam.fieldOfView = 50.0f;
    cam.minHorizontalFieldOfView = 60.0f;
    cam.nightLook = night;
    o.setActive(false);
    return o;
}

// Width and length of the car this run drives (car 0 for a number that names no car).
vec2 carFootprint(const std::vector<CarData>& cars) {
    if (cars.empty())
        return vec2(0.0f);
    const int n = GameConstants::CarNo;
    const CarData& car =
        cars[n >= 0 && n < static_cast<int>(cars.size()) ? static_cast<std::size_t>(n) : 0];
    return {car.look.width, car.look.length};
}

// The minimap shows where the shown level's bays are; hidden bays show once they are shown.
void markGoals(Minimap& map, const LevelLayout& level) {
    if (level.bay)
        map.addMarker(*level.bay, "marker", {1.0f, 0.85f, 0.2f, 1.0f});
    if (level.pickUp)
        map.addMarker(*level.pickUp, "marker", {0.35f, 0.7f, 1.0f, 1.0f});
    if (level.drop)
        map.addMarker(*level.drop, "marker", {0.4f, 1.0f, 0.5f, 1.0f});
    for (GameObject* bay : {level.bay, level.pickUp, level.drop})
        if (bay)
            BayBuilder::markEntrance(map, *bay);
}

} // namespace

bool DrivingSceneBuilder::registerScene(Engine& engine, const std::string& dataDir, AdService* ads,
                                        std::ostream& err) {
    auto content = GameContentLoader::load(engine, dataDir, err);
    if (content)
        registerScene(engine, content, ads);
    return content != nullptr;
}

void DrivingSceneBuilder::registerScene(Engine& engine, std::shared_ptr<const GameContent> content,
                                        AdService* ads) {
    engine.scenes().registerScene(
        kSceneName, [content, ads](Engine& e) { build(e, content->levels, content->cars, ads); });
}

void DrivingSceneBuilder::build(Engine& engine, const LevelData& levels,
                                const std::vector<CarData>& cars, AdService* ads) {
    Engine& e = engine;
    const Selection selection = readSelection(e, levels);
    const bool night = selection.night;

    AudioManager& audio = AudioServiceBuilder::ensure(e);
    AdServiceBuilder::ensure(e, ads);

    std::vector<Light*> lamps;
    GameObject& ground = buildWorld(e, night, lamps);
    // A level with street lamps of its own lights its layout with them instead: the renderer
    // takes a few point lights only, and the car's headlights must stay among them.
    const LevelDef& shown = selection.free ? levels.freeDriving : *selection.def;
    if (std::any_of(shown.obstacles.begin(), shown.obstacles.end(),
                    [](const LevelObstacle& o) { return o.kind == "lamp"; }))
        for (Light* l : lamps)
            l->setEnabled(false);

    GameObject& dayLevels = e.createObject("Levels");
    GameObject& nightLevels = e.createObject("NightLevels");
    const LevelBuilder::Options options{carFootprint(cars), night};
    // Free driving shows the free-driving area of the day container, by day and by night.
    const int shownDay = selection.free ? 0 : (night ? -1 : selection.level);
    const int shownNight = selection.free || !night ? -1 : selection.level;
    GameObject* shownLevel =
        buildLevels(e, dayLevels, levels.freeDriving, levels.day, GameConstants::selectedLevelNo,
                    selection.free, options, shownDay);
    if (GameObject* nightLevel =
            buildLevels(e, nightLevels, levels.freeDriving, levels.night,
                        GameConstants::selectedLevelNo2, selection.free, options, shownNight))
        shownLevel = nightLevel;

    ChaseCamera& chase = ChaseCamera::create(e, "PlayerCamera");
    Camera* view = chase.camera();
    view->nightLook = night;
    view->gameObject().addComponent<PostProcessEffect>();
    view->gameObject().layer = PostProcessEffect::kLayer;

    GameObject& vehiclesObject = e.createObject("VehicleSceneManager");
    auto& vehicles = vehiclesObject.addComponent<VehicleSceneManager>();
    vehicles.vehicleMixerGroup = audio.vehicleMixer;
    vehicles.playerCamera = &chase;

    GameObject& map = e.createObject("MiniMap");
    auto& minimap = map.addComponent<Minimap>();
    minimap.worldSpan = 70.0f;
    // Held upright the banner spans most of the top edge: the map goes below it, a little
    // smaller, with the camera button and RESET under it.
    minimap.portraitSize = {300.0f, 300.0f};
    minimap.portraitTop = 110.0f;

    GameObject& managerObject = e.createObject("GamePlayManager");
    auto& gm = managerObject.addComponent<GamePlayManager>();
    managerObject.addComponent<KeyboardShortcuts>().manager = &gm;
    for (const CarData& car : cars)
        gm.vehicles.push_back(CarTemplateBuilder::make(car));
    gm.allLevelReward = levels.rewardTable();
    gm.levelTimes = levels.timeTable();
    gm.levelParent = &dayLevels;
    gm.levelParentNight = &nightLevels;
    gm.miniMap = &map;
    gm.starThresholds = {levels.starsOf(shown).three, levels.starsOf(shown).two};
    markGoals(minimap, *shownLevel->getComponent<LevelLayout>());
    gm.terrain = &ground;
    gm.levelCompleteCamera = &completeCamera(e, selection, levels, night);
    buildLights(e, gm, night);

    DrivingControls& controls = DrivingHudBuilder::build(e, gm, titleOf(selection, levels));
    CameraButtonBuilder::build(e, *gm.gameplayButtons, chase);
    ControlsHintBuilder::build(e, gm);
    if (night)
        NightHudContrast::apply(*gm.gameplayButtons);
    // The passenger scenes play without the minimap either.
    for (GameObject* overlay : {gm.fadeInFadeOutPickImage, gm.fadeInFadeOutDropImage})
        overlay->getComponent<FadeOverlay>()->hideWhileShown.push_back(&map);
    vehicles.controls = &controls;
    vehicles.boostInput = gm.raceButton->getComponent<OnScreenInput>();

    // A run started straight into this scene has no garage paint: use the car's own colours.
    if (GameConstants::colorCodeSelected.a <= 0.0f && !cars.empty()) {
        const int n = GameConstants::CarNo;
        const CarData& car =
            cars[n >= 0 && n < static_cast<int>(cars.size()) ? static_cast<std::size_t>(n) : 0];
        GameConstants::colorCodeSelected = car.look.color;
        GameConstants::candyColorCodeSelected = car.look.candyColor;
    }
}

} // namespace pb
