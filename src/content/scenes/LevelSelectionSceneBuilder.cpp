/*
 * Builds the menu in which the player picks a mode, then day or night, then a level, drawn over a
 * small 3D parking lot. One LevelSelectionManager joins the parts: the panel builders store the
 * objects it has to change in its fields and bind each button to one of its methods. The manager
 * is therefore created before the canvas, and the buttons hold a reference to it for as long as
 * they can be pressed. Registration keeps only the two level counts and the ad service pointer,
 * from which the scene is built anew each time the registered function runs. Pages come first on
 * the canvas, then the top bar, then the dialogues.
 */
#include "content/scenes/LevelSelectionSceneBuilder.h"

#include "BuildSettings.h"
#include "content/data/GameContentLoader.h"
#include "content/models/PropFactory.h"
#include "content/scenes/AdServiceBuilder.h"
#include "content/scenes/AudioServiceBuilder.h"
#include "content/scenes/MenuKit.h"
#include "content/scenes/UiKit.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiScrollView.h"
#include "engine/ui/UiText.h"
#include "levelselect/LevelSelectionManager.h"
#include "platform/ShineEffect.h"
#include "services/AdsManager.h"

#include <algorithm>
#include <functional>
#include <ostream>

namespace pb {
namespace {

using glm::vec2;
using glm::vec3;
using glm::vec4;

constexpr vec4 kPanel = MenuKit::kPanel;
constexpr vec4 kGreen = MenuKit::kGreen;
constexpr vec4 kBlue = MenuKit::kBlue;
constexpr vec4 kRed = MenuKit::kRed;
constexpr vec4 kOrange = MenuKit::kOrange;
constexpr vec4 kGold = MenuKit::kGold;
constexpr vec4 kNight = MenuKit::kNight;
constexpr vec4 kSoft = MenuKit::kSoft;

// The level grids: five buttons a row; a taller grid scrolls inside its card.
constexpr int kColumns = 5;
// Five buttons and four gaps make 5 * 190 + 4 * 50 = 1150, which fits the 1240 left inside the
// card after the inset on both sides. Changing the columns, button or gap needs this sum checked
// again, as the grid scrolls only vertically.
const vec2 kLevelButton{190, 140};
const vec2 kLevelGap{50, 32};
const vec2 kGridCard{1300, 720};
constexpr float kGridInset = 30.0f;

// Short names for the kit functions, held as function pointers. Default arguments do not carry
// over to a pointer, so calls through these names must pass every argument; functions called with
// some left out are written with their class name instead.
constexpr auto full = &UiKit::full;
constexpr auto node = &UiKit::node;
constexpr auto rounded = &UiKit::rounded;

constexpr auto button = &MenuKit::button;
constexpr auto iconButton = &MenuKit::iconButton;
constexpr auto page = &MenuKit::page;
constexpr auto modal = &MenuKit::modal;
constexpr auto togglePair = &MenuKit::togglePair;

// A padlock badge in the top right corner of a mode card; shown while the mode is locked.
GameObject& lockBadge(Engine& e, GameObject& card) {
    // Anchored to the card's top right corner, with x counted leftwards by the minus sign and y
    // downwards. The caller stores the result so that the manager can show or hide the whole badge
    // through one object.
    GameObject& badge = node(e, "LockImage", card, {1, 0}, {-130, 70}, {210, 80});
    rounded(badge, vec4(0.0f, 0.0f, 0.0f, 0.6f), 30.0f);
    // The badge lies over the card's button; leaving it out of hit tests lets a press there still
    // reach the card, also while the mode is locked.
    badge.getComponent<UiImage>()->raycastTarget = false;
    MenuKit::icon(e, badge, {0, 0.5f}, {44, 0}, 46, "lock", kGold);
    MenuKit::text(e, badge, {0.5f, 0.5f}, {28, 0}, {130, 60}, "VIDEO", 30.0f, kGold);
    return badge;
}

// A big choice card: a tinted face with a picture, a caption and a line about the choice.
GameObject& choiceCard(Engine& e, const std::string& name, GameObject& parent, float x, vec4 color,
                       const std::string& caption, const std::string& about,
                       std::function<void()> onClick) {
    const vec2 size{620, 520};
    // The sign of `x` also picks the place when the screen is upright: negative goes to -250,
    // otherwise to 350. The centres are then 600 apart, which leaves 80 between two cards 520
    // high.
    GameObject& card = node(e, name, parent, {0.5f, 0.5f}, {x, 60}, size);
    // Held upright, the two choices stack: the first above the middle, the second below.
    card.getComponent<UiRect>()->portraitAt({0.5f, 0.5f}, {0, x < 0 ? -250.0f : 350.0f}, size);
    rounded(card, color, 48.0f);
    card.addComponent<UiButton>().onClick(std::move(onClick));
    // The callers find this child by the name "Picture" and use the result without a null check,
    // so the name here and in their findChild calls must change together.
    GameObject& face = node(e, "Picture", card, {0.5f, 0}, {0, 170}, {240, 240});
    face.addComponent<UiImage>(vec4(1.0f, 1.0f, 1.0f, 0.16f)).shape = UiImage::Shape::Circle;
    face.getComponent<UiImage>()->raycastTarget = false;
    MenuKit::text(e, card, {0.5f, 0}, {0, 360}, {size.x - 40, 90}, caption, 66.0f);
    MenuKit::text(e, card, {0.5f, 0}, {0, 440}, {size.x - 60, 60}, about, 32.0f, {1, 1, 1, 0.85f});
    return card;
}

// The two cards sit 360 to either side of the middle, 100 apart at their width of 620. Only free
// driving gets a lock badge. Of the four pages this is the one the build does not switch off, so
// the scene opens on it.
void buildModePanel(Engine& e, LevelSelectionManager& m, GameObject& canvas) {
    GameObject& p = page(e, "ModePanel", canvas, "CHOOSE MODE",
                         [&m] { m.backButtonOfModeSelectionPanelClicked(); });
    GameObject& levels =
        choiceCard(e, "LevelsModeButton", p, -360, kBlue, "PARKING",
                   "Park before the clock runs out", [&m] { m.levelsModeButtonClicked(); });
    MenuKit::icon(e, *levels.findChild("Picture"), {0.5f, 0.5f}, {0, 0}, 150, "car");
    GameObject& free =
        choiceCard(e, "FreeModeButton", p, 360, kOrange, "FREE DRIVE", "No bay to find: just drive",
                   [&m] { m.freeModeButtonClicked(); });
    MenuKit::icon(e, *free.findChild("Picture"), {0.5f, 0.5f}, {0, 0}, 150, "arrow");
    m.freeModeLockImage = &lockBadge(e, free);
    m.modePanel = &p;
}

// Built like the mode page, with the pictures put together from plain circles and icons. Only the
// night card has a lock badge. The caller hides the page once `dayNightPanel` is set.
void buildDayNightPanel(Engine& e, LevelSelectionManager& m, GameObject& canvas) {
    GameObject& p = page(e, "DayNightPanel", canvas, "DAY OR NIGHT?",
                         [&m] { m.backButtonOfDayNightSelectionPanel(); });
    GameObject& day = choiceCard(e, "DayModeButton", p, -360, {0.26f, 0.62f, 0.9f, 1}, "DAY",
                                 "Bright sun, clear lines", [&m] { m.dayModeButtonClicked(); });
    GameObject& sun = node(e, "Sun", *day.findChild("Picture"), {0.5f, 0.5f}, {0, 0}, {140, 140});
    sun.addComponent<UiImage>(vec4(1.0f, 0.86f, 0.3f, 1)).shape = UiImage::Shape::Circle;
    GameObject& night =
        choiceCard(e, "NightModeButton", p, 360, kNight, "NIGHT", "Lamps and headlights only",
                   [&m] { m.nightModeButtonClicked(); });
    GameObject& picture = *night.findChild("Picture");
    GameObject& moon = node(e, "Moon", picture, {0.5f, 0.5f}, {10, 0}, {130, 130});
    moon.addComponent<UiImage>(vec4(0.92f, 0.93f, 1.0f, 1)).shape = UiImage::Shape::Circle;
    // A slightly smaller circle in the card's own colour, shifted 45 right and 30 up from the
    // moon, covers part of it and leaves a crescent. It has to come after the moon to lie on top
    // of it.
    GameObject& shade = node(e, "Shade", picture, {0.5f, 0.5f}, {55, -30}, {120, 120});
    shade.addComponent<UiImage>(kNight).shape = UiImage::Shape::Circle;
    for (vec2 at : {vec2(-80, -70), vec2(-60, 60), vec2(80, 75)})
        MenuKit::icon(e, picture, {0.5f, 0.5f}, at, 30, "star", {1, 1, 0.8f, 1});
    m.nightModeLockImage = &lockBadge(e, night);
    m.dayNightPanel = &p;
}

// One level button: its number, its padlock and the shine, which adds its own layer after them.
LevelButtonSlots levelButton(Engine& e, LevelSelectionManager& m, GameObject& grid, int level,
                             vec2 at, vec4 color) {
    LevelButtonSlots slots;
    GameObject& b = node(e, "Level" + std::to_string(level), grid, {0, 0}, at, kLevelButton);
    rounded(b, color, 34.0f);
    slots.button = &b.addComponent<UiButton>();
    // The level number is captured by value because the click comes long after the grid's loop has
    // ended; the manager is captured by reference.
    slots.button->onClick([&m, level] { m.LevelButtonClicked(level); });
    MenuKit::text(e, b, {0.5f, 0.5f}, {0, 0}, kLevelButton, std::to_string(level), 72.0f);
    GameObject& lock = full(e, "Padlock", b);
    auto& dim = rounded(lock, vec4(0.05f, 0.06f, 0.1f, 0.62f), 34.0f);
    // The padlock layer covers the whole button, so it must let presses through: a locked level
    // still calls LevelButtonClicked, and the manager decides what happens.
    dim.raycastTarget = false;
    MenuKit::icon(e, lock, {1, 0}, {-24, 24}, 30, "lock", {0.85f, 0.87f, 0.95f, 1});
    slots.padlock = &lock;
    slots.shine = &b.addComponent<ShineEffect>();
    return slots;
}

// A level grid inside its card, its level buttons stored in `buttons`. Returns the button
// container, whose first child is the grid's backing.
GameObject& levelGrid(Engine& e, LevelSelectionManager& m, GameObject& panel, int levels,
                      vec4 color, std::vector<LevelButtonSlots>& buttons) {
    // The nesting is card, viewport, grid: the card draws the panel, the viewport is the area left
    // inside the inset, and the grid holds the buttons and may be taller than the viewport.
    GameObject& card = node(e, "GridCard", panel, {0.5f, 0.5f}, {0, 80}, kGridCard);
    card.getComponent<UiRect>()->fitMargin = MenuKit::kCardMargin;
    rounded(card, kPanel, 44.0f);
    const vec2 room = kGridCard - vec2(2.0f * kGridInset);
    GameObject& viewport = node(e, "Viewport", card, {0.5f, 0.5f}, {0, 0}, room);
    // Rounds up, so 12 levels give (12 + 4) / 5 = 3 rows. At least one row is kept, as no rows
    // would make the height below negative (-32).
    const int rows = std::max(1, (levels + kColumns - 1) / kColumns);
    const vec2 size{kColumns * kLevelButton.x + (kColumns - 1) * kLevelGap.x,
                    static_cast<float>(rows) * kLevelButton.y +
                        static_cast<float>(rows - 1) * kLevelGap.y};
    // The viewport is 660 high. Four rows take 4 * 140 + 3 * 32 = 656 and fit; five take 828, so
    // scrolling starts with the 21st level.
    const bool scrolls = size.y > room.y;
    // A grid that fits sits in the middle of the card; a taller one starts at the top.
    const vec2 anchor = scrolls ? vec2(0.5f, 0) : vec2(0.5f, 0.5f);
    // The position is that of the grid's centre. Hung from the top of the viewport, the grid needs
    // half its height as offset for its first row to start at the top edge.
    GameObject& grid =
        node(e, "LevelsParent", viewport, anchor, {0, scrolls ? size.y * 0.5f : 0.0f}, size);
    // Taking child index 0 with the backing makes a level's number equal to its button's child
    // index. Adding another child before the loop would shift them all.
    full(e, "Backing", grid);
    for (int i = 0; i < levels; ++i) {
        const int col = i % kColumns, row = i / kColumns;
        // Gives the button's centre, measured from the grid's top left corner. Level 7 has i = 6,
        // so column 1 and row 1, and lands at (240 + 95, 172 + 70) = (335, 242).
        const vec2 at = vec2(col, row) * (kLevelButton + kLevelGap) + kLevelButton * 0.5f;
        // Levels are numbered from 1 but stored from 0: the slots of level n end up at index n -
        // 1, provided `buttons` came in empty.
        buttons.push_back(levelButton(e, m, grid, i + 1, at, color));
    }
    if (scrolls) {
        auto& scroll = viewport.addComponent<UiScrollView>();
        scroll.content = &grid;
        scroll.horizontal = false;
        scroll.vertical = true;
    }
    return grid;
}

void buildLevelPanels(Engine& e, LevelSelectionManager& m, GameObject& canvas, int dayLevels,
                      int nightLevels) {
    // Both level pages use this same handler, so the manager has to know by itself which of them
    // is open.
    auto back = [&m] { m.backButtonOfLevelSelectionClicked(); };
    GameObject& day = page(e, "LevelSelectionPanel", canvas, "DAY LEVELS", back);
    GameObject& reached = node(e, "Unlocked", day, {0.5f, 0}, {0, 245}, {600, 50});
    reached.getComponent<UiRect>()->portraitAt({0.5f, 0}, {0, MenuKit::kUprightTitleY + 80},
                                               {600, 50});
    MenuKit::text(e, reached, {0.5f, 0.5f}, {-70, 0}, {260, 50}, "UNLOCKED", 34.0f, kSoft);
    UiText& count = MenuKit::text(e, reached, {0.5f, 0.5f}, {70, 0}, {60, 50}, "1", 38.0f, kGold);
    // The count ends at x = 100 and the total starts at 122. Aligning them towards each other
    // keeps the gap between them steady whether the count has one digit or two.
    count.align = UiText::Align::Right;
    MenuKit::text(e, reached, {0.5f, 0.5f}, {172, 0}, {100, 50}, "/ " + std::to_string(dayLevels),
                  38.0f, kSoft)
        .align = UiText::Align::Left;
    m.unlockedLevelsText = &count;
    // Fills `dayLevelButtons` and keeps the grid itself in `levelsParent`. The night page does the
    // same with its own pair of fields, so the two sets never mix.
    m.levelsParent = &levelGrid(e, m, day, dayLevels, {0.95f, 0.55f, 0.12f, 1}, m.dayLevelButtons);
    day.setActive(false);
    m.levelSelectionPanel = &day;

    GameObject& night = page(e, "LevelSelectionNightPanel", canvas, "NIGHT LEVELS", back);
    MenuKit::text(e, night, {0.5f, 0}, {0, 245}, {900, 50}, "The lot after dark", 34.0f, kSoft)
        .gameObject()
        .getComponent<UiRect>()
        ->portraitAt({0.5f, 0}, {0, MenuKit::kUprightTitleY + 80}, {900, 50});
    m.levelsParentNight =
        &levelGrid(e, m, night, nightLevels, {0.35f, 0.38f, 0.85f, 1}, m.nightLevelButtons);
    night.setActive(false);
    m.levelSelectionNightPanel = &night;
}

// The coin balance, settings and quit buttons in the top right, over every page.
void buildTopBar(Engine& e, LevelSelectionManager& m, GameObject& canvas) {
    // Added to the canvas after the pages and before the dialogues, so it lies above the former
    // and below the latter.
    GameObject& bar = full(e, "TopBar", canvas);
    GameObject& coins = node(e, "Coins", bar, {1, 0}, {-470, 80}, {300, 90});
    rounded(coins, kPanel, 45.0f);
    MenuKit::icon(e, coins, {0, 0.5f}, {48, 0}, 64, "coin", kGold);
    UiText& gold = MenuKit::text(e, coins, {0.5f, 0.5f}, {30, 0}, {200, 80}, "0", 48.0f, kGold);
    gold.align = UiText::Align::Right;
    m.totalGold = &gold;
    iconButton(e, "SettingsButton", bar, {1, 0}, {-235, 80}, "settings",
               [&m] { m.SettingsPanelActive(); });
    iconButton(e, "ExitButton", bar, {1, 0}, {-95, 80}, "close", [&m] { m.ExitPanelActive(); });
}

void buildSettings(Engine& e, LevelSelectionManager& m, GameObject& canvas) {
    GameObject& card =
        modal(e, "SettingsPanel", canvas, m.settingsPanel, {1000, 760}, "SETTINGS", vec4(1.0f));
    iconButton(e, "CloseButton", card, {1, 0}, {-70, 70}, "close",
               [&m] { m.SettingsPanelDeactive(); });
    const char* captions[] = {"Vibration", "Music", "Sound", "Controls"};
    GameObject* rows[4];
    for (int k = 0; k < 4; ++k)
        rows[k] = &MenuKit::settingsRow(e, card, captions[k],
                                        230.0f + static_cast<float>(k) * MenuKit::kRowPitch);
    // In this row and the next two, each button calls the method that matches its caption. The
    // controls row crosses them: "BUTTONS" calls the steering method and "WHEEL" the buttons
    // method, because there the caption names the scheme in use and a press leaves it.
    togglePair(
        e, *rows[0], m.toggles.vibrateOnButton, m.toggles.vibrateOffButton, "ON", "OFF",
        [&m] { m.VibrateOn(); }, [&m] { m.VibrateOff(); });
    togglePair(
        e, *rows[1], m.toggles.musicOnButton, m.toggles.musicOffButton, "ON", "OFF",
        [&m] { m.musicOn(); }, [&m] { m.musicOff(); });
    togglePair(
        e, *rows[2], m.toggles.soundOnButton, m.toggles.soundOffButton, "ON", "OFF",
        [&m] { m.soundOn(); }, [&m] { m.soundOff(); });
    // The control scheme shows the current choice; pressing it switches to the other one.
    togglePair(
        e, *rows[3], m.toggles.buttonsControlsButton, m.toggles.steerControlsButton, "BUTTONS",
        "WHEEL", [&m] { m.steeringControllerButtonClicked(); },
        [&m] { m.buttonsControllerButtonClicked(); });
    // The wheel is a choice of its own and not an "off" state, so its face is recoloured. This
    // must follow togglePair, which sets the pointer used here.
    m.toggles.steerControlsButton->getComponent<UiImage>()->color = kBlue;
}

// Shared by both video offers. `panel` is a reference to one of the manager's pointers, so the
// manager can open and close the dialogue later. `title` serves both as the object's name and as
// the heading.
void buildOffer(Engine& e, GameObject& canvas, GameObject*& panel, const std::string& title,
                const std::string& question, std::function<void()> onWatch,
                std::function<void()> onNo) {
    GameObject& card = modal(e, title, canvas, panel, {1000, 540}, title, kGold);
    MenuKit::text(e, card, {0.5f, 0}, {0, 220}, {880, 120}, question, 42.0f);
    // The caption is left empty because the play icon and the word are added separately, side by
    // side, just below.
    GameObject& watch = button(e, "WatchVideoButton", card, {0.5f, 0}, {-210, 410}, {380, 120},
                               kGreen, "", std::move(onWatch));
    MenuKit::icon(e, watch, {0, 0.5f}, {70, 0}, 60, "play");
    MenuKit::text(e, watch, {0.5f, 0.5f}, {35, 0}, {260, 100}, "WATCH", 50.0f);
    button(e, "NoButton", card, {0.5f, 0}, {210, 410}, {380, 120}, kRed, "NO THANKS",
           std::move(onNo));
}

// Runs last on the canvas so that every dialogue covers the pages and the top bar.
void buildPanels(Engine& e, LevelSelectionManager& m, GameObject& canvas) {
    buildOffer(
        e, canvas, m.watchVideoToUnlockFreeModePanel, "UNLOCK FREE DRIVE",
        "Watch a short video to unlock free driving for good.",
        [&m] { m.watchVideoToUnlockFreeModeButtonClicked(); },
        [&m] { m.noButtonOfUnlockFreeModeClicked(); });
    buildOffer(
        e, canvas, m.watchVideoToUnlockNighModePanel, "UNLOCK NIGHT",
        "Watch a short video to unlock the night levels for good.",
        [&m] { m.watchVideoToUnlockNightModeButtonClicked(); },
        [&m] { m.noButtonOfUnlockNightModeClicked(); });
    buildSettings(e, m, canvas);
    GameObject& quit =
        modal(e, "ExitPanel", canvas, m.exitPanel, {900, 480}, "QUIT GAME?", vec4(1.0f));
    MenuKit::text(e, quit, {0.5f, 0}, {0, 200}, {800, 70}, "Your progress is saved.", 40.0f, kSoft);
    button(e, "YesButton", quit, {0.5f, 0}, {-190, 350}, {340, 110}, kRed, "QUIT",
           [&m] { m.QuitApplication(); });
    button(e, "NoButton", quit, {0.5f, 0}, {190, 350}, {340, 110}, kGreen, "STAY",
           [&m] { m.ExitPanelDeactive(); });
}

// A quiet corner of the parking lot seen from above, behind the menus.
void buildBackdrop(Engine& e) {
    GameObject& lot = e.createObject("Backdrop");
    const vec4 white{1, 1, 1, 1};
    // The three surfaces overlap, so each is raised a little above the one before (0, 0.01,
    // 0.015); at equal heights they would flicker through each other.
    PropFactory::ground(e, "Grass", &lot, {0, 0}, {200, 200}, 0, 0.0f, white, "grass", {30, 30});
    PropFactory::ground(e, "Lot", &lot, {0, 0}, {50, 40}, 0, 0.01f, white, "asphalt", {8, 7});
    PropFactory::ground(e, "Road", &lot, {-30, 0}, {10, 200}, 0, 0.015f, white, "road", {1, 20});
    const vec4 paints[] = {{0.85f, 0.16f, 0.14f, 1}, {0.18f, 0.42f, 0.85f, 1},
                           {0.95f, 0.95f, 0.92f, 1}, {0.2f, 0.65f, 0.35f, 1},
                           {0.25f, 0.25f, 0.28f, 1}, {0.98f, 0.6f, 0.1f, 1}};
    // Nine bays 3.4 apart run from x = -13.6 to 13.6, centred on the lot. Each step fills one bay
    // in the row at z = 8 and one in the row at z = -8, turned the opposite way.
    for (int i = 0; i < 9; ++i) {
        const float x = -13.6f + static_cast<float>(i) * 3.4f;
        for (int side = -1; side <= 1; side += 2) {
            const vec2 at{x, static_cast<float>(side) * 8.0f};
            PropFactory::bayMarking(e, &lot, at, side > 0 ? 0.0f : 180.0f, 3.0f, 5.4f, white);
            // A fixed pattern leaves some bays empty, so the lot looks the same on every visit: i
            // = 0, 4 and 8 in the row at z = 8, and i = 2 and 6 in the other. That makes 13 cars
            // in 18 bays.
            if ((i * 3 + side + 7) % 4 != 0)
                PropFactory::car(e, "ParkedCar", &lot, at, side > 0 ? 0.0f : 180.0f,
                                 paints[(i + (side > 0 ? 2 : 0)) % 6]);
        }
    }
    // The trees stand in a row behind the lot as the camera sees it, with depth alternating
    // between 24 and 27 and size cycling through 1.0, 1.2 and 1.4 to avoid a uniform look.
    for (int k = 0; k < 9; ++k)
        PropFactory::tree(
            e, &lot,
            {-20.0f + static_cast<float>(k) * 5.5f, 24.0f + static_cast<float>(k % 2) * 3.0f},
            1.0f + 0.2f * static_cast<float>(k % 3));
    PropFactory::building(e, &lot, {-8, 40}, {26, 11, 12}, {0.93f, 0.9f, 0.84f, 1});
    PropFactory::building(e, &lot, {20, 42}, {20, 8, 12}, {0.85f, 0.88f, 0.93f, 1});

    GameObject& sun = e.createObject("Sun");
    // The sun is left where it was created, at the origin, so the point it looks at acts as the
    // direction of its light: steeply down and towards +X and +Z.
    sun.transform().lookAt(vec3(0.45f, -0.8f, 0.4f));
    Light& light = sun.addComponent<Light>();
    light.castShadows = true;
    light.color = {1.0f, 0.93f, 0.82f};
    GameObject& camObject = e.createObject("Main Camera");
    // The position is set before lookAt, which works out the rotation from where the camera stands
    // at that moment.
    camObject.transform().setLocalPosition({-16.0f, 16.0f, -22.0f});
    camObject.transform().lookAt({2.0f, 0.0f, 6.0f});
    Camera& camera = camObject.addComponent<Camera>();
    camera.fieldOfView = 50.0f;
    camera.minHorizontalFieldOfView = 75.0f;
}

} // namespace

// Returns false when the content can't be loaded; no scene is registered then, and `err` is handed
// to the loader for its messages.
bool LevelSelectionSceneBuilder::registerScene(Engine& engine, const std::string& dataDir,
                                               AdService* ads, std::ostream& err) {
    auto content = GameContentLoader::load(engine, dataDir, err);
    if (content)
        registerScene(engine, *content, ads);
    return content != nullptr;
}

void LevelSelectionSceneBuilder::registerScene(Engine& engine, const GameContent& content,
                                               AdService* ads) {
    // The counts are copied out so that the registered function holds no reference to `content`,
    // which may be gone when the scene is built. `ads` is kept as a plain pointer and must stay
    // valid as long as the scene can be loaded.
    const int day = static_cast<int>(content.levels.day.size());
    const int night = static_cast<int>(content.levels.night.size());
    engine.scenes().registerScene(kSceneName,
                                  [day, night, ads](Engine& e) { build(e, day, night, ads); });
}

void LevelSelectionSceneBuilder::build(Engine& engine, int dayLevels, int nightLevels,
                                       AdService* ads) {
    Engine& e = engine;
    AudioServiceBuilder::ensure(e);
    AdServiceBuilder::ensure(e, ads);
    buildBackdrop(e);

    GameObject& managerObject = e.createObject("LevelSelectionManager");
    auto& m = managerObject.addComponent<LevelSelectionManager>();

    GameObject& canvas = e.createObject("Canvas");
    canvas.addComponent<UiCanvas>();
    // The lot stays in view but dimmed, darker at the top where the titles are.
    full(e, "Dim", canvas).addComponent<UiImage>(vec4(0.02f, 0.04f, 0.09f, 0.5f));
    UiKit::topBand(e, "TopShade", canvas, 340.0f)
        .addComponent<UiImage>(vec4(0.02f, 0.04f, 0.09f, 0.35f))
        .raycastTarget = false;
    buildModePanel(e, m, canvas);
    buildDayNightPanel(e, m, canvas);
    // Only possible after buildDayNightPanel, which sets the pointer. The level pages switch
    // themselves off while being built.
    m.dayNightPanel->setActive(false);
    buildLevelPanels(e, m, canvas, dayLevels, nightLevels);
    buildTopBar(e, m, canvas);
    buildPanels(e, m, canvas);
}

} // namespace pb
