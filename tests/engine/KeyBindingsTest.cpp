// The keys file's text: remaps that are taken (with comments, blank lines, any case and loose
// spacing), each fault refused with its line named and the bindings left as they were, and the
// defaults written out and read back unchanged.
#include "engine/input/KeyBindings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

namespace pb::test {
namespace {

using Keys = std::vector<std::string>;

// The key names the keyboard backend would know here (SDL's, in any case).
bool knownKey(const std::string& name) {
    // Entries are lower case because the name is lowered before the lookup. A key in any text that
    // should be accepted must be listed here, and Foo must stay out, as a refusal case counts on
    // it.
    static const Keys known{"up", "down",  "left", "right",      "w",      "a",  "s",
                            "d",  "space", "r",    "p",          "escape", "f1", "keypad 8",
                            "j",  "k",     "1",    "left shift", "c"};
    std::string lower = name;
    // tolower is undefined for a negative char, which a byte above 127 is where char is signed,
    // hence the unsigned char parameter.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return std::find(known.begin(), known.end(), lower) != known.end();
}

// For texts that must be accepted. ASSERT_TRUE cannot be used in a function that returns a value,
// so a refused text marks the test failed, prints the parser's message and the test goes on.
KeyBindings parsed(const std::string& text) {
    KeyBindings out;
    std::string error;
    EXPECT_TRUE(KeyBindings::parse(text, out, error, knownKey)) << error;
    return out;
}

// An action that is not found gives a list with a made-up name, so the caller's comparison fails
// readably instead of going through a null pointer.
Keys keysOf(const KeyBindings& b, const std::string& action) {
    const KeyBindings::Action* a = b.action(action);
    return a ? a->keys : Keys{"<no such action>"};
}

TEST(KeyBindingsTest, DefaultsListTheActionsInOrderWithTheKeysTheGameReads) {
    // The key names of the defaults are pinned by the default file's text below.
    const std::vector<std::pair<const char*, Key>> expected{
        {"throttle", Key::Up}, {"brake", Key::Down},      {"left", Key::Left},
        {"right", Key::Right}, {"handbrake", Key::Space}, {"boost", Key::LeftShift},
        {"reset", Key::R},     {"pause", Key::Escape},    {"camera", Key::C}};
    const KeyBindings defaults = KeyBindings::defaults();
    const auto& actions = defaults.actions();
    // Stops the test on a size mismatch, since the loop below would otherwise index past the end
    // of a shorter list.
    ASSERT_EQ(actions.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(actions[i].name, expected[i].first);
        EXPECT_EQ(actions[i].key, expected[i].second) << expected[i].first;
    }
}

TEST(KeyBindingsTest, TheDefaultFileExplainsItselfAndReadsBackAsTheDefaults) {
    const std::string text = KeyBindings::defaults().toText();
    // The last part is one string, so the nine binding lines must stand together in this order;
    // the short parts may be anywhere in the text.
    for (const char* part : {"action = key, key", "Left Shift", "Keypad 8", "#", "Delete this file",
                             "\nthrottle = Up, W\nbrake = Down, S\n"
                             "left = Left, A\nright = Right, D\n"
                             "handbrake = Space\nboost = Left Shift\n"
                             "reset = R\npause = Escape\ncamera = C\n"})
        EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;
    EXPECT_EQ(parsed(text), KeyBindings::defaults());
}

TEST(KeyBindingsTest, RemappedBindingsReadBackFromTheirOwnText) {
    const KeyBindings remapped = parsed("pause = P\nthrottle = Keypad 8, J\nhandbrake = 1\n");
    EXPECT_EQ(parsed(remapped.toText()), remapped);
}

struct RemapCase {
    const char* name;
    const char* text;
    const char* action;
    Keys keys;
};

void PrintTo(const RemapCase& c, std::ostream* os) {
    *os << c.name;
}

class KeyRemap : public ::testing::TestWithParam<RemapCase> {};

TEST_P(KeyRemap, TakesTheListedKeysAndLeavesTheOtherActionsAtTheirDefaults) {
    const RemapCase& c = GetParam();
    const KeyBindings b = parsed(c.text);
    EXPECT_EQ(keysOf(b, c.action), c.keys);
    const KeyBindings defaults = KeyBindings::defaults();
    // The other eight actions must still have their default keys. A case that trades keys between
    // two actions would fail here, so trades have a test of their own.
    for (const auto& d : defaults.actions()) {
        if (d.name != c.action) {
            EXPECT_EQ(keysOf(b, d.name), d.keys) << d.name;
        }
    }
}

// Action names match in any case, but a key keeps the file's spelling: "left SHIFT" comes back as
// typed. The byte order mark touches the action name and the carriage return touches the key, so
// either would spoil a name if it were kept. An empty text is valid and leaves throttle with Up
// and W. GoogleTest builds test names from the case names, so those must be unique.
INSTANTIATE_TEST_SUITE_P(
    Texts, KeyRemap,
    ::testing::Values(RemapCase{"OneKey", "pause = P", "pause", {"P"}},
                      RemapCase{"SeveralKeys", "reset = F1, R, K\n", "reset", {"F1", "R", "K"}},
                      RemapCase{"CommentsAndBlankLines",
                                "# my keys\n\n   # indented comment\n\t\nreset = F1\n",
                                "reset",
                                {"F1"}},
                      RemapCase{"AnyCaseAndLooseSpacing",
                                "  BOOST\t=   keypad 8 ,  left SHIFT  ",
                                "boost",
                                {"keypad 8", "left SHIFT"}},
                      RemapCase{"WindowsLineEndsAndByteOrderMark",
                                "\xEF\xBB\xBFreset = F1\r\n\r\n",
                                "reset",
                                {"F1"}},
                      // Taking one of its own default keys back is no clash.
                      RemapCase{"FewerOfItsOwnKeys", "throttle = W", "throttle", {"W"}},
                      RemapCase{"EmptyFile", "", "throttle", {"Up", "W"}}),
    [](const auto& test) { return std::string(test.param.name); });

// The first line takes Space while it is still handbrake's default, and the second takes
// throttle's Up and W. A clash with a default can only be judged once the whole text is read; a
// check line by line would refuse both texts here.
TEST(KeyBindingsTest, ActionsMayTradeKeysWhateverTheOrderOfTheirLines) {
    const KeyBindings swapped = parsed("throttle = Space\nhandbrake = Up, W\n");
    EXPECT_EQ(keysOf(swapped, "throttle"), Keys{"Space"});
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(keysOf(swapped, "handbrake"), (Keys{"Up", "W"}));
    // W is throttle's by default until the later line gives throttle only Up.
    const KeyBindings moved = parsed("brake = W\nthrottle = Up\n");
    EXPECT_EQ(keysOf(moved, "brake"), Keys{"W"});
    EXPECT_EQ(keysOf(moved, "throttle"), Keys{"Up"});
}

struct RefusalCase {
    const char* name;
    // A std::string because one case holds a zero byte, which would end a C string early.
    std::string text;
    std::string error;
};

void PrintTo(const RefusalCase& c, std::ostream* os) {
    *os << c.name;
}

class KeyRefusal : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(KeyRefusal, NamesTheLineAndTheFaultAndKeepsTheBindingsItHad) {
    const RefusalCase& c = GetParam();
    KeyBindings out = parsed("pause = P"); // what a caller already had
    const KeyBindings before = out;
    std::string error;
    EXPECT_FALSE(KeyBindings::parse(c.text, out, error, knownKey));
    EXPECT_EQ(error, c.error);
    // P is not pause's default key, so this also fails if a refused text puts the defaults back.
    EXPECT_EQ(out, before);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, KeyRefusal,
    ::testing::Values(
        RefusalCase{"NoEquals", "# keys\nthrottle Up",
                    "line 2: \"throttle Up\" has no \"=\"; write it as action = key, key"},
        // The line is shown cut short, between characters, with control bytes masked.
        RefusalCase{"LongLineCutShort", std::string(39, 'x') + "\xC3\xB6\xC3\xB6 more",
                    "line 1: \"" + std::string(39, 'x') +
                        "...\" has no \"=\"; write it as action = key, key"},
        RefusalCase{"ControlBytesMasked", std::string("reset = F\0\x1b", 11),
                    "line 1: unknown key \"F??\" for reset"},
        RefusalCase{"NoAction", "= Up", "line 1: no action before \"=\""},
        RefusalCase{"UnknownAction", "\n\njump = J",
                    "line 3: unknown action \"jump\" (the actions are throttle, brake, left, "
                    "right, handbrake, boost, reset, pause, camera)"},
        RefusalCase{"ActionTwice", "reset = F1\n\nRESET = K",
                    "line 3: reset is given twice (first on line 1)"},
        RefusalCase{"EmptyKeyList", "brake =   ", "line 1: no keys for brake"},
        RefusalCase{"EmptyNameInTheList", "brake = Down,, S",
                    "line 1: an empty key name in the list for brake"},
        RefusalCase{"TrailingComma", "brake = Down,",
                    "line 1: an empty key name in the list for brake"},
        RefusalCase{"UnknownKey", "reset = F1\n# next\nthrottle = Up, Foo",
                    "line 3: unknown key \"Foo\" for throttle"},
        RefusalCase{"KeyTwiceInOneAction", "throttle = W, w",
                    "line 1: key \"w\" is listed twice for throttle"},
        RefusalCase{"KeyOnTwoListedActions", "reset = J\npause = K\nboost = j",
                    "line 3: key \"j\" for boost is already bound to reset on line 1"},
        RefusalCase{"KeyOfAnotherActionsDefault", "throttle = Space",
                    "line 1: key \"Space\" for throttle is handbrake's default key (give "
                    "handbrake other keys in this file too)"},
        // Of two lines at fault the first is named.
        RefusalCase{"DefaultClashNamesTheFirstLine", "pause = Left\nreset = Up",
                    "line 1: key \"Left\" for pause is left's default key (give left other "
                    "keys in this file too)"},
        RefusalCase{"LargerThanAKeysFile",
                    std::string(KeyBindings::kMaxTextBytes - 9, '#') + "\npause = P",
                    "is larger than 16 KB, which is no keys file (a keys file is a few lines)"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(KeyBindingsTest, AFileRightAtTheSizeLimitIsRead) {
    const std::string line = "\npause = P";
    // The filler is one long comment and line is 10 bytes with its line break, so the total meets
    // the limit exactly. With the binding last, the text must be read to its end.
    const std::string text = std::string(KeyBindings::kMaxTextBytes - line.size(), '#') + line;
    ASSERT_EQ(text.size(), KeyBindings::kMaxTextBytes);
    EXPECT_EQ(keysOf(parsed(text), "pause"), Keys{"P"});
}

} // namespace
} // namespace pb::test
