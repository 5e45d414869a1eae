// --dump-profile changes and creates no file and prints what it finds so that no stored text can
// forge a line; and the files a run writes (--profile, --log, --screenshot) must be three
// different files.
#include "app/ProfileDump.h"
#include "ShellRun.h"
#include "engine/ProfileFiles.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <ostream>
#include <sstream>

namespace pb::test {
namespace {

namespace fs = std::filesystem;

// Checks the escaping directly through ProfileDump, then runs the built game binary to see what
// its command line does to real files. The binary tests share one pattern: an ordinary short run,
// plain SQL or raw bytes put a file in the test's folder, its contents are recorded, and only then
// does the command under test run. Comparing the contents afterwards shows any write, so the
// recording has to come after the last setup step.
const std::string kBin = PARKBAY_TEST_BIN;

TEST(ProfileDumpEscape, NoStoredTextCanStartALineOrHideItsEnd) {
    struct {
        const char* text;
        // Only keys get their '=' escaped, because the first '=' on a printed line ends the key. A
        // value may hold one unchanged, as "a=b" does.
        bool isKey;
        const char* printed;
    } const cases[] = {
        {"TotalGold", true, "TotalGold"},
        {"Ann Lee-O'Neil", false, "Ann Lee-O'Neil"},
        {"Zoë", false, "Zoë"}, // letters beyond ASCII stay as they are
        {"x\nTotalGold=99999", false, "x\\nTotalGold=99999"},
        {"a\tb\rc", false, "a\\tb\\rc"},
        {"back\\slash", false, "back\\\\slash"},
        {"\\n", false, "\\\\n"}, // a stored backslash-n is not a newline
        {"\x1b[2J\x7f", false, "\\x1b[2J\\x7f"},
        {"a=b", false, "a=b"},
        {"TotalGold=5000", true, "TotalGold\\x3d5000"}, // an '=' in a key cannot end it
    };
    for (const auto& c : cases)
        EXPECT_EQ(ProfileDump::escape(c.text, c.isKey), c.printed) << c.text;
    // print must escape both halves of a row: the newline in the key "A\nB" and the one in the
    // value each come out as a backslash and an n, so two rows give exactly two lines.
    std::ostringstream out;
    ProfileDump::print({{"A\nB", "1"}, {"UserName", "x\nTotalGold=99999"}}, out);
    EXPECT_EQ(out.str(), "A\\nB=1\nUserName=x\\nTotalGold=99999\n");
}

class DumpBinary : public ::testing::Test {
  protected:
    TempDir dir;
    ShellRun run(const std::string& args) { return ShellRun::of(kBin, args, dir.path()); }
    // Contents by file name, so comparing two of these maps catches a file that was added, removed
    // or changed. The names stdout and stderr are skipped so that a run's captured output does not
    // count as a change.
    std::map<std::string, std::string> files() const {
        std::map<std::string, std::string> out;
        for (const auto& name : dir.list())
            if (name != "stdout" && name != "stderr")
                out[name] = readAll(dir.file(name));
        return out;
    }
};

TEST_F(DumpBinary, ANameWithANewlineCannotForgeTheCoins) {
    const std::string profile = dir.file("P.sqlite");
    ASSERT_EQ(run("--profile " + profile + " --headless --frames 3").code, 0);
    // char(10) is SQL's newline, so the stored name really spans two lines. The run before this
    // made the table that the insert needs.
    runSql(profile, "INSERT OR REPLACE INTO profile VALUES('UserName', 'Bob' || char(10) || "
                    "'TotalGold=99999')");
    const auto before = files();
    const ShellRun dump = run("--profile " + profile + " --dump-profile");
    EXPECT_EQ(dump.code, 0) << dump.err;
    // The leading newline ties each search to the start of a line. The escaped name still contains
    // TotalGold=99999, but after a literal backslash and n, so the search for a forged line does
    // not match it.
    EXPECT_NE(dump.out.find("\nTotalGold=0\n"), std::string::npos) << dump.out;
    EXPECT_EQ(dump.out.find("\nTotalGold=99999"), std::string::npos) << dump.out;
    EXPECT_NE(dump.out.find("\nUserName=Bob\\nTotalGold=99999\n"), std::string::npos) << dump.out;
    EXPECT_EQ(files(), before) << "no file changed or made, no log either";
}

TEST_F(DumpBinary, LeavesEveryFileAsItIsAndMakesNone) {
    struct {
        const char* name;
        std::function<void(const std::string& path)> make; // nullptr: nothing there
        int code;
        const char* message;
    } const cases[] = {
        {"MistypedPath", nullptr, 1, "there is no profile at "},
        {"DamagedProfile", [](const std::string& p) { writeAll(p, std::string(4096, 'z')); }, 1,
         "is not a ParkBay profile"},
        {"OtherProgramsDatabase", [](const std::string& p) { runSql(p, "CREATE TABLE t(x)"); }, 1,
         "is not a ParkBay profile"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string profile = dir.file(std::string(c.name) + ".sqlite");
        // A std::function made from nullptr tests false, so MistypedPath leaves its path empty and
        // the dump must not create it.
        if (c.make)
            c.make(profile);
        const auto before = files();
        const ShellRun dump = run("--profile " + profile + " --dump-profile");
        EXPECT_EQ(dump.code, c.code);
        EXPECT_NE(dump.err.find(c.message), std::string::npos) << dump.err;
        EXPECT_NE(dump.err.find(profile), std::string::npos) << dump.err;
        EXPECT_TRUE(dump.out.empty()) << dump.out;
        EXPECT_EQ(files(), before) << "nothing moved aside, made or changed";
    }
}

TEST_F(DumpBinary, OutputFilesMustBeThreeDifferentFiles) {
    const std::string profile = dir.file("P.sqlite");
    ASSERT_EQ(run("--profile " + profile + " --headless --frames 3").code, 0);
    fs::create_directory(dir.file("sub"));
    // A hard link has its own path and nothing to resolve, so comparing paths cannot reveal it;
    // only the identity of the file can. The symlink does resolve to the profile's path.
    fs::create_hard_link(profile, dir.file("hard.sqlite"));
    fs::create_symlink(profile, dir.file("soft.png"));
    struct {
        const char* name;
        std::string args;
        std::string message;
    } const cases[] = {
        {"ScreenshotIsTheProfile", "--screenshot " + profile, "--profile " + profile},
        {"ScreenshotThroughASymlink", "--screenshot " + dir.file("soft.png"), "--screenshot"},
        {"ScreenshotIsAHardLinkOfIt", "--screenshot " + dir.file("hard.sqlite"), "--screenshot"},
        {"LogIsTheProfile", "--headless --log " + dir.file("sub/../P.sqlite"), "--log"},
        {"ScreenshotIsTheLog",
         "--log " + dir.file("x.log") + " --screenshot " + dir.file("sub/../x.log"), "--log"},
    };
    const std::string before = readAll(profile);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ShellRun r = run("--profile " + profile + " --frames 2 " + c.args);
        EXPECT_EQ(r.code, 2) << r.err;
        EXPECT_NE(r.err.find("name the same file"), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_EQ(readAll(profile), before);
        // Only the last case names x.log. Neither of its two spellings exists yet, so they must be
        // matched as paths, and the refusal must come before the log is created.
        EXPECT_FALSE(fs::exists(dir.file("x.log")));
    }
}

} // namespace
} // namespace pb::test
