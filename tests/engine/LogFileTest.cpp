// The game's log: a line written every frame is kept once with a count, the file is held to its
// cap with one older part kept beside it, what outside text holds cannot drive a terminal, and a
// log that cannot be written says so on stderr and goes on there.
#include "engine/services/LogFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace pb::test {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened reads as an empty
// string.
std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class LogFileTest : public ::testing::Test {
  protected:
    // The process id keeps test processes running side by side out of each other's files. path is
    // built from dir, so dir must be declared first.
    fs::path dir = fs::temp_directory_path() / ("parkbay-log-" + std::to_string(::getpid()));
    fs::path path = dir / "game.log";
    void SetUp() override { fs::create_directories(dir); }
    void TearDown() override { fs::remove_all(dir); }
};

// The count leaves out the first writing, so three equal lines give "repeated 2 times". Only
// neighbouring lines are merged: Level0 is written again after Level1. The inner block ends the
// log before the file is read, so what it still holds is written out.
TEST_F(LogFileTest, ARepeatedLineIsWrittenOnceWithItsCount) {
    {
        LogFile log(path.string());
        for (int i = 0; i < 3; ++i)
            log.write("Current Selected Level0");
        log.write("Current Selected Level1");
        log.write("Current Selected Level1");
        log.write("Current Selected Level0");
    }
    EXPECT_EQ(slurp(path), "Current Selected Level0\n(repeated 2 times)\n"
                           "Current Selected Level1\n(repeated 1 time)\n"
                           "Current Selected Level0\n");
}

// 216000 frames are an hour at 60 a second. Calling flushIfDue between the writes must not break
// up the run, or the file would hold several counts instead of one.
TEST_F(LogFileTest, ALineEveryFrameForAnHourStaysSmall) {
    {
        LogFile log(path.string());
        log.write("starting");
        for (int frame = 0; frame < 216000; ++frame) {
            log.write("Current Selected Level0");
            log.flushIfDue();
        }
    }
    EXPECT_EQ(slurp(path), "starting\nCurrent Selected Level0\n(repeated 215999 times)\n");
}

// The lines come to about 2.1 million bytes, just over twice the cap, so the file fills up more
// than once and the part left by the earlier run has to go.
TEST_F(LogFileTest, AFullFileIsKeptBesideANewOneAndSaysSo) {
    const fs::path kept = dir / "game.log.1";
    std::ofstream(kept) << "an older part\n";
    std::string last;
    {
        LogFile log(path.string());
        log.flushIfDue();
        for (int i = 0; i < 40000; ++i) {
            last = "line " + std::to_string(i) + " of a long run, with some words to fill it";
            log.write(last);
        }
    }
    ASSERT_TRUE(fs::exists(kept));
    EXPECT_LE(fs::file_size(path), LogFile::kMaxBytes);
    EXPECT_LE(fs::file_size(kept), LogFile::kMaxBytes);
    const std::string older = slurp(kept), newer = slurp(path);
    EXPECT_EQ(older.find("an older part"), std::string::npos) << "the oldest part is dropped";
    EXPECT_NE(older.find("(the log reached its 1 MiB cap here; it goes on in " + path.string()),
              std::string::npos);
    // rfind with position 0 matches at the very start or not at all, so the notice must be the
    // first thing in the new file.
    EXPECT_EQ(
        newer.rfind("(the log goes on from " + kept.string() + ", which reached the 1 MiB cap)", 0),
        0u)
        << newer.substr(0, 200);
    EXPECT_NE(newer.find(last + "\n"), std::string::npos);
}

// The old file is one byte over the cap with its line break. It is moved aside whole, so the kept
// part may exceed the cap here, and the new file holds little more than a notice and the line.
TEST_F(LogFileTest, ALogLeftFullByEarlierRunsIsCutAtOnce) {
    std::ofstream(path) << std::string(LogFile::kMaxBytes, 'x') << "\n";
    { LogFile(path.string()).write("a new run"); }
    EXPECT_LE(fs::file_size(path), 200u);
    EXPECT_NE(slurp(path).find("a new run\n"), std::string::npos);
    EXPECT_GE(fs::file_size(dir / "game.log.1"), LogFile::kMaxBytes);
}

// An escape byte becomes the four characters \x1b. The long line is 1 << 20 bytes, and the note
// gives that full length, not the length kept. The first line and the note take 48 of the 100
// spare bytes.
TEST_F(LogFileTest, ControlBytesAreEscapedAndALongLineIsCut) {
    {
        LogFile log(path.string());
        log.write("name \x1b[2J\rgone");
        log.write(std::string(1 << 20, 'y'));
    }
    const std::string text = slurp(path);
    EXPECT_EQ(text.rfind("name \\x1b[2J\\x0dgone\n", 0), 0u) << text.substr(0, 40);
    EXPECT_LT(text.size(), LogFile::kMaxLineBytes + 100);
    EXPECT_NE(text.find("... (1048576 bytes in all)\n"), std::string::npos);
}

// A log that cannot be written is no reason to stop the game: stderr says why, once, and the
// lines follow there.
TEST_F(LogFileTest, ALogThatCannotBeWrittenGoesToStderr) {
    struct Case {
        std::string path;
        std::string why;
    };
    // The first path fails on opening, as its directory is missing. /dev/full opens but refuses
    // the data, so that fault shows only when bytes are really written.
    const Case cases[] = {
        {(dir / "missing" / "game.log").string(), "No such file or directory"},
        {"/dev/full", "No space left on device"},
    };
    for (const Case& c : cases) {
        testing::internal::CaptureStderr();
        {
            LogFile log(c.path);
            log.write("first");
            log.write("second");
        }
        const std::string err = testing::internal::GetCapturedStderr();
        const std::string message = "parkbay: cannot write the log " + c.path + " (" + c.why +
                                    "); the log goes to stderr instead\n";
        // The message must come first and just once, with both lines after it in order, so a line
        // accepted before the fault was noticed may not be lost.
        EXPECT_EQ(err.find(message), 0u) << err;
        EXPECT_EQ(err.find(message, 1), std::string::npos) << err;
        EXPECT_NE(err.find("first\nsecond\n"), std::string::npos) << err;
    }
}

} // namespace
} // namespace pb::test
