// Pointer input from SDL events to UI buttons: mouse and touch reach the top-most active
// button in canvas units, a button that does not take taps never fires, and keys, text and
// controller axes land in the engine's input model.
#include "backends/SdlInput.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiInputField.h"
#include "support/EngineFixture.h"

#include <cstring>

namespace pb::test {
namespace {

// Fixture that builds hand-made SDL events and passes them through one SdlInput into a canvas with
// two overlapping buttons. Sending an event only updates the input side; the UI reacts when
// frames() runs, so most tests alternate the two and then read the names gathered in clicks. Key
// and axis tests read the input model directly, some of them before the next frame. The last two
// tests need no engine and check the static mapping functions alone.
class UiInputTest : public EngineFixture {
  protected:
    // The window is 960x540 points on a 1920x1080-pixel drawable (a high-DPI screen), so the
    // canvas scale is 1 pixel per unit and a point is 2 canvas units.
    static constexpr glm::vec2 kWindow{960.0f, 540.0f};
    static constexpr glm::vec2 kDrawable{1920.0f, 1080.0f};

    void SetUp() override {
        engine.ui().setScreenSize(kDrawable);
        build([&] {
            GameObject& canvas = engine.createObject("Canvas");
            canvas.addComponent<UiCanvas>();
            // Creation order matters: Front is the later sibling, so it is drawn over Back. Back
            // spans x 200 to 600 and y 150 to 450, Front x 400 to 600 and y 300 to 400, so Front
            // lies wholly inside Back.
            back = &button(canvas, "Back", {400, 300}, {400, 300});
            front = &button(canvas, "Front", {500, 350}, {200, 100}); // on top of Back
        });
    }

    GameObject& button(GameObject& canvas, const std::string& name, glm::vec2 centre,
                       glm::vec2 size) {
        GameObject& o = engine.createObject(name, &canvas);
        o.addComponent<UiRect>(glm::vec2(0.0f), centre, size);
        o.addComponent<UiImage>();
        // The name is captured by value because the parameter is a reference that may be gone by
        // the time the click comes.
        o.addComponent<UiButton>().onClick([this, name] { clicks.push_back(name); });
        return o;
    }

    void send(const SDL_Event& e) { input.handle(e, engine, kWindow, kDrawable); }
    void mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        // SDL_Event is a union, so the coordinates must go into the member that matches the type.
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
            e.motion.which = which;
        } else {
            e.button.x = x;
            e.button.y = y;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.which = which;
        }
        send(e);
    }
    // The frame after each event lets the UI handle the press before the release arrives.
    void tap(int x, int y) { // window points
        mouse(SDL_MOUSEBUTTONDOWN, x, y);
        frames(1);
        mouse(SDL_MOUSEBUTTONUP, x, y);
        frames(1);
    }
    // Down and up share the default id, so they count as one touch; x and y run from 0 to 1.
    void finger(Uint32 type, float x, float y, SDL_FingerID id = 7) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.x = x;
        e.tfinger.y = y;
        e.tfinger.fingerId = id;
        send(e);
    }
    void key(Uint32 type, SDL_Keycode k, bool repeat = false) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = k;
        e.key.repeat = repeat ? 1 : 0;
        send(e);
    }

    SdlInput input;
    GameObject* back = nullptr;
    GameObject* front = nullptr;
    std::vector<std::string> clicks;
};

TEST_F(UiInputTest, ClickReachesTheTopMostActiveButtonOnly) {
    tap(250, 175); // canvas (500, 350): inside both, Front is drawn on top
    EXPECT_EQ(clicks, std::vector<std::string>{"Front"});
    front->setActive(false);
    tap(250, 175);
    // The list is never emptied between taps, so the first tap's entry is still there.
    EXPECT_EQ(clicks, (std::vector<std::string>{"Front", "Back"}));
}

TEST_F(UiInputTest, ButtonThatTakesNoTapsNeverFiresNorPassesTheTapOn) {
    front->getComponent<UiButton>()->interactable = false;
    tap(250, 175);
    // An empty list also shows that Back, which lies under the same point, did not get the tap.
    EXPECT_TRUE(clicks.empty());
    EXPECT_FALSE(front->getComponent<UiButton>()->pressed());
}

TEST_F(UiInputTest, PressedLookLastsFromDownToUp) {
    mouse(SDL_MOUSEBUTTONDOWN, 250, 175);
    frames(1);
    EXPECT_TRUE(front->getComponent<UiButton>()->pressed());
    mouse(SDL_MOUSEBUTTONUP, 250, 175);
    frames(1);
    EXPECT_FALSE(front->getComponent<UiButton>()->pressed());
}

TEST_F(UiInputTest, ReleaseOutsideTheButtonDoesNotClick) {
    mouse(SDL_MOUSEBUTTONDOWN, 250, 175);
    frames(1);
    // Canvas (1800, 1000), clear of both buttons.
    mouse(SDL_MOUSEMOTION, 900, 500);
    mouse(SDL_MOUSEBUTTONUP, 900, 500);
    frames(1);
    EXPECT_TRUE(clicks.empty());
}

TEST_F(UiInputTest, FingerCoordinatesAreFractionsOfTheScreen) {
    // (500, 350) on the 1920x1080 canvas.
    finger(SDL_FINGERDOWN, 500.0f / 1920.0f, 350.0f / 1080.0f);
    frames(1);
    finger(SDL_FINGERUP, 500.0f / 1920.0f, 350.0f / 1080.0f);
    frames(1);
    EXPECT_EQ(clicks, std::vector<std::string>{"Front"});
}

TEST_F(UiInputTest, MouseEventsMadeFromTouchesAreNotCountedTwice) {
    finger(SDL_FINGERDOWN, 500.0f / 1920.0f, 350.0f / 1080.0f);
    // SDL marks mouse events it makes from touches with this id; counting them as well would risk
    // a second click.
    mouse(SDL_MOUSEBUTTONDOWN, 250, 175, SDL_TOUCH_MOUSEID);
    frames(1);
    mouse(SDL_MOUSEBUTTONUP, 250, 175, SDL_TOUCH_MOUSEID);
    finger(SDL_FINGERUP, 500.0f / 1920.0f, 350.0f / 1080.0f);
    frames(1);
    EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(UiInputTest, MouseMovementDrivesTheHorizontalPointerAxis) {
    // This first event and its frame set the starting position, so only the next move is measured.
    mouse(SDL_MOUSEMOTION, 100, 100);
    frames(1);
    mouse(SDL_MOUSEMOTION, 110, 100); // 10 points = 20 canvas units to the right
    EXPECT_FLOAT_EQ(engine.input().axis("Mouse X"), 20.0f * Input::kPointerAxisSensitivity);
}

TEST_F(UiInputTest, KeysGoDownOnceAndRepeatsAreIgnored) {
    key(SDL_KEYDOWN, SDLK_DOWN);
    EXPECT_TRUE(engine.input().keyDown(Key::Down));
    frames(1);
    // The press is one frame old by now, so keyDown could only be true again if the repeat counted
    // as a new press.
    key(SDL_KEYDOWN, SDLK_DOWN, true);
    EXPECT_FALSE(engine.input().keyDown(Key::Down));
    EXPECT_TRUE(engine.input().keyHeld(Key::Down));
    key(SDL_KEYUP, SDLK_DOWN);
    EXPECT_FALSE(engine.input().keyHeld(Key::Down));
}

TEST_F(UiInputTest, TypedTextAndHeldBackspaceReachAFocusedField) {
    UiInputField* field = nullptr;
    build([&] {
        GameObject& o = engine.createObject("Name", back->parent());
        o.addComponent<UiRect>(glm::vec2(0.0f), glm::vec2(1500, 900), glm::vec2(400, 80));
        o.addComponent<UiImage>();
        field = &o.addComponent<UiInputField>();
    });
    // Canvas (1500, 900), the centre of the field; the tap gives it the focus that typing needs.
    tap(750, 450);
    ASSERT_TRUE(field->focused());
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    std::strcpy(e.text.text, "Zoë");
    send(e);
    frames(1);
    EXPECT_EQ(field->text, "Zoë");
    key(SDL_KEYDOWN, SDLK_BACKSPACE);
    frames(1);
    // Unlike keyDown, text editing does take repeats. Two backspaces leave "Z", so the first
    // removed both UTF-8 bytes of "ë" and the second the "o".
    key(SDL_KEYDOWN, SDLK_BACKSPACE, true);
    frames(1);
    EXPECT_EQ(field->text, "Z");
}

TEST_F(UiInputTest, QuitEventEndsTheLoop) {
    SDL_Event e{};
    e.type = SDL_QUIT;
    EXPECT_FALSE(input.handle(e, engine, kWindow, kDrawable));
}

TEST(SdlInputMapping, ControllerSticksHaveADeadZoneAndReachFullScale) {
    // About 0.09 of full travel, which must give exactly zero so that a resting stick causes no
    // drift.
    EXPECT_EQ(SdlInput::stick(3000), 0.0f);
    EXPECT_FLOAT_EQ(SdlInput::stick(32767), 1.0f);
    // The negative side reaches one step further than the positive, yet must still end at -1.
    EXPECT_FLOAT_EQ(SdlInput::stick(-32768), -1.0f);
    EXPECT_GT(SdlInput::stick(16000), 0.3f);
    EXPECT_EQ(SdlInput::trigger(-32768), 0.0f);
    EXPECT_FLOAT_EQ(SdlInput::trigger(32767), 1.0f);
}

TEST(SdlInputMapping, GameKeysHaveTheirKeyboardKeys) {
    // The Android back button shares Escape with the keyboard, and a key the game has no use for
    // gives Unknown.
    const std::pair<SDL_Keycode, Key> table[] = {
        {SDLK_DOWN, Key::Down},           {SDLK_UP, Key::Up},         {SDLK_ESCAPE, Key::Escape},
        {SDLK_AC_BACK, Key::Escape},      {SDLK_RETURN, Key::Return}, {SDLK_SPACE, Key::Space},
        {SDLK_BACKSPACE, Key::Backspace}, {SDLK_F12, Key::Unknown},
    };
    for (auto [sdl, key] : table)
        EXPECT_EQ(SdlInput::keyFor(sdl), key) << SDL_GetKeyName(sdl);
}

} // namespace
} // namespace pb::test
