// The keys file in the preference folder: a first run writes the defaults and reads them back,
// a player's valid file is used, a broken or unreadable one is reported once (stderr and log)
// with the defaults played and the file left byte for byte, a folder that cannot be written
// leaves the game on its defaults. Through the real binary: only a window reads the file.
#include "app/KeyBindingsFile.h"
#include "app/GameProcess.h"
#include "engine/ProfileFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <unistd.h>

namespace pb::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Calls KeyBindingsFile::load directly, with a string stream in place of stderr and a vector in
// place of the log, so tests can compare both word for word.
class KeyBindingsFileTest : public ::testing::Test {
  protected:
    TempDir dir;
    // Collects over all loads of a test; an empty check at the end covers each of them.
    std::ostringstream err;
    std::vector<std::string> log;

    std::string keysPath() const { return dir.file(KeyBindingsFile::kFileName); }
    // Loads from any folder, catching log lines one entry per call, so the number of reports can
    // be checked as well as their text.
    KeyBindings load(const std::string& folder) {
        return KeyBindingsFile::load(folder, err,
                                     [this](const std::string& line) { log.push_back(line); });
    }
    KeyBindings load() { return load(dir.path()); }
    // One string with a newline after each entry: comparing it checks the text, the order and the
    // number of lines at once.
    std::string allLog() const {
        std::string all;
        for (const auto& line : log)
            all += line + "\n";
        return all;
    }
};

// Two loads on the same folder: the first finds no file and writes it, the second has to take the
// reading path and arrive at the same bindings.
TEST_F(KeyBindingsFileTest, AFirstRunWritesTheDefaultsAndTheNextReadsThem) {
    EXPECT_EQ(load(), KeyBindings::defaults());
    EXPECT_EQ(readAll(keysPath()), KeyBindings::defaults().toText());
    // The exact listing also fails on a leftover beside the keys file.
    EXPECT_EQ(dir.list(), std::vector<std::string>{"keys.txt"}) << "a temporary file was left";
    EXPECT_EQ(allLog(), "keys: wrote the default keys to " + keysPath() + "\n");

    // Drops the first load's line so that the comparison below sees the second load alone.
    log.clear();
    EXPECT_EQ(load(), KeyBindings::defaults());
    EXPECT_EQ(allLog(), "keys: read " + keysPath() + "\n");
    EXPECT_EQ(readAll(keysPath()), KeyBindings::defaults().toText());
    EXPECT_EQ(err.str(), "");
}

// The file mixes a comment, an action in capitals and a key name with a space. THROTTLE must be
// found as throttle, and the keys given are the action's whole list, not an addition to the
// defaults.
TEST_F(KeyBindingsFileTest, APlayersFileIsUsedAndKeptAsWritten) {
    const std::string mine = "# my keys\npause = P\nTHROTTLE = keypad 8\n";
    writeAll(keysPath(), mine);
    const KeyBindings b = load();
    EXPECT_EQ(b.action("pause")->keys, std::vector<std::string>{"P"});
    EXPECT_EQ(b.action("throttle")->keys, std::vector<std::string>{"keypad 8"});
    EXPECT_EQ(err.str(), "");
    EXPECT_EQ(allLog(), "keys: read " + keysPath() + "\n");
    // Loading must not rewrite the file in a normal form: the comment and the capitals are still
    // there.
    EXPECT_EQ(readAll(keysPath()), mine);
}

// One way for the keys file to be unusable, with the fault the player is told.
struct BrokenCase {
    const char* name;
    // Gets the path where the keys file belongs and may put anything there, including a folder or
    // a link.
    std::function<void(const std::string& path)> make;
    const char* fault; // what the message says after the file's path
};

// GoogleTest finds this by argument type and prints the case name instead of the raw bytes of the
// struct.
void PrintTo(const BrokenCase& c, std::ostream* os) {
    *os << c.name;
}

// The fixture already derives from ::testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class BrokenKeysFile : public KeyBindingsFileTest,
                       public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenKeysFile, IsReportedOnceAndLeftAsItIsWhileTheDefaultsPlay) {
    const BrokenCase& c = GetParam();
    // Must come before load, which would otherwise find no file and write the defaults.
    c.make(keysPath());
    // What is there, to see it untouched: the bytes of a file, the entries of the folder.
    const auto files = dir.list();
    // A folder or a dangling link has no bytes to read and gives "" both times; for those the
    // folder listing is what shows them untouched.
    const auto bytes = [&] { return fs::is_regular_file(keysPath()) ? readAll(keysPath()) : ""; };
    const std::string before = bytes();

    EXPECT_EQ(load(), KeyBindings::defaults());
    // The same sentence goes to both places, with "parkbay: " in front on stderr and bare in the
    // log. Comparing whole contents, not searching in them, is what proves it is reported once.
    const std::string message =
        "keys: " + keysPath() + " " + c.fault + "; playing with the default keys";
    EXPECT_EQ(err.str(), "parkbay: " + message + "\n");
    EXPECT_EQ(log, std::vector<std::string>{message});
    EXPECT_EQ(dir.list(), files);
    EXPECT_EQ(bytes(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Files, BrokenKeysFile,
    ::testing::Values(
        BrokenCase{"UnknownKey",
                   [](const std::string& p) { writeAll(p, "# mine\n\nthrottle = Up, Foo\n"); },
                   "line 3: unknown key \"Foo\" for throttle"},
        BrokenCase{"KeyOfAnotherAction",
                   [](const std::string& p) { writeAll(p, "throttle = Space\n"); },
                   "line 1: key \"Space\" for throttle is handbrake's default key (give "
                   "handbrake other keys in this file too)"},
        BrokenCase{"NotText",
                   [](const std::string& p) {
                       writeAll(p, std::string("\x7f"
                                               "ELF\0\1\2",
                                               7));
                   },
                   "line 1: \"?ELF???\" has no \"=\"; write it as action = key, key"},
        BrokenCase{"FarTooLarge",
                   [](const std::string& p) { writeAll(p, std::string(1 << 20, 'x')); },
                   "is larger than 16 KiB (1048576 bytes), which is no keys file (a keys file is a "
                   "few lines)"},
        BrokenCase{"AFolder", [](const std::string& p) { fs::create_directory(p); },
                   "is a folder, not a file"},
        BrokenCase{"ALinkToNothing",
                   [](const std::string& p) { fs::create_symlink(p + ".gone", p); },
                   "is a link to a file that is not there"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(KeyBindingsFileTest, AFileThatCannotBeReadIsReportedAndLeftAlone) {
    if (geteuid() == 0)
        GTEST_SKIP() << "root reads a file whatever its permissions";
    writeAll(keysPath(), "pause = P\n");
    // The file exists but can't be opened, so this must be reported as a read failure and not
    // treated as a first run.
    fs::permissions(keysPath(), fs::perms::none);
    EXPECT_EQ(load(), KeyBindings::defaults());
    EXPECT_EQ(err.str(),
              "parkbay: keys: " + keysPath() +
                  " cannot be read (Permission denied); playing with the default keys\n");
    // Gives the permissions back, or the test itself could not read the file to compare it.
    fs::permissions(keysPath(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(readAll(keysPath()), "pause = P\n");
}

// A folder in which the keys file can't be created. It is a function because the temporary folder
// exists only once the test runs, long after the table is built.
struct FolderCase {
    const char* name;
    std::function<std::string(const TempDir&)> folder; // made unwritable; "" to skip the case
};

void PrintTo(const FolderCase& c, std::ostream* os) {
    *os << c.name;
}

class UnwritableFolder : public KeyBindingsFileTest,
                         public ::testing::WithParamInterface<FolderCase> {};

// Unlike a broken file, a failed write of the defaults goes to the log alone and leaves stderr
// empty.
TEST_P(UnwritableFolder, LeavesTheGameOnTheDefaultsAndSaysSoInTheLog) {
    const std::string folder = GetParam().folder(dir);
    // Checked before load, since an empty string is the sign to skip and not a folder to try.
    if (folder.empty())
        GTEST_SKIP() << "root writes to any folder";
    EXPECT_EQ(load(folder), KeyBindings::defaults());
    EXPECT_EQ(err.str(), "") << "nothing the player has to fix";
    // Fatal, because the next check indexes log[0].
    ASSERT_EQ(log.size(), 1u);
    // The match stops at the opening parenthesis, leaving the reason that follows it unchecked.
    EXPECT_NE(log[0].find("keys: playing with the default keys; could not write them to " +
                          (fs::path(folder) / "keys.txt").string() + " ("),
              std::string::npos)
        << log[0];
    // The overload with an error code doesn't throw, so an odd folder, such as the plain file of
    // one case, can't end the test with an exception.
    std::error_code ec;
    EXPECT_FALSE(fs::exists(fs::path(folder) / "keys.txt", ec));
}

INSTANTIATE_TEST_SUITE_P(
    Folders, UnwritableFolder,
    ::testing::Values(FolderCase{"Missing", [](const TempDir& d) { return d.file("gone"); }},
                      FolderCase{"AFileInstead",
                                 [](const TempDir& d) {
                                     writeAll(d.file("plain"), "x");
                                     return d.file("plain");
                                 }},
                      FolderCase{"ReadOnly",
                                 [](const TempDir& d) {
                                     // Permissions don't hold root back, so the folder would be
                                     // writable after all.
                                     if (geteuid() == 0)
                                         return std::string();
                                     fs::create_directory(d.file("ro"));
                                     // The execute bit stays so that names inside can still be
                                     // looked up; only creating entries is prevented.
                                     fs::permissions(d.file("ro"),
                                                     fs::perms::owner_read | fs::perms::owner_exec);
                                     return d.file("ro");
                                 }}),
    [](const auto& test) { return std::string(test.param.name); });

// Headless runs (thousands of them in tests, profiles in /tmp) neither write nor read the keys
// file; a window writes it on the first run and reports a broken one while the game plays on.
class KeysFileInTheGame : public ::testing::Test {
  protected:
    // Holds the profile, and with it the keys file, which the game keeps beside the profile. Both
    // last from one run to the next within a test.
    TempDir dir;
    std::string keys() const { return dir.file("keys.txt"); }
    // Runs the game to its end, fills err with its stderr and returns the exit code. A timeout or
    // death by a signal gives -1, which no exit code can equal, as those are 0 to 255.
    int run(const std::vector<std::string>& extra, std::string& err) {
        std::vector<std::string> args{"--profile", dir.file("profile.sqlite")};
        args.insert(args.end(), extra.begin(), extra.end());
        // The captured output goes to a folder of its own, so it doesn't mix with the files the
        // game writes beside its profile.
        TempDir out;
        GameProcess game(args, out.path());
        const auto status = game.waitForExit(120s);
        err = game.err();
        return status && WIFEXITED(*status) ? WEXITSTATUS(*status) : -1;
    }
};

TEST_F(KeysFileInTheGame, AHeadlessRunNeitherWritesNorReadsIt) {
    std::string err;
    ASSERT_EQ(run({"--headless", "--frames", "2"}, err), 0) << err;
    EXPECT_FALSE(fs::exists(keys()));
    // Foo is no key, so reading this file would bring a report; a stderr without the word "keys"
    // shows it was not read.
    writeAll(keys(), "throttle = Foo\n");
    ASSERT_EQ(run({"--headless", "--frames", "2"}, err), 0) << err;
    EXPECT_EQ(err.find("keys"), std::string::npos) << err;
}

TEST_F(KeysFileInTheGame, AWindowWritesTheDefaultsThenReportsABrokenFileAndPlaysOn) {
    const char* display = std::getenv("DISPLAY");
    // An empty DISPLAY counts as none, like an unset one.
    if (!(display && *display))
        GTEST_SKIP() << "no display for a window";
    std::string err;
    // Without --headless this opens a window, and the frame limit still ends the run by itself.
    ASSERT_EQ(run({"--frames", "2"}, err), 0) << err;
    EXPECT_EQ(readAll(keys()), KeyBindings::defaults().toText());

    writeAll(keys(), "pause = P\npause = Escape\n");
    ASSERT_EQ(run({"--frames", "2"}, err), 0) << err;
    const std::string message = "keys: " + keys() +
                                " line 2: pause is given twice (first on line 1); playing with "
                                "the default keys";
    EXPECT_NE(err.find("parkbay: " + message + "\n"), std::string::npos) << err;
    // The log lies at the profile's path with ".log" added.
    EXPECT_NE(readAll(dir.file("profile.sqlite.log")).find(message), std::string::npos);
    EXPECT_EQ(readAll(keys()), "pause = P\npause = Escape\n");
}

} // namespace
} // namespace pb::test
