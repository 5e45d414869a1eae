// Reading a file the game was pointed at: only a plain file within its limit is read; a folder,
// a named pipe (which would block), a device (which would never end) and a file over the limit
// are refused at once, each named as what it is.
#include "engine/core/BoundedFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace pb::test {
namespace {

namespace fs = std::filesystem;
using Problem = BoundedFile::Problem;

class BoundedFileTest : public ::testing::Test {
  protected:
    fs::path dir = fs::temp_directory_path() / ("parkbay-bounded-" + std::to_string(::getpid()));
    void SetUp() override { fs::create_directories(dir); }
    void TearDown() override { fs::remove_all(dir); }
};

TEST_F(BoundedFileTest, RefusesWhatIsNoPlainFileOrTooLarge) {
    struct Case {
        const char* name;
        void (*make)(const fs::path&);
        Problem problem;
        const char* why;
    };
    const Case cases[] = {
        {"missing", [](const fs::path&) {}, Problem::Missing, "does not exist"},
        {"folder", [](const fs::path& p) { fs::create_directory(p); }, Problem::NotAFile,
         "is a folder, not a file"},
        {"fifo", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); },
         Problem::NotAFile, "is a named pipe (FIFO), not a file"},
        {"zero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }, Problem::NotAFile,
         "is a device, not a file"},
        {"dangling", [](const fs::path& p) { fs::create_symlink(p.string() + ".gone", p); },
         Problem::NotAFile, "is a link to a file that is not there"},
        {"large", [](const fs::path& p) { std::ofstream(p) << std::string(2049, 'x'); },
         Problem::TooLarge, "is larger than 2 KiB (2049 bytes)"},
    };
    for (const Case& c : cases) {
        const fs::path p = dir / c.name;
        c.make(p);
        std::string bytes = "left over", why;
        EXPECT_EQ(BoundedFile::read(p.string(), 2048, bytes, why), c.problem) << c.name;
        EXPECT_EQ(why, c.why) << c.name;
        EXPECT_EQ(bytes, "") << c.name;
    }
}

TEST_F(BoundedFileTest, ReadsAPlainFileUpToItsLimit) {
    const fs::path p = dir / "exact";
    const std::string text(2048, 'x');
    std::ofstream(p, std::ios::binary) << text;
    std::string bytes, why;
    EXPECT_EQ(BoundedFile::read(p.string(), 2048, bytes, why), Problem::None) << why;
    EXPECT_EQ(bytes, text);
    EXPECT_EQ(BoundedFile::read("/dev/zero", 2048, bytes, why), Problem::NotAFile);
}

TEST(BoundedFileNames, NamesALimitInItsLargestWholeUnit) {
    EXPECT_EQ(BoundedFile::sizeName(64u << 20), "64 MiB");
    EXPECT_EQ(BoundedFile::sizeName(16u << 10), "16 KiB");
    EXPECT_EQ(BoundedFile::sizeName(1000), "1000 bytes");
}

} // namespace
} // namespace pb::test
