// Keyboard events through the player's key bindings: a bound key drives its action, a key left
// out of the bindings no longer does what it did by default, other keys and the phone's back
// button keep their meaning, and letting go of a key releases what pressing it pressed. SDL's
// own key names are what the keys file accepts.
#include "backends/SdlInput.h"
#include "engine/input/KeyNames.h"
#include "support/EngineFixture.h"

#include <SDL.h>

#include <cctype>

namespace pb::test {
namespace {

// Every Key the game has, to see that a key event pressed exactly one.
std::vector<Key> allKeys() {
    std::vector<Key> keys;
    for (int k = static_cast<int>(Key::Unknown); k <= static_cast<int>(Key::Num3); ++k)
        keys.push_back(static_cast<Key>(k));
    return keys;
}

KeyBindings bindings(const std::string& text) {
    KeyBindings b;
    std::string error;
    EXPECT_TRUE(KeyBindings::parse(text, b, error, &SdlInput::isKeyName)) << error;
    return b;
}

class KeyBindingsInputTest : public EngineFixture {
  protected:
    void key(Uint32 type, SDL_Keycode k, bool repeat = false) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = k;
        e.key.repeat = repeat ? 1 : 0;
        input.handle(e, engine, {1280, 720}, {1280, 720});
    }
    std::vector<Key> held() {
        std::vector<Key> out;
        for (Key k : allKeys())
            if (engine.input().keyHeld(k))
                out.push_back(k);
        return out;
    }

    SdlInput input;
};

struct PressCase {
    const char* name;
    const char* keysFile;
    SDL_Keycode pressed;
    Key gives; // Key::Unknown: nothing at all
};

void PrintTo(const PressCase& c, std::ostream* os) {
    *os << c.name;
}

class KeyPress : public KeyBindingsInputTest, public ::testing::WithParamInterface<PressCase> {};

TEST_P(KeyPress, PressesExactlyTheBoundKeyAndReleasesIt) {
    const PressCase& c = GetParam();
    input.setBindings(bindings(c.keysFile));
    key(SDL_KEYDOWN, c.pressed);
    EXPECT_EQ(held(), c.gives == Key::Unknown ? std::vector<Key>{} : std::vector<Key>{c.gives});
    key(SDL_KEYUP, c.pressed);
    EXPECT_EQ(held(), std::vector<Key>{});
    if (c.gives != Key::Unknown) {
        EXPECT_TRUE(engine.input().keyUp(c.gives));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Bindings, KeyPress,
    ::testing::Values(
        PressCase{"DefaultSecondKey", "", SDLK_w, Key::Up},
        PressCase{"DefaultFirstKey", "", SDLK_LEFT, Key::Left},
        PressCase{"DefaultBoost", "", SDLK_LSHIFT, Key::LeftShift},
        PressCase{"DefaultPause", "", SDLK_ESCAPE, Key::Escape},
        PressCase{"RemappedPause", "pause = P", SDLK_p, Key::Escape},
        PressCase{"PauseKeyLeftOut", "pause = P", SDLK_ESCAPE, Key::Unknown},
        PressCase{"BackButtonStillPauses", "pause = P", SDLK_AC_BACK, Key::Escape},
        PressCase{"KeypadThrottle", "throttle = keypad 8", SDLK_KP_8, Key::Up},
        PressCase{"ThrottleArrowLeftOut", "throttle = keypad 8", SDLK_UP, Key::Unknown},
        PressCase{"ThrottleLetterLeftOut", "throttle = keypad 8", SDLK_w, Key::Unknown},
        PressCase{"ResetOnAFunctionKey", "reset = F1", SDLK_F1, Key::R},
        PressCase{"ResetLetterLeftOut", "reset = F1", SDLK_r, Key::Unknown},
        PressCase{"BoostOnTheRightShift", "boost = Right Shift", SDLK_RSHIFT, Key::LeftShift},
        PressCase{"SwappedThrottle", "throttle = Space\nhandbrake = Up, W", SDLK_SPACE, Key::Up},
        PressCase{"SwappedHandbrake", "throttle = Space\nhandbrake = Up, W", SDLK_w, Key::Space},
        PressCase{"LetterInUpperCase", "brake = J", SDLK_j, Key::Down},
        PressCase{"ReturnPassesThrough", "pause = P", SDLK_RETURN, Key::Return},
        PressCase{"BackspacePassesThrough", "pause = P", SDLK_BACKSPACE, Key::Backspace},
        PressCase{"OtherLetterPassesThrough", "pause = P", SDLK_h, Key::H},
        PressCase{"DigitPassesThrough", "pause = P", SDLK_1, Key::Num1},
        PressCase{"UnboundUnknownKey", "pause = P", SDLK_F12, Key::Unknown}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(KeyBindingsInputTest, ConstructedWithBindingsUsesThem) {
    SdlInput bound(bindings("pause = P"));
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_p;
    bound.handle(e, engine, {1280, 720}, {1280, 720});
    EXPECT_TRUE(engine.input().keyDown(Key::Escape));
}

// Up and W both drive the throttle: letting go of one leaves it on while the other is held.
TEST_F(KeyBindingsInputTest, AnActionStaysHeldWhileAnyOfItsKeysIs) {
    key(SDL_KEYDOWN, SDLK_UP);
    key(SDL_KEYDOWN, SDLK_w);
    key(SDL_KEYUP, SDLK_w);
    EXPECT_TRUE(engine.input().keyHeld(Key::Up));
    key(SDL_KEYUP, SDLK_UP);
    EXPECT_FALSE(engine.input().keyHeld(Key::Up));
}

TEST_F(KeyBindingsInputTest, AKeyHeldWhileTheBindingsChangeReleasesWhatItPressed) {
    input.setBindings(bindings("pause = P"));
    key(SDL_KEYDOWN, SDLK_p);
    input.setBindings(KeyBindings::defaults());
    key(SDL_KEYUP, SDLK_p);
    EXPECT_EQ(held(), std::vector<Key>{});
}

// A held key repeats as a fresh press for a text field only when it is the backspace; a key
// bound to an action does not press it again.
TEST_F(KeyBindingsInputTest, RepeatsRepressOnlyTheBackspace) {
    input.setBindings(bindings("reset = Backspace"));
    key(SDL_KEYDOWN, SDLK_BACKSPACE);
    frames(1);
    key(SDL_KEYDOWN, SDLK_BACKSPACE, true);
    EXPECT_FALSE(engine.input().keyDown(Key::R));
    EXPECT_TRUE(engine.input().keyHeld(Key::R));
    EXPECT_FALSE(engine.input().keyHeld(Key::Backspace));
}

TEST(SdlKeyNames, AreSdlsNamesInAnyCase) {
    const std::pair<std::string, bool> table[] = {{"Up", true},
                                                  {"left shift", true},
                                                  {"Keypad 8", true},
                                                  {"F1", true},
                                                  {"w", true},
                                                  {"W", true},
                                                  {"1", true},
                                                  {"ESCAPE", true},
                                                  {"Foo", false},
                                                  {"", false},
                                                  {"Left  Shift", false},
                                                  {"Keypad8", false},
                                                  {std::string("W\0x", 3), false},
                                                  {"\x01", false}};
    for (const auto& [name, known] : table)
        EXPECT_EQ(SdlInput::isKeyName(name), known) << name;
}

// The keys file is read without SDL, from the game's own table of names: it must take exactly
// the names SDL resolves, or a file could pass and then bind nothing (or be refused for a key
// SDL knows). Every name SDL gives a scancode, in three spellings, and the odd ones.
TEST(SdlKeyNames, TheGamesOwnTableAcceptsExactlyWhatSdlDoes) {
    std::vector<std::string> names = {"",
                                      " ",
                                      "a",
                                      "Z",
                                      "~",
                                      "\x7f",
                                      "\t",
                                      "Keypad  8",
                                      "ä",
                                      "\xE2\x82\xAC",
                                      "\xF0\x9F\x9A\x97",
                                      "\xC0\x80",
                                      "\xC3",
                                      "\xE2\x82",
                                      "\xC3\xA4x",
                                      "\x80",
                                      "\xFF",
                                      "Upp",
                                      "Up ",
                                      " Up",
                                      std::string("Up\0", 3)};
    for (int code = 0; code < SDL_NUM_SCANCODES; ++code) {
        const std::string name = SDL_GetScancodeName(static_cast<SDL_Scancode>(code));
        if (name.empty())
            continue;
        std::string lower = name, upper = name;
        for (char& c : lower)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        for (char& c : upper)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        names.insert(names.end(), {name, lower, upper});
    }
    for (const std::string& name : names)
        EXPECT_EQ(KeyNames::isKeyName(name), SdlInput::isKeyName(name)) << '"' << name << '"';
}

// The keys file written on first run names only real keys, in its lines and in its examples.
TEST(SdlKeyNames, TheDefaultKeysFileNamesOnlyKeysSdlKnows) {
    const std::string text = KeyBindings::defaults().toText();
    KeyBindings read;
    std::string error;
    EXPECT_TRUE(KeyBindings::parse(text, read, error, &SdlInput::isKeyName)) << error;

    const std::string lead = "for example: ";
    const std::size_t from = text.find(lead), to = text.find(".\n", from);
    ASSERT_NE(from, std::string::npos) << text;
    std::string examples = text.substr(from + lead.size(), to - from - lead.size());
    for (std::size_t p; (p = examples.find("\n# ")) != std::string::npos;)
        examples.replace(p, 3, " ");
    int count = 0;
    for (std::size_t start = 0; start <= examples.size(); ++count) {
        std::size_t comma = examples.find(", ", start);
        if (comma == std::string::npos)
            comma = examples.size();
        const std::string name = examples.substr(start, comma - start);
        EXPECT_TRUE(SdlInput::isKeyName(name)) << '"' << name << '"';
        start = comma + 2;
    }
    EXPECT_GE(count, 5) << examples;
}

} // namespace
} // namespace pb::test
