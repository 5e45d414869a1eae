// The driving camera's views in the scene as the content builds it: the HUD's camera button and
// the C key cycle chase, high overhead and close rear and the profile keeps the choice (a fresh
// profile and a value that is no view start in the chase view); the button sits clear of the
// other controls; and in every view, at the start of levels with walls and parked cars about,
// the car shows clear of every on-screen control, on a landscape screen and a phone held upright.
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiText.h"
#include "gameplay/CameraViewSwitch.h"
#include "platform/Minimap.h"
#include "platform/vehicle/ChaseCamera.h"
#include "platform/vehicle/VehicleSceneManager.h"
#include "profile/GameConstants.h"
#include "support/ShippedLevelFixture.h"
#include "support/UiPath.h"

#include <optional>

namespace pb::test {
namespace {

using View = ChaseCamera::View;
constexpr const char* kButton = "Canvas/GameplayButtons/CameraButton";

class CameraViews : public ShippedLevelFixture {
  protected:
    ChaseCamera& chase() {
        return *engine.findComponent<VehicleSceneManager>()->activePlayerCamera();
    }
    std::string caption() {
        return objectAt(engine, std::string(kButton) + "/View")->getComponent<UiText>()->text;
    }
    // A finger down on the button's middle and up a frame later, through the UI's hit test.
    void tap() {
        const glm::vec2 at = engine.ui().worldRect(*objectAt(engine, kButton)).center();
        engine.input().pointer(PointerPhase::Down, at);
        step();
        engine.input().pointer(PointerPhase::Up, at);
        step();
    }
    void key(Key k) {
        engine.input().pressKey(k);
        step();
        engine.input().releaseKey(k);
        step();
    }
};

TEST_F(CameraViews, AFreshProfileStartsInTheChaseViewAndEachTapMovesOnAndIsStored) {
    start(1);
    EXPECT_EQ(chase().view(), View::Chase);
    EXPECT_EQ(caption(), "CHASE");
    EXPECT_FALSE(prefs.hasKey(GameConstants::cameraView)) << "written before any choice";
    const std::pair<View, const char*> cycle[] = {
        {View::Overhead, "TOP"}, {View::CloseRear, "CLOSE"}, {View::Chase, "CHASE"}};
    for (const auto& [view, name] : cycle) {
        tap();
        EXPECT_EQ(chase().view(), view) << name;
        EXPECT_EQ(caption(), name);
        EXPECT_EQ(prefs.getInt(GameConstants::cameraView), static_cast<int>(view)) << name;
    }
}

TEST_F(CameraViews, TheCameraKeyCyclesWhileDrivingButNotUnderThePausePanel) {
    start(1);
    key(Key::C);
    EXPECT_EQ(chase().view(), View::Overhead);
    EXPECT_EQ(prefs.getInt(GameConstants::cameraView), 1);
    gm->pauseButtonClicked();
    key(Key::C);
    EXPECT_EQ(chase().view(), View::Overhead);
    gm->resumeButtonClicked();
    key(Key::C);
    EXPECT_EQ(chase().view(), View::CloseRear);
}

// A stored value and the view the next run starts in.
struct Stored {
    const char* name;
    std::optional<int> number;
    const char* text; // stored as text instead, as a tampered profile may hold it
    View view;
};

void PrintTo(const Stored& s, std::ostream* os) {
    *os << s.name;
}

class StoredCameraView : public CameraViews, public ::testing::WithParamInterface<Stored> {};

TEST_P(StoredCameraView, TheNextRunStartsInTheStoredViewOrTheChaseView) {
    const Stored& s = GetParam();
    if (s.number)
        prefs.setInt(GameConstants::cameraView, *s.number);
    else
        prefs.setString(GameConstants::cameraView, s.text);
    start(2);
    EXPECT_EQ(chase().view(), s.view);
    EXPECT_EQ(caption(), CameraViewSwitch::nameOf(s.view));
    step(50);
    EXPECT_EQ(chase().view(), s.view) << "changed on its own";
}

INSTANTIATE_TEST_SUITE_P(Values, StoredCameraView,
                         ::testing::Values(Stored{"Chase", 0, nullptr, View::Chase},
                                           Stored{"Overhead", 1, nullptr, View::Overhead},
                                           Stored{"CloseRear", 2, nullptr, View::CloseRear},
                                           Stored{"OnePastTheLast", 3, nullptr, View::Chase},
                                           Stored{"Negative", -1, nullptr, View::Chase},
                                           Stored{"Huge", 2147483647, nullptr, View::Chase},
                                           Stored{"Junk", std::nullopt, "top", View::Chase}),
                         [](const auto& test) { return std::string(test.param.name); });

// The rectangles of the shown on-screen controls a tap can land on, and the minimap's.
std::vector<std::pair<std::string, Rect>> controls(Engine& engine) {
    std::vector<std::pair<std::string, Rect>> out;
    GameObject* hud = objectAt(engine, "Canvas/GameplayButtons");
    for (GameObject* o : engine.ui().drawList()) {
        const auto* image = o->getComponent<UiImage>();
        bool onHud = false;
        for (const GameObject* p = o->parent(); p; p = p->parent())
            onHud = onHud || p == hud;
        if (onHud && image && image->raycastTarget)
            out.emplace_back(o->name, engine.ui().visibleRect(*o));
    }
    if (auto* map = engine.findComponent<Minimap>())
        out.emplace_back("Minimap", map->mapRect());
    return out;
}

bool overlap(const Rect& a, const Rect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

class CameraViewOnScreen : public CameraViews, public ::testing::WithParamInterface<glm::vec2> {};

TEST_P(CameraViewOnScreen, TheButtonSitsInTheTopRowClearOfTheOtherControls) {
    engine.ui().setScreenSize(GetParam());
    start(1);
    step();
    const Rect button = engine.ui().worldRect(*objectAt(engine, kButton));
    EXPECT_LT(button.max.y, 0.25f * engine.ui().canvasSize().y);
    for (const auto& [name, rect] : controls(engine)) {
        if (name == "CameraButton")
            continue;
        EXPECT_FALSE(overlap(button, rect)) << "covers " << name;
    }
}

TEST_P(CameraViewOnScreen, EveryViewShowsTheCarClearOfTheControlsAtTheStartOfALevel) {
    const glm::vec2 screen = GetParam();
    // Open lot, nose-in between parked cars, the walled dead-end lane, the kerb, the lock-up.
    for (int level : {1, 9, 10, 11, 12}) {
        for (int v = 0; v < ChaseCamera::kViewCount; ++v) {
            prefs.setInt(GameConstants::cameraView, v);
            engine.ui().setScreenSize(screen);
            start(level);
            step(50);
            const Camera& c = *chase().camera();
            const glm::vec3 middle = gm->playerCar->transform().position() + glm::vec3(0, 0.7f, 0);
            const glm::vec4 clip =
                c.projectionMatrix(screen.x / screen.y) * c.viewMatrix() * glm::vec4(middle, 1);
            ASSERT_GT(clip.w, 0.0f) << "level " << level << " view " << v;
            const glm::vec2 share =
                glm::vec2(clip.x / clip.w + 1.0f, 1.0f - clip.y / clip.w) * 0.5f;
            const glm::vec2 at = share * engine.ui().canvasSize();
            EXPECT_GT(share.y, 0.15f) << "level " << level << " view " << v;
            EXPECT_LT(share.y, 0.65f) << "level " << level << " view " << v;
            for (const auto& [name, rect] : controls(engine))
                EXPECT_FALSE(rect.contains(at))
                    << "level " << level << " view " << v << ": the car is under " << name;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, CameraViewOnScreen,
                         ::testing::Values(glm::vec2(1280, 720), glm::vec2(412, 915)),
                         [](const auto& test) {
                             return std::to_string(static_cast<int>(test.param.x)) + "x" +
                                    std::to_string(static_cast<int>(test.param.y));
                         });

} // namespace
} // namespace pb::test
