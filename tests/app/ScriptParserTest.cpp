// The play-script format: every command with its arguments, comments and blank lines, and the
// line number and reason of the first bad line.
#include "app/ScriptParser.h"

#include <gtest/gtest.h>

namespace pb::test {
namespace {

using K = ScriptCommand::Kind;

// One script goes through a single parse, so each command is checked by its index in script order,
// and its `line` shows that skipped lines still count.
TEST(ScriptParser, ReadsEveryCommand) {
    const auto r =
        ScriptParser::parse("# a comment line\n"
                            "\n"
                            "wait 1.5\n"
                            "wait 30 frames   # trailing comment\n"
                            "press throttle\n"
                            "release throttle\n"
                            "hold left 0.25\n"
                            "hold reverse 12 frames\n"
                            "click Canvas/LevelCompletePanel/Card/NextButton\n"
                            "autopilot\n"
                            "screenshot out/end.png\n"
                            "expect profile TotalGold = 176\n"
                            "expect text Canvas/Card/Level reward/Value = \"a \\\"#1\\\"\"\n"
                            "expect active Canvas/PausePanel = false\n"
                            "expect outcome completed\n"
                            "quit\n"
                            "type Canvas/NameData/Card/InputName = \"Ann \\\"A\\\"\"\n");
    ASSERT_EQ(r.error, "");
    // The script has 17 lines; the comment and the blank line yield no command, which leaves 15.
    // This is an ASSERT because the checks below index up to c[14] and would read past the end of
    // a shorter list.
    ASSERT_EQ(r.commands.size(), 15u);
    const auto& c = r.commands;
    EXPECT_EQ(c[0].kind, K::Wait);
    // Seconds become frames at 60 a second: 1.5 * 60 = 90. With the word `frames`, as in the next
    // command, the number is taken as it stands.
    EXPECT_EQ(c[0].frames, 90);
    EXPECT_EQ(c[0].line, 3);
    EXPECT_EQ(c[1].frames, 30);
    // The source text is kept without the trailing comment and the spaces before it.
    EXPECT_EQ(c[1].source, "wait 30 frames");
    EXPECT_EQ(c[2].kind, K::Press);
    EXPECT_EQ(c[2].control, "throttle");
    EXPECT_EQ(c[3].kind, K::Release);
    EXPECT_EQ(c[4].kind, K::Hold);
    EXPECT_EQ(c[4].control, "left");
    EXPECT_EQ(c[4].frames, 15);
    EXPECT_EQ(c[5].frames, 12);
    EXPECT_EQ(c[6].kind, K::Click);
    EXPECT_EQ(c[6].path, "Canvas/LevelCompletePanel/Card/NextButton");
    EXPECT_EQ(c[7].kind, K::Autopilot);
    EXPECT_EQ(c[8].kind, K::Screenshot);
    EXPECT_EQ(c[8].path, "out/end.png");
    EXPECT_EQ(c[9].kind, K::ExpectProfile);
    EXPECT_EQ(c[9].key, "TotalGold");
    EXPECT_EQ(c[9].value, "176");
    EXPECT_EQ(c[10].kind, K::ExpectText);
    EXPECT_EQ(c[10].path, "Canvas/Card/Level reward/Value");
    // A # inside double quotes is text, not the start of a comment, and \" in the script becomes a
    // plain quote. The path just above keeps the space in "Level reward".
    EXPECT_EQ(c[10].value, "a \"#1\"");
    EXPECT_EQ(c[11].kind, K::ExpectActive);
    EXPECT_FALSE(c[11].flag);
    EXPECT_EQ(c[12].kind, K::ExpectOutcome);
    EXPECT_EQ(c[12].value, "completed");
    EXPECT_EQ(c[13].kind, K::Quit);
    EXPECT_EQ(c[13].line, 16);
    EXPECT_EQ(c[14].kind, K::Type);
    EXPECT_EQ(c[14].path, "Canvas/NameData/Card/InputName");
    EXPECT_EQ(c[14].value, "Ann \"A\"");
}

// A tap is parsed as a Touch of one frame, so both words share one kind. Each line is parsed as a
// script of its own.
TEST(ScriptParser, ReadsFingers) {
    struct Case {
        const char* line;
        K kind;
        const char* path;
        int frames;
    };
    // Durations follow the same rule as `wait`: 3.7 * 60 = 222 frames. A touch with no `for` gets
    // 0 frames, which cannot be confused with a written duration, since `for 0` is refused as a
    // bad line. In "Level reward for 1" the path keeps its space and ends before `for`.
    const std::vector<Case> cases = {
        {"tap Canvas/PausePanel/Card/HomeButton", K::Touch, "Canvas/PausePanel/Card/HomeButton", 1},
        {"touch Canvas/Pedals/Throttle for 3.7", K::Touch, "Canvas/Pedals/Throttle", 222},
        {"touch Canvas/Pedals/Brake for 30 frames", K::Touch, "Canvas/Pedals/Brake", 30},
        {"touch Canvas/Card/Level reward for 1", K::Touch, "Canvas/Card/Level reward", 60},
        {"touch Canvas/Pedals/Throttle", K::Touch, "Canvas/Pedals/Throttle", 0},
        {"lift Canvas/Pedals/Throttle", K::Lift, "Canvas/Pedals/Throttle", 0},
    };
    for (const auto& c : cases) {
        const auto r = ScriptParser::parse(std::string(c.line) + "\n");
        ASSERT_EQ(r.error, "") << c.line;
        ASSERT_EQ(r.commands.size(), 1u) << c.line;
        EXPECT_EQ(r.commands[0].kind, c.kind) << c.line;
        EXPECT_EQ(r.commands[0].path, c.path) << c.line;
        EXPECT_EQ(r.commands[0].frames, c.frames) << c.line;
    }
}

// Each bad line is placed third, after a good command and a comment, so the expected line number
// is 3 throughout.
TEST(ScriptParser, NamesTheFirstBadLine) {
    struct Bad {
        const char* line;
        const char* reason;
    };
    // The reasons are fragments looked for inside the message, so its other wording may change
    // freely. A fraction is fine for seconds but not for frames, hence the refusal of "wait 2.5
    // frames".
    const std::vector<Bad> cases = {
        {"jump 3", "unknown command 'jump'"},
        {"wait", "duration"},
        {"wait soon", "seconds"},
        {"wait -1", "seconds"},
        {"wait 2.5 frames", "whole number of frames"},
        {"wait 1 minutes", "duration"},
        {"press", "one control"},
        {"press horn", "unknown control 'horn'"},
        {"hold throttle", "a control and a duration"},
        {"hold throttle long", "seconds"},
        {"click", "path of a button"},
        {"screenshot", "needs a file"},
        {"autopilot now", "takes nothing"},
        {"interstitial please", "takes nothing"},
        {"expect", "profile, text, active or outcome"},
        {"expect outcome won", "completed, failed, driving or left"},
        {"expect profile TotalGold", "KEY = VALUE"},
        {"expect text Canvas/Title = unquoted", "double quotes"},
        {"expect text Canvas/Title = \"open", "double quotes"},
        {"expect active Canvas = yes", "true or false"},
        {"tap", "path of what the finger is on"},
        {"lift", "path of what the finger is on"},
        {"touch", "path of what the finger is on"},
        {"touch Canvas/Throttle for soon", "seconds"},
        {"touch Canvas/Throttle for 0", "at least one frame"},
        {"type Canvas/Name", "PATH = \"TEXT\""},
        {"type Canvas/Name = Ann", "PATH = \"TEXT\""},
    };
    for (const auto& c : cases) {
        const auto r = ScriptParser::parse(std::string("wait 1\n# fine so far\n") + c.line + "\n");
        EXPECT_EQ(r.errorLine, 3) << c.line;
        EXPECT_EQ(r.errorSource, c.line);
        EXPECT_NE(r.error.find(c.reason), std::string::npos) << c.line << " -> " << r.error;
        // The good `wait 1` on the first line is dropped too: a script with an error yields no
        // commands at all, never the part before the error.
        EXPECT_TRUE(r.commands.empty()) << c.line;
    }
}

// Bytes that a text editor does not show: a byte-order mark at the start is skipped and Windows
// line ends are taken as line ends, but any other control byte refuses its line, so "wait 1",
// a NUL and "junk" can never pass as "wait 1".
TEST(ScriptParser, InvisibleBytes) {
    // The texts are std::string, not const char*, because one case holds a NUL, where a C string
    // would end.
    struct Case {
        std::string text;
        int errorLine; // 0: the script is good
        std::string errorSource;
    };
    // The NUL case passes its lengths explicitly: 12 bytes with the line end, 11 without it. A
    // carriage return counts as part of a line end only right before the newline, and a byte-order
    // mark is skipped only at the very start of the text. Control bytes are refused inside a
    // comment as well, and the reported source then still includes that comment.
    const std::vector<Case> cases = {
        {"\xEF\xBB\xBFwait 1\n", 0, ""},
        {"wait 1\r\nquit\r\n", 0, ""},
        {std::string("wait 1\0junk\n", 12), 1, std::string("wait 1\0junk", 11)},
        {"wait 1\nwait 1\rjunk\n", 2, "wait 1\rjunk"},
        {"wait 1 # \x1b[2J\n", 1, "wait 1 # \x1b[2J"},
        {"\x1b\n", 1, "\x1b"},
        {"wait 1\n\xEF\xBB\xBFwait 1\n", 2, "\xEF\xBB\xBFwait 1"},
    };
    for (const auto& c : cases) {
        const auto r = ScriptParser::parse(c.text);
        EXPECT_EQ(r.errorLine, c.errorLine) << c.errorSource << " -> " << r.error;
        EXPECT_EQ(r.errorSource, c.errorSource);
        // Commands are present exactly when there is no error, so this one check covers the good
        // and the bad cases.
        EXPECT_EQ(r.commands.empty(), c.errorLine != 0) << c.errorSource;
    }
}

} // namespace
} // namespace pb::test
