// The driving camera's views in the scene as the content builds it: the HUD's camera button and
// the C key cycle chase, high overhead and close rear and the profile keeps the choice (a fresh
// profile and a value that is no view start in the chase view); the button sits clear of the
// other controls; and in every view, at the start of levels with walls and parked cars about,
// the car shows clear of every on-screen control, on a landscape screen and a phone held upright.
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiText.h"
#include "gameplay/CameraViewSwitch.h"
#include "gameplay/LevelLayout.h"
#include "platform/Minimap.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/ChaseCamera.h"
#include "platform/vehicle/VehicleSceneManager.h"
#include "profile/GameConstants.h"
#include "support/ShippedLevelFixture.h"
#include "support/UiPath.h"

#include <cmath>
#include <optional>

namespace pb::test {
namespace {

using View = ChaseCamera::View;
// The caption is a text object under the button, so caption() adds "/View" to this path.
constexpr const char* kButton = "Canvas/GameplayButtons/CameraButton";

class CameraViews : public ShippedLevelFixture {
  protected:
    // Looked up at each call rather than kept, so a test that starts several levels gets the
    // camera in use at that moment. Both pointers are followed unchecked, so call it only once a
    // level has been started.
    ChaseCamera& chase() {
        return *engine.findComponent<VehicleSceneManager>()->activePlayerCamera();
    }
    std::string caption() {
        return objectAt(engine, std::string(kButton) + "/View")->getComponent<UiText>()->text;
    }
    // A finger down on the button's middle and up a frame later, through the UI's hit test.
    void tap() {
        // The point is worked out once, before the press, so the release lands on the same spot
        // even if the layout shifts in the frame between.
        const glm::vec2 at = engine.ui().worldRect(*objectAt(engine, kButton)).center();
        engine.input().pointer(PointerPhase::Down, at);
        step();
        engine.input().pointer(PointerPhase::Up, at);
        step();
    }
    // The step between press and release gives the key a frame in which it is down, and the step
    // after it lets the release be taken in before the next key() call.
    void key(Key k) {
        engine.input().pressKey(k);
        step();
        engine.input().releaseKey(k);
        step();
    }
};

// Goes once round the views by real taps, checking at each stop the camera itself, the caption and
// the stored number.
TEST_F(CameraViews, AFreshProfileStartsInTheChaseViewAndEachTapMovesOnAndIsStored) {
    start(1);
    EXPECT_EQ(chase().view(), View::Chase);
    EXPECT_EQ(caption(), "CHASE");
    // Asks for the key rather than its value, because chase is stored as 0 and a plain read could
    // not tell that from a default.
    EXPECT_FALSE(prefs.hasKey(GameConstants::cameraView)) << "written before any choice";
    // The order is the cycle from chase onwards. The third tap has to wrap from the last view, 2,
    // back to 0.
    const std::pair<View, const char*> cycle[] = {
        {View::Overhead, "TOP"}, {View::CloseRear, "CLOSE"}, {View::Chase, "CHASE"}};
    for (const auto& [view, name] : cycle) {
        tap();
        EXPECT_EQ(chase().view(), view) << name;
        EXPECT_EQ(caption(), name);
        EXPECT_EQ(prefs.getInt(GameConstants::cameraView), static_cast<int>(view)) << name;
    }
}

// The press under the pause panel must be dropped, not saved up. The view is at 1 when the game is
// paused, so the key after resuming must give 2, close rear; had the paused press counted, it
// would have wrapped to 0, chase.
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
    // When set, this is written as a number and text is not read; when empty, text must be
    // non-null.
    std::optional<int> number;
    const char* text; // stored as text instead, as a tampered profile may hold it
    View view;
};

// GoogleTest finds this by the type of its argument and prints the name in failure messages, in
// place of the bytes of the struct.
void PrintTo(const Stored& s, std::ostream* os) {
    *os << s.name;
}

// WithParamInterface adds just the parameter. TestWithParam would bring in a second
// ::testing::Test beside the one the fixture already has.
class StoredCameraView : public CameraViews, public ::testing::WithParamInterface<Stored> {};

TEST_P(StoredCameraView, TheNextRunStartsInTheStoredViewOrTheChaseView) {
    const Stored& s = GetParam();
    // The value has to be in the profile before start(), since what is tested is the view a run
    // picks up as it begins.
    if (s.number)
        prefs.setInt(GameConstants::cameraView, *s.number);
    else
        prefs.setString(GameConstants::cameraView, s.text);
    start(2);
    EXPECT_EQ(chase().view(), s.view);
    EXPECT_EQ(caption(), CameraViewSwitch::nameOf(s.view));
    // Fifty more steps catch a view that starts out right and is then replaced by later updates.
    step(50);
    EXPECT_EQ(chase().view(), s.view) << "changed on its own";
}

// 0 to 2 are the three views. 3 and -1 are the nearest values on either side of them, and
// 2147483647 is the largest int, which a range check that first added to it would overflow. All of
// these, and the text, must end in chase.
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
        // Walks up from the parent, so controls nested at any depth count while the HUD object
        // itself does not.
        for (const GameObject* p = o->parent(); p; p = p->parent())
            onHud = onHud || p == hud;
        // Images that are no raycast target are left out, because a tap passes through them and
        // they do not get in a button's way.
        if (onHud && image && image->raycastTarget)
            out.emplace_back(o->name, engine.ui().visibleRect(*o));
    }
    // The minimap has a rectangle of its own and is added whether or not it takes taps, since it
    // would still hide the car. A scene without one adds nothing.
    if (auto* map = engine.findComponent<Minimap>())
        out.emplace_back("Minimap", map->mapRect());
    return out;
}

// Strict comparisons, so rectangles that only share an edge do not overlap: with x from 0 to 10
// and from 10 to 20, 10 < 10 is false.
bool overlap(const Rect& a, const Rect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

class CameraViewOnScreen : public CameraViews, public ::testing::WithParamInterface<glm::vec2> {};

TEST_P(CameraViewOnScreen, TheButtonSitsInTheTopRowClearOfTheOtherControls) {
    // Set before start(), so the level comes up at the size under test.
    engine.ui().setScreenSize(GetParam());
    start(1);
    step();
    const Rect button = engine.ui().worldRect(*objectAt(engine, kButton));
    // Canvas y grows downwards, so max.y is the button's lower edge and the whole button has to
    // fit in the top quarter.
    EXPECT_LT(button.max.y, 0.25f * engine.ui().canvasSize().y);
    for (const auto& [name, rect] : controls(engine)) {
        // The button is itself among the controls and would overlap itself.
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
            // The view is chosen through the profile, so it must be written before start() reads
            // it.
            prefs.setInt(GameConstants::cameraView, v);
            engine.ui().setScreenSize(screen);
            start(level);
            step(50);
            const Camera& c = *chase().camera();
            const glm::vec3 middle = gm->playerCar->transform().position() + glm::vec3(0, 0.7f, 0);
            const glm::vec4 clip =
                c.projectionMatrix(screen.x / screen.y) * c.viewMatrix() * glm::vec4(middle, 1);
            // Checked before the division below: a point behind the camera has a negative w, and
            // dividing by it would mirror the point to a place that may look valid.
            ASSERT_GT(clip.w, 0.0f) << "level " << level << " view " << v;
            // Turns the -1 to 1 range after the division into shares of the screen from the top
            // left, with y flipped. For example, 0 across and 0.4 up becomes 0.5 and 0.3.
            const glm::vec2 share =
                glm::vec2(clip.x / clip.w + 1.0f, 1.0f - clip.y / clip.w) * 0.5f;
            // Scaled to canvas units, the ones the control rectangles are in.
            const glm::vec2 at = share * engine.ui().canvasSize();
            EXPECT_GT(share.y, 0.15f) << "level " << level << " view " << v;
            EXPECT_LT(share.y, 0.65f) << "level " << level << " view " << v;
            for (const auto& [name, rect] : controls(engine))
                EXPECT_FALSE(rect.contains(at))
                    << "level " << level << " view " << v << ": the car is under " << name;
        }
    }
}

// Where a point shows on the screen, as shares of its width and height from the top left.
glm::vec2 shareOnScreen(const Camera& c, glm::vec2 screen, const glm::vec3& p) {
    const glm::vec4 clip =
        c.projectionMatrix(screen.x / screen.y) * c.viewMatrix() * glm::vec4(p, 1);
    // Minus one lies outside every range the callers accept, so their checks fail instead of
    // taking a mirrored point.
    if (clip.w <= 0.0f)
        return glm::vec2(-1.0f); // behind the camera
    return glm::vec2(clip.x / clip.w + 1.0f, 1.0f - clip.y / clip.w) * 0.5f;
}

// Radians from the z axis towards the x axis, with height ignored: (0, 0, 1) gives 0 and (1, 0, 0)
// gives about 1.57. A steep view still has a heading as long as it is not exactly vertical.
float groundHeading(const glm::vec3& v) {
    return std::atan2(v.x, v.z);
}

float wrapped(float a) {
    return std::remainder(a, 6.2831853f);
}

// Takes the screen size parameter from its base, but runs only its own tests: those written for
// CameraViewOnScreen belong to that suite.
class TopView : public CameraViewOnScreen {
  protected:
    // Overhead is only the preset. A test that wants to begin in another view overwrites it before
    // start().
    void SetUp() override {
        CameraViewOnScreen::SetUp();
        prefs.setInt(GameConstants::cameraView, static_cast<int>(View::Overhead));
        engine.ui().setScreenSize(GetParam());
    }
    glm::vec3 looking() const { return chase().camera()->gameObject().transform().forward(); }
    // Hides the base class's version, which is not const and so could not be called from
    // looking().
    ChaseCamera& chase() const {
        return *engine.findComponent<VehicleSceneManager>()->activePlayerCamera();
    }
    // The car's middle inside the view's safe area: the upper middle of the screen, under no
    // control.
    void expectCarInSafeArea(const std::string& when) {
        const glm::vec2 screen = GetParam();
        const glm::vec3 middle = gm->playerCar->transform().position() + glm::vec3(0, 0.7f, 0);
        const glm::vec2 share = shareOnScreen(*chase().camera(), screen, middle);
        EXPECT_TRUE(share.x > 0.2f && share.x < 0.8f && share.y > 0.15f && share.y < 0.65f)
            << when << ": the car shows at " << share.x << ", " << share.y;
        const glm::vec2 at = share * engine.ui().canvasSize();
        for (const auto& [name, rect] : controls(engine))
            EXPECT_FALSE(rect.contains(at)) << when << ": the car is under " << name;
    }
};

TEST_P(TopView, ItNeverTurnsWhileTheCarTurnsAndBacksAndKeepsTheCarInItsSafeArea) {
    start(1);
    step(10);
    const float startHeading = groundHeading(gm->playerCar->transform().forward());
    const glm::vec3 look = looking();
    EXPECT_NEAR(wrapped(groundHeading(look) - startHeading), 0.0f, 1e-3f)
        << "up the screen is the way the car faced at the start";
    // For a unit vector this means more than about 53 degrees below the horizontal.
    EXPECT_LT(look.y, -0.8f) << "it looks steeply down";

    struct Leg {
        const char* what;
        DriveInput input;
        int steps;
    };
    // The legs run on from one another: braking takes off the forward speed before the car is
    // asked to reverse, and the last leg swings it the other way.
    const Leg legs[] = {
        {"turning left on full lock", {.throttle = 0.6f, .steer = -1.0f}, 250},
        {"braking hard", {.brake = 1.0f}, 60},
        {"backing up on full right lock", {.throttle = 0.6f, .steer = 1.0f, .reverse = true}, 200},
        {"pulling away to the right", {.throttle = 0.8f, .steer = 0.6f}, 150},
    };
    CarController& car = *gm->playerController();
    float turned = 0.0f, lastHeading = startHeading;
    for (const Leg& leg : legs) {
        for (int s = 0; s < leg.steps; ++s) {
            // Set again before each step, so whatever the step itself leaves in the input does not
            // carry over.
            car.input = leg.input;
            step();
            // A stopped run would freeze the car, and a view that stays still would then prove
            // nothing.
            ASSERT_EQ(engine.time().timeScale, 1.0f) << leg.what << ": the run stopped";
            const float heading = groundHeading(gm->playerCar->transform().forward());
            // Adds up the size of each step's turn, so left and right do not cancel out: 40
            // degrees each way counts as 80. Wrapping keeps a crossing of the half-turn mark from
            // counting as a full turn.
            turned += std::abs(wrapped(heading - lastHeading));
            lastHeading = heading;
            const glm::vec3 now = looking();
            // Allows about a quarter of a degree. The comparison is with the first look, not the
            // previous step, so a slow drift adds up and is caught. The test stops at the first
            // failure, as the legs come to 660 steps.
            if (glm::dot(now, look) < 0.99999f) {
                ADD_FAILURE() << leg.what << ": the view turned at step " << s;
                return;
            }
            if (s % 10 == 0)
                expectCarInSafeArea(std::string(leg.what) + " step " + std::to_string(s));
        }
    }
    EXPECT_GT(glm::degrees(turned), 270.0f) << "the car hardly turned";
}

TEST_P(TopView, ChosenMidRunItEasesInAndSettlesOnTheHeadingOfTheRunsStart) {
    // Replaces the preset from SetUp(), so the run begins in chase and the top view is entered
    // later.
    prefs.setInt(GameConstants::cameraView, static_cast<int>(View::Chase));
    start(1);
    const float startHeading = groundHeading(gm->playerCar->transform().forward());
    CarController& car = *gm->playerController();
    for (int s = 0; s < 150; ++s) {
        car.input = {.throttle = 0.6f, .steer = 1.0f};
        step();
    }
    car.input = {.brake = 1.0f};
    const float carHeading = groundHeading(gm->playerCar->transform().forward());
    // The car must have turned well away from its first heading; otherwise the last check could
    // not tell whether the view settled on the start's heading or on the car's.
    ASSERT_GT(std::abs(wrapped(carHeading - startHeading)), glm::radians(60.0f));
    const glm::vec3 before = looking();
    chase().setView(View::Overhead);
    step();
    // One step may turn the view by no more than about 11 degrees.
    EXPECT_GT(glm::dot(looking(), before), 0.98f) << "jumped instead of easing in";
    step(200);
    EXPECT_NEAR(wrapped(groundHeading(looking()) - startHeading), 0.0f, 1e-3f);
    expectCarInSafeArea("settled");
}

TEST_P(TopView, APropBetweenItAndTheCarLeavesItWhereItIs) {
    start(1);
    step(20);
    const glm::vec3 eye = chase().camera()->gameObject().transform().position();
    const glm::vec3 car = gm->playerCar->transform().position();
    // A lamp's head on the line from the car up to the camera.
    engine.build([&] {
        GameObject& head = engine.createObject("LampHead");
        head.transform().setLocalPosition(glm::mix(car, eye, 0.4f));
        // The lamp has a collider and no mesh, so only a physics query can notice it.
        head.addComponent<BoxCollider>(glm::vec3(1.5f, 1.5f, 1.5f));
    });
    step(30);
    const float away = glm::distance(chase().camera()->gameObject().transform().position(),
                                     gm->playerCar->transform().position());
    // With the camera 20 m away the limit is 19 m, while pulling in to the lamp, at 0.4 of the
    // way, would leave about 8 m. The slack is for small movements of the view.
    EXPECT_GT(away, 0.95f * glm::distance(eye, car)) << "pulled in by the lamp";
}

TEST_P(TopView, NearTheBayItTakesInTheBayAndTheCar) {
    start(1);
    GameObject* bay = gm->levelBeingPlayed()->getComponent<LevelLayout>()->bay;
    ASSERT_NE(bay, nullptr);
    const glm::vec3 b = bay->transform().position();
    // Up the lane to a stop 10 m short of the bay's middle.
    ASSERT_TRUE(drive({{b.x, b.z - 24.0f}, {b.x, b.z - 10.0f}}));
    step(100); // the view settles
    expectCarInSafeArea("stopped short of the bay");
    const glm::vec3 look = looking();
    // The tolerance is looser than in the other heading checks, about 3 degrees, because the car's
    // own heading after the drive enters into it.
    EXPECT_NEAR(wrapped(groundHeading(look) - groundHeading(gm->playerCar->transform().forward())),
                0.0f, 0.05f)
        << "the car drove straight up the screen";
    const glm::vec2 screen = GetParam();
    // Offsets along the world axes, not turned by the bay, for a ground rectangle 3.6 m wide and
    // 6.2 m long.
    for (const glm::vec3 corner : {glm::vec3(-1.8f, 0, -3.1f), glm::vec3(1.8f, 0, -3.1f),
                                   glm::vec3(-1.8f, 0, 3.1f), glm::vec3(1.8f, 0, 3.1f)}) {
        const glm::vec2 share = shareOnScreen(*chase().camera(), screen, b + corner);
        // The corners need only be on the screen with a 2% margin; unlike the car, they may lie
        // under a control.
        EXPECT_TRUE(share.x > 0.02f && share.x < 0.98f && share.y > 0.02f && share.y < 0.98f)
            << "the bay's corner " << corner.x << ", " << corner.z << " shows at " << share.x
            << ", " << share.y;
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, TopView,
                         ::testing::Values(glm::vec2(1280, 720), glm::vec2(915, 412),
                                           glm::vec2(412, 915)),
                         [](const auto& test) {
                             // Gives names such as 1280x720. The casts drop the decimals, whose
                             // point is not allowed in a test name.
                             return std::to_string(static_cast<int>(test.param.x)) + "x" +
                                    std::to_string(static_cast<int>(test.param.y));
                         });

INSTANTIATE_TEST_SUITE_P(Screens, CameraViewOnScreen,
                         ::testing::Values(glm::vec2(1280, 720), glm::vec2(412, 915)),
                         [](const auto& test) {
                             return std::to_string(static_cast<int>(test.param.x)) + "x" +
                                    std::to_string(static_cast<int>(test.param.y));
                         });

} // namespace
} // namespace pb::test
