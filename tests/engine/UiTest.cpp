// The UI model headless: layout, hit-testing to the top-most active target, taps and drags,
// fill fractions and text entry.
#include "engine/ui/UiButton.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiInputField.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiScrollView.h"
#include "engine/ui/UiText.h"
#include "support/EngineFixture.h"

#include <cmath>

namespace pb::test {
namespace {

// Feeds pointer, key and text events into the engine's input, runs a frame and checks what the
// widgets made of them; the layout and fill tests read the widgets directly. SetUp makes one
// canvas, button() puts a click-counting button on it or on another parent, and tap() presses and
// releases at a point in canvas units. Events are queued first and take effect on the widgets when
// a frame runs, so a check on a widget comes after frames(). Creation order matters as well, since
// a later sibling lies on top of an earlier one.
class UiTest : public EngineFixture {
  protected:
    GameObject* canvas = nullptr;

    void SetUp() override {
        build([&] {
            canvas = &engine.createObject("canvas");
            canvas->addComponent<UiCanvas>();
        });
    }
    // A button of `size` centred at `center` (canvas units) that counts its clicks.
    UiButton& button(const std::string& name, glm::vec2 center, glm::vec2 size, int& clicks,
                     GameObject* parent = nullptr) {
        auto& o = engine.createObject(name, parent ? parent : canvas);
        o.addComponent<UiRect>(glm::vec2(0.0f), center, size);
        o.addComponent<UiImage>();
        auto& b = o.addComponent<UiButton>();
        // The counter is captured by reference, so it has to outlive the button's last click; the
        // tests keep it as a local declared before the button.
        b.onClick([&clicks] { ++clicks; });
        return b;
    }
    void tap(glm::vec2 p) {
        engine.input().pointer(PointerPhase::Down, p);
        engine.input().pointer(PointerPhase::Up, p);
        frames(1);
    }
};

TEST_F(UiTest, LayoutFollowsAnchorsPivotAndScale) {
    auto& panel = engine.createObject("panel", canvas);
    auto& rect = panel.addComponent<UiRect>();
    // Insets the panel by 100 on its four sides, so on the 1920x1080 canvas its right edge is at
    // 1820 and its top at 100.
    rect.stretch(100.0f);
    auto& child = engine.createObject("child", &panel);
    child.addComponent<UiRect>(glm::vec2(1.0f, 0.0f), glm::vec2(-50.0f, 50.0f),
                               glm::vec2(60.0f, 40.0f));
    Rect r = engine.ui().worldRect(child);
    // The anchor (1, 0) is the panel's corner at (1820, 100). The offset moves the centre to
    // (1770, 150), and half of 60x40 off that gives a minimum of (1740, 130).
    EXPECT_EQ(r.min, glm::vec2(1920 - 100 - 50 - 30, 100 + 50 - 20));
    EXPECT_EQ(r.size(), glm::vec2(60.0f, 40.0f));

    child.transform().setLocalScale(glm::vec3(2.0f));
    r = engine.ui().worldRect(child);
    EXPECT_EQ(r.size(), glm::vec2(120.0f, 80.0f));
    EXPECT_EQ(r.center(), glm::vec2(1920 - 100 - 50, 100 + 50)) << "scaled about its pivot";

    engine.ui().setScreenSize({2560.0f, 1080.0f}); // a wider window widens the canvas
    // The height still matches 1080, so the scale stays 1 and the extra width goes to the canvas;
    // the stretched panel follows its right edge to 2460.
    EXPECT_EQ(engine.ui().worldRect(panel).max.x, 2560.0f - 100.0f);
}

TEST_F(UiTest, TapReachesTheTopMostActiveButtonOnly) {
    int below = 0, above = 0;
    // Covers 400 to 600 on both axes while the second button covers 450 to 650, so 520 lies in
    // both and 420 in this one alone.
    button("below", {500, 500}, {200, 200}, below);
    UiButton& top = button("above", {550, 550}, {200, 200}, above);

    tap({520, 520}); // both contain it: the later one draws on top
    EXPECT_EQ(above, 1);
    EXPECT_EQ(below, 0);

    tap({420, 420}); // only the lower one
    EXPECT_EQ(below, 1);

    top.gameObject().setActive(false);
    tap({520, 520});
    EXPECT_EQ(below, 2) << "an inactive button neither fires nor blocks";
}

TEST_F(UiTest, NonInteractableButtonBlocksButNeverFires) {
    int below = 0, locked = 0;
    button("below", {500, 500}, {200, 200}, below);
    // Lies wholly over the middle of the lower button. The tap ends at the locked one instead of
    // falling through, so neither counter moves.
    button("locked", {500, 500}, {100, 100}, locked).interactable = false;
    tap({500, 500});
    EXPECT_EQ(locked, 0);
    EXPECT_EQ(below, 0);
}

TEST_F(UiTest, HigherSortOrderCanvasIsOnTopWhateverTheCreationOrder) {
    int onBase = 0, onOverlay = 0;
    auto& overlay = engine.createObject("overlay");
    // A root object with its own canvas, so the order between the two buttons comes from the
    // canvases and not from their place under one parent.
    overlay.addComponent<UiCanvas>().sortOrder = 10;
    button("overlayButton", {300, 300}, {100, 100}, onOverlay, &overlay);
    button("baseButton", {300, 300}, {100, 100}, onBase); // created later, lower canvas
    tap({300, 300});
    EXPECT_EQ(onOverlay, 1);
    EXPECT_EQ(onBase, 0);
}

TEST_F(UiTest, ReleaseOutsideTheButtonOrAfterADragDoesNotClick) {
    int clicks = 0;
    auto& view = engine.createObject("view", canvas);
    view.addComponent<UiRect>(glm::vec2(0.0f), glm::vec2(960, 540), glm::vec2(800, 300));
    view.addComponent<UiImage>();
    auto& scroll = view.addComponent<UiScrollView>();
    auto& content = engine.createObject("content", &view);
    auto& contentRect = content.addComponent<UiRect>(glm::vec2(0.0f, 0.5f), glm::vec2(1000, 0),
                                                     glm::vec2(2000, 300));
    // Moving the pivot to the left edge changes what the position refers to, so the position is
    // set again on the next line. With both at the left, the 2000 wide content starts flush with
    // the 800 wide view and has 1200 left to scroll.
    contentRect.pivot = {0.0f, 0.5f};
    contentRect.anchoredPosition = {0.0f, 0.0f};
    scroll.content = &content;
    button("item", {100, 150}, {150, 150}, clicks, &content);
    frames(1);

    // The view's left edge is at 560 and its top at 390, so the item's centre is at (660, 540),
    // inside the view.
    const Rect item = engine.ui().worldRect(*engine.findByName("item"));
    // A still tap has to click first; otherwise the two checks that follow would pass on a button
    // that does not work at all.
    tap(item.center());
    EXPECT_EQ(clicks, 1);

    engine.input().pointer(PointerPhase::Down, item.center());
    engine.input().pointer(PointerPhase::Up, item.center() + glm::vec2(0, 400));
    frames(1);
    EXPECT_EQ(clicks, 1) << "released outside the button";

    const float before = engine.ui().worldRect(content).min.x;
    engine.input().pointer(PointerPhase::Down, item.center());
    // A sideways move of 120 before the release is what turns the press into a drag. The content
    // has to have moved left as well, which shows where the gesture went.
    engine.input().pointer(PointerPhase::Move, item.center() - glm::vec2(120, 0));
    engine.input().pointer(PointerPhase::Up, item.center() - glm::vec2(120, 0));
    frames(1);
    EXPECT_EQ(clicks, 1) << "the scroll view took the gesture as a drag";
    EXPECT_LT(engine.ui().worldRect(content).min.x, before);
    EXPECT_GT(scroll.horizontalPosition(), 0.0f);
}

TEST_F(UiTest, ClippedChildrenAreNotHitOutsideTheViewport) {
    int clicks = 0;
    auto& view = engine.createObject("view", canvas);
    view.addComponent<UiRect>(glm::vec2(0.0f), glm::vec2(500, 500), glm::vec2(200, 200))
        .clipsChildren = true;
    // Placed from the view's corner at (400, 400), so its centre is (500, 500) and it runs from
    // 200 to 800, well past the view's 400 to 600.
    button("wide", {100, 100}, {600, 100}, clicks, &view);
    tap({650, 500}); // inside the button, outside the viewport
    EXPECT_EQ(clicks, 0);
    tap({500, 500});
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, FillAmountStaysWithinZeroAndOne) {
    auto& image = engine.createObject("gauge", canvas).addComponent<UiImage>();
    // NaN needs its own handling: comparisons with it are false, so an ordinary clamp would let it
    // through to the fill.
    const std::pair<float, float> cases[] = {
        {0.5f, 0.5f}, {-0.2f, 0.0f}, {1.7f, 1.0f}, {NAN, 0.0f}, {1.0f, 1.0f}};
    for (auto [in, out] : cases) {
        image.setFillAmount(in);
        EXPECT_FLOAT_EQ(image.fillAmount(), out) << "set " << in;
    }
}

TEST_F(UiTest, TextInputGoesToTheFocusedFieldAndEndsOnReturnOrTapElsewhere) {
    auto& o = engine.createObject("name", canvas);
    o.addComponent<UiRect>(glm::vec2(0.0f), glm::vec2(500, 500), glm::vec2(300, 80));
    o.addComponent<UiImage>();
    auto& field = o.addComponent<UiInputField>();
    field.characterLimit = 5;
    std::vector<std::string> ended;
    field.onEndEdit = [&](const std::string& t) { ended.push_back(t); };

    // No field has the focus yet, so this text must not turn up in the field later.
    engine.input().typeText("ignored");
    frames(1);
    tap({500, 500});
    EXPECT_TRUE(field.focused());
    engine.input().typeText("Zoë Ann");
    frames(1);
    // The ë takes two bytes in UTF-8, so these five characters are six bytes; a limit counted in
    // bytes would have stopped before the A.
    EXPECT_EQ(field.text, "Zoë A") << "five characters, counted as letters not bytes";
    engine.input().pressKey(Key::Backspace);
    frames(1);
    engine.input().releaseKey(Key::Backspace);
    EXPECT_EQ(field.text, "Zoë ");
    engine.input().pressKey(Key::Return);
    frames(1);
    EXPECT_FALSE(field.focused());

    // Focuses the field again without typing, then taps empty canvas. The edit ends a second time
    // with the text unchanged, which is why the same string is expected twice.
    tap({500, 500});
    tap({1500, 900});
    EXPECT_FALSE(field.focused());
    EXPECT_EQ(ended, (std::vector<std::string>{"Zoë ", "Zoë "}));
}

TEST_F(UiTest, TwoFingersPressTwoButtonsAtOnce) {
    struct Holder : Component {
        bool held = false;
        // Stores the flag and returns the same true in one expression, so a press is both recorded
        // and accepted.
        bool onPointerDown(const PointerEvent&) override { return held = true; }
        bool onPointerUp(const PointerEvent&) override {
            held = false;
            return true;
        }
    };
    auto holder = [&](const char* name, glm::vec2 center) -> Holder& {
        auto& o = engine.createObject(name, canvas);
        o.addComponent<UiRect>(glm::vec2(0.0f), center, glm::vec2(200, 200));
        o.addComponent<UiImage>();
        return o.addComponent<Holder>();
    };
    Holder& gas = holder("gas", {1700, 900});
    Holder& left = holder("left", {200, 900});
    // The last argument tells the fingers apart; a release with id 2 must leave what id 1 is
    // pressing alone.
    engine.input().pointer(PointerPhase::Down, {1700, 900}, 1);
    engine.input().pointer(PointerPhase::Down, {200, 900}, 2);
    frames(1);
    EXPECT_TRUE(gas.held);
    EXPECT_TRUE(left.held);
    // Moving one finger neither releases nor drags the other's button.
    engine.input().pointer(PointerPhase::Move, {205, 905}, 2);
    engine.input().pointer(PointerPhase::Up, {200, 900}, 2);
    frames(1);
    EXPECT_TRUE(gas.held);
    EXPECT_FALSE(left.held);
    // Stays true while at least one finger is still down, and turns false after the second release
    // below.
    EXPECT_TRUE(engine.input().pointerHeld());
    engine.input().pointer(PointerPhase::Up, {1700, 900}, 1);
    frames(1);
    EXPECT_FALSE(gas.held);
    EXPECT_FALSE(engine.input().pointerHeld());
}

TEST_F(UiTest, EachFingerMovesTheAxisFromItsOwnLastPosition) {
    engine.input().pointer(PointerPhase::Down, {100, 500}, 1);
    engine.input().pointer(PointerPhase::Down, {1800, 500}, 2);
    // Ends the frame of the presses, so that the axis read below holds the two moves and nothing
    // else.
    frames(1);
    engine.input().pointer(PointerPhase::Move, {110, 500}, 1);
    engine.input().pointer(PointerPhase::Move, {1790, 500}, 2);
    // With one shared last position the moves would count as 110 - 1800 = -1690 and 1790 - 110 =
    // 1680, leaving -10 instead of 0. The value is read before a frame runs because the next frame
    // clears it.
    EXPECT_FLOAT_EQ(engine.input().axis("Mouse X"), 0.0f)
        << "+10 and -10, not a jump across the screen";
}

TEST_F(UiTest, PointerAxisIsThisFramesHorizontalMovement) {
    engine.input().pointer(PointerPhase::Down, {100, 100});
    engine.input().pointer(PointerPhase::Move, {130, 90});
    // The horizontal part is 130 - 100 = 30; the vertical move of -10 does not enter this axis.
    EXPECT_FLOAT_EQ(engine.input().axis("Mouse X"), 30 * Input::kPointerAxisSensitivity);
    frames(1);
    EXPECT_FLOAT_EQ(engine.input().axis("Mouse X"), 0.0f);
}

} // namespace
} // namespace pb::test
