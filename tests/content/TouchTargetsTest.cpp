// Every target a thumb taps or drags, on every screen of the game (the menus, the garage's tabs,
// settings, level selection, the driving HUD and its panels, both full-screen ads), on phones
// held either way round: each takes taps over at least 44x44 CSS pixels inside the window, no
// target's tap area reaches over a neighbour's, and no shown panel spills off the screen. In the
// garage held upright no panel or button covers the car on the turntable.
#include "CarTestData.h"
#include "content/data/ShopDataLoader.h"
#include "content/scenes/LevelSelectionSceneBuilder.h"
#include "content/scenes/MainMenuSceneBuilder.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/UiGraphic.h"
#include "engine/ui/UiSystem.h"
#include "levelselect/LevelSelectionManager.h"
#include "menu/MainMenuManager.h"
#include "platform/TapTargets.h"
#include "platform/ads/HouseAdService.h"
#include "support/OnScreen.h"
#include "support/ShippedLevelFixture.h"
#include "support/UiPath.h"

#include <functional>
#include <memory>

namespace pb::test {
namespace {

bool tappable(const GameObject& o) {
    return TapTargets::tappable(o);
}

bool related(const GameObject& a, const GameObject& b) {
    return &a == &b || a.isDescendantOf(b) || b.isDescendantOf(a);
}

std::string nameOf(const GameObject& o) {
    return (o.parent() ? o.parent()->name + "/" : "") + o.name;
}

bool overlap(const Rect& a, const Rect& b) {
    constexpr float kSlack = 1.0f; // canvas units
    return a.min.x + kSlack < b.max.x && b.min.x + kSlack < a.max.x && a.min.y + kSlack < b.max.y &&
           b.min.y + kSlack < a.max.y;
}

// The front-most raycast target whose own rectangle holds `point`: what a tap there lands on
// before any enlarged tap area is considered.
GameObject* drawnOn(const UiSystem& ui, glm::vec2 point) {
    const auto list = ui.drawList();
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        const auto* g = (*it)->getComponent<UiGraphic>();
        if (g && g->enabled() && g->raycastTarget && ui.visibleRect(**it).contains(point))
            return *it;
    }
    return nullptr;
}

// What a player would trip over on the screen as it stands: targets too small, partly off the
// window or reaching over another target, and panels off the screen.
std::vector<std::string> touchFaults(Engine& engine) {
    const UiSystem& ui = engine.ui();
    const float scale = ui.canvasScale() / ui.pixelDensity(); // CSS px per canvas unit
    const glm::vec2 window = ui.screenSize() / ui.pixelDensity();
    std::vector<GameObject*> reachable;
    std::vector<std::string> out;
    for (GameObject* o : ui.drawList()) {
        if (!tappable(*o) || !o->activeInHierarchy())
            continue;
        const Rect hit = ui.hitRect(*o);
        if (hit.size().x <= 0.0f || hit.size().y <= 0.0f)
            continue; // scrolled out of its view
        // A target under an open panel's backdrop is out of reach, not too small.
        const Rect seen = ui.visibleRect(*o);
        if (GameObject* front = drawnOn(ui, seen.center()); front && !related(*front, *o))
            continue;
        reachable.push_back(o);
        // One cut by its scroll view's edge comes into full view with a swipe.
        const bool cut = seen.size() != ui.worldRect(*o).size();
        const glm::vec2 px = hit.size() * scale;
        if (!cut && (px.x < UiSystem::kMinTargetPixels - 0.01f ||
                     px.y < UiSystem::kMinTargetPixels - 0.01f))
            out.push_back(nameOf(*o) + " takes taps over only " + std::to_string(int(px.x)) + "x" +
                          std::to_string(int(px.y)) + " px");
        const glm::vec2 lo = seen.min * scale, hi = seen.max * scale;
        if (lo.x < -0.5f || lo.y < -0.5f || hi.x > window.x + 0.5f || hi.y > window.y + 0.5f)
            out.push_back(nameOf(*o) + " is partly off the window");
    }
    for (std::size_t i = 0; i < reachable.size(); ++i)
        for (std::size_t j = i + 1; j < reachable.size(); ++j)
            if (!related(*reachable[i], *reachable[j]) &&
                overlap(ui.hitRect(*reachable[i]), ui.hitRect(*reachable[j])))
                out.push_back(nameOf(*reachable[i]) + " reaches over " + nameOf(*reachable[j]));
    for (const std::string& o : offScreen(engine))
        out.push_back(o + " spills off the screen");
    return out;
}

class TouchTargets : public ShippedLevelFixture, public ::testing::WithParamInterface<glm::vec2> {
  public:
    std::vector<CarData> cars;
    ShopData shop;
    std::unique_ptr<HouseAdService> houseAds;

    void SetUp() override {
        ShippedLevelFixture::SetUp();
        MainMenuManager::instance.reset();
        LevelSelectionManager::instance.reset();
        std::string error;
        cars = *CarDataLoader::load(carDataDir() + "/cars.json", error);
        shop = *ShopDataLoader::load(carDataDir() + "/shop.json", error);
        engine.scenes().registerScene(MainMenuSceneBuilder::kSceneName, [this](Engine& e) {
            MainMenuSceneBuilder::build(e, cars, shop, &ads);
        });
        engine.scenes().registerScene(LevelSelectionSceneBuilder::kSceneName, [this](Engine& e) {
            LevelSelectionSceneBuilder::build(e, 20, 20, &ads);
        });
    }

    void menu(std::vector<std::string> presses, bool firstStart = false) {
        prefs.setInt("PrivacyPolicyAccept", firstStart ? 0 : 1);
        prefs.setInt("TotalGold", 100000);
        engine.loadSceneNow(MainMenuSceneBuilder::kSceneName);
        frames(1);
        pressAll(presses);
    }
    void levels(std::vector<std::string> presses) {
        prefs.setInt(GameConstants::nightModeUnlock, 1);
        engine.loadSceneNow(LevelSelectionSceneBuilder::kSceneName);
        frames(1);
        pressAll(presses);
    }
    void pressAll(const std::vector<std::string>& presses) {
        for (const std::string& p : presses) {
            ASSERT_TRUE(clickAt(engine, "Canvas/" + p, false));
            frames(1);
        }
    }
    // The driving HUD of day level 1, with one of its panels shown over it.
    void driving(GameObject* GamePlayManager::*panel) {
        start(1);
        step(5);
        if (panel) {
            ASSERT_NE(gm->*panel, nullptr);
            (gm->*panel)->setActive(true);
            frames(1);
        }
    }
    // A house ad over the main menu, once its Close can be tapped.
    void houseAd(bool video) {
        menu({});
        HouseAdSettings quick;
        quick.loadDelaySeconds = 0.1f;
        quick.interstitialMinSeconds = 0.5f;
        quick.rewardedVideoSeconds = 1.0f;
        quick.interstitialIntervalSeconds = 0.0f;
        houseAds = std::make_unique<HouseAdService>(engine, quick);
        houseAds->init("test-key", {AdUnit::Interstitial, AdUnit::RewardedVideo});
        houseAds->loadInterstitial();
        const auto pumpOnce = [&] {
            houseAds->pump(1.0f / 30.0f);
            frames(1, 1.0f / 30.0f);
        };
        for (int i = 0; i < 10; ++i)
            pumpOnce();
        video ? houseAds->showRewardedVideo() : houseAds->showInterstitial();
        for (int i = 0; i < 60 && !houseAds->closeButton(); ++i)
            pumpOnce();
        ASSERT_NE(houseAds->closeButton(), nullptr);
        ASSERT_TRUE(video ? houseAds->rewardedVideoShowing() : houseAds->interstitialShowing());
    }
};

struct Screen {
    const char* name;
    std::function<void(TouchTargets&)> open;
};

using GM = GamePlayManager;

TEST_P(TouchTargets, EveryTargetOfEveryScreenTakesAThumbAndStaysOnScreen) {
    const std::string garage = "MainMenuBottomButtons/GarageButton";
    const std::vector<Screen> screens = {
        {"privacy notice", [](TouchTargets& t) { t.menu({}, true); }},
        {"name dialog", [](TouchTargets& t) { t.menu({"BottomButtons/PlayerHeader"}); }},
        {"main menu", [](TouchTargets& t) { t.menu({}); }},
        {"garage", [&](TouchTargets& t) { t.menu({garage}); }},
        {"car for sale",
         [&](TouchTargets& t) {
             t.menu({garage, "MainMenuBottomButtons/NextPreviousButtons/NextButton"});
         }},
        {"upgrades", [](TouchTargets& t) { t.menu({"StatsPanel/CustomiseButton"}); }},
        {"rims",
         [](TouchTargets& t) {
             t.menu({"StatsPanel/CustomiseButton", "UpgradePanel/RIMSTab"});
         }},
        {"paints",
         [](TouchTargets& t) {
             t.menu({"StatsPanel/CustomiseButton", "UpgradePanel/PAINTTab"});
         }},
        {"free coins", [](TouchTargets& t) { t.menu({"MainMenuBottomButtons/FreeCoinsButton"}); }},
        {"settings", [](TouchTargets& t) { t.menu({"TopBar/SettingsButton"}); }},
        {"quit", [](TouchTargets& t) { t.menu({"TopBar/ExitButton"}); }},
        {"mode", [](TouchTargets& t) { t.levels({}); }},
        {"day or night", [](TouchTargets& t) { t.levels({"ModePanel/LevelsModeButton"}); }},
        {"day levels",
         [](TouchTargets& t) {
             t.levels({"ModePanel/LevelsModeButton", "DayNightPanel/DayModeButton"});
         }},
        {"night levels",
         [](TouchTargets& t) {
             t.levels({"ModePanel/LevelsModeButton", "DayNightPanel/NightModeButton"});
         }},
        {"free drive offer", [](TouchTargets& t) { t.levels({"ModePanel/FreeModeButton"}); }},
        {"level select settings", [](TouchTargets& t) { t.levels({"TopBar/SettingsButton"}); }},
        {"driving", [](TouchTargets& t) { t.driving(nullptr); }},
        {"paused", [](TouchTargets& t) { t.driving(&GM::pausePanel); }},
        {"revive offer", [](TouchTargets& t) { t.driving(&GM::watchVideoToRevivePanel); }},
        {"failed", [](TouchTargets& t) { t.driving(&GM::levelFailPanel); }},
        {"complete", [](TouchTargets& t) { t.driving(&GM::levelCompleteCanvas); }},
        {"interstitial", [](TouchTargets& t) { t.houseAd(false); }},
        {"rewarded video", [](TouchTargets& t) { t.houseAd(true); }},
    };
    for (const Screen& s : screens) {
        SCOPED_TRACE(s.name);
        houseAds.reset();
        SetUp();
        engine.ui().setScreenSize(GetParam());
        s.open(*this);
        EXPECT_EQ(touchFaults(engine), std::vector<std::string>{});
    }
}

// Where the shown garage car stands on the screen, in canvas units: the box round the corners
// of its meshes as the garage camera sees them.
Rect carOnScreen(Engine& engine, const GameObject& car) {
    const Camera& camera = *engine.findComponent<Camera>();
    const glm::vec2 screen = engine.ui().screenSize();
    const glm::mat4 toClip = camera.projectionMatrix(screen.x / screen.y) * camera.viewMatrix();
    Rect box{glm::vec2(1e9f), glm::vec2(-1e9f)};
    std::vector<const GameObject*> todo{&car};
    while (!todo.empty()) {
        const GameObject* o = todo.back();
        todo.pop_back();
        if (!o->activeSelf())
            continue;
        todo.insert(todo.end(), o->children().begin(), o->children().end());
        const auto* mesh = o->getComponent<MeshRenderer>();
        if (!mesh || !mesh->enabled() || !mesh->mesh)
            continue;
        const glm::mat4 model = toClip * o->transform().worldMatrix();
        const glm::vec3 lo = mesh->mesh->boundsMin(), hi = mesh->mesh->boundsMax();
        for (int corner = 0; corner < 8; ++corner) {
            const glm::vec4 clip =
                model * glm::vec4(corner & 1 ? hi.x : lo.x, corner & 2 ? hi.y : lo.y,
                                  corner & 4 ? hi.z : lo.z, 1.0f);
            const glm::vec2 share =
                glm::vec2(clip.x / clip.w + 1.0f, 1.0f - clip.y / clip.w) * 0.5f;
            box.min = glm::min(box.min, share * engine.ui().canvasSize());
            box.max = glm::max(box.max, share * engine.ui().canvasSize());
        }
    }
    return box;
}

// The shown widgets drawn over the car: every image that is not see-through and every text,
// but the padlock of a car for sale and its hint, which belong over it.
std::vector<std::string> coveringCar(Engine& engine, const Rect& car) {
    const GameObject* lock = MainMenuManager::instance->lockObject;
    std::vector<std::string> out;
    for (GameObject* o : engine.ui().drawList()) {
        const auto* g = o->getComponent<UiGraphic>();
        if (!g || !g->enabled() || g->color.a <= 0.0f || o == lock || o->isDescendantOf(*lock))
            continue;
        const Rect r = engine.ui().visibleRect(*o);
        if (r.size().x > 0.0f && r.size().y > 0.0f && overlap(r, car))
            out.push_back(nameOf(*o));
    }
    return out;
}

// Held upright the garage's cards go under the car and the arrows to the screen's edges, so on
// every garage screen, with every car, the car on the turntable is in view and uncovered.
class UprightGarage : public TouchTargets {};

TEST_P(UprightGarage, TheCarIsInViewAndNoPanelOrButtonCoversIt) {
    const std::string next = "MainMenuBottomButtons/NextPreviousButtons/NextButton";
    const std::string customise = "StatsPanel/CustomiseButton";
    // The main view shows the car last chosen (the first, on a new profile); the others are
    // reached in the garage, with the arrows, and opened in the customise panel's tabs there.
    const struct {
        const char* name;
        bool inGarage;
        std::vector<std::string> presses;
    } screens[] = {
        {"main menu", false, {}},
        {"garage", true, {}},
        {"customise", true, {customise}},
        {"rims", true, {customise, "UpgradePanel/RIMSTab"}},
        {"paints", true, {customise, "UpgradePanel/PAINTTab"}},
    };
    for (const auto& s : screens) {
        for (std::size_t car = 0; car < (s.inGarage ? cars.size() : 1); ++car) {
            SCOPED_TRACE(std::string(s.name) + ", car " + std::to_string(car));
            houseAds.reset();
            SetUp();
            engine.ui().setScreenSize(GetParam());
            std::vector<std::string> presses;
            if (s.inGarage) {
                presses.push_back("MainMenuBottomButtons/GarageButton");
                presses.insert(presses.end(), car, next);
            }
            presses.insert(presses.end(), s.presses.begin(), s.presses.end());
            menu(presses);
            const Rect seen = carOnScreen(engine, *MainMenuManager::instance->vehicles[car]);
            const glm::vec2 canvas = engine.ui().canvasSize();
            EXPECT_GE(seen.min.x, 0.0f);
            EXPECT_LE(seen.max.x, canvas.x);
            EXPECT_GT(seen.size().x, 0.4f * canvas.x) << "the car shows too small";
            EXPECT_EQ(coveringCar(engine, seen), std::vector<std::string>{});
        }
    }
}

// A rotation turns the camera for the new shape, and turned back it takes the aim it was built
// with, to the bit.
TEST_P(UprightGarage, TurnedBackSidewaysTheCameraTakesItsBuiltAimAgain) {
    engine.ui().setScreenSize({1280, 720});
    menu({});
    Transform& camera = engine.findComponent<Camera>()->transform();
    const glm::quat aim = camera.localRotation();
    const glm::vec3 at = camera.localPosition();
    engine.ui().setScreenSize(GetParam());
    frames(1);
    EXPECT_TRUE(camera.localRotation() != aim && camera.localPosition() != at);
    engine.ui().setScreenSize({1280, 720});
    frames(1);
    EXPECT_TRUE(camera.localRotation() == aim && camera.localPosition() == at);
}

// Two phones held sideways at 360 CSS px high and two held upright, at density 1.
INSTANTIATE_TEST_SUITE_P(Phones, TouchTargets,
                         ::testing::Values(glm::vec2{640, 360}, glm::vec2{800, 360},
                                           glm::vec2{360, 740}, glm::vec2{412, 915}),
                         [](const auto& test) { return screenName(test.param); });

// Two phones held upright and a density-3 one's pixels (sideways the cards stand beside the car
// as they always have, and the arrows reach over a long car's nose).
INSTANTIATE_TEST_SUITE_P(Phones, UprightGarage,
                         ::testing::Values(glm::vec2{360, 740}, glm::vec2{412, 915},
                                           glm::vec2{1080, 2400}),
                         [](const auto& test) { return screenName(test.param); });

} // namespace
} // namespace pb::test
