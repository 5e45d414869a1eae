// The first-run session through the real binary, killed at each of its disk syncs in turn (a
// preloaded shim ends the game at its Nth fsync or fdatasync, before the sync, with what was
// written so far left in the files). Whatever sync the kill lands on, every step that pays or
// charges (a level won, a free-coin pack paid, a car and a paint bought) is on disk whole or not
// at all: the coins always match the steps whose other values are stored, and the steps are
// stored in the order they were played.
#include "GameProcess.h"
#include "engine/ProfileFiles.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <map>
#include <memory>
#include <sstream>

namespace pb::test {
namespace {

namespace fs = std::filesystem;
using Profile = std::map<std::string, std::string>;

constexpr int kKilledCode = 86; // the shim's exit code
constexpr int kParallelRuns = 8;

// What the disk holds once SQLite has recovered it, as another program opening it would see it.
// A file killed before its table was made holds nothing.
Profile readProfile(const std::string& path) {
    Profile out;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT key, value FROM profile", -1, &st, nullptr) == SQLITE_OK)
            while (sqlite3_step(st) == SQLITE_ROW)
                out[reinterpret_cast<const char*>(sqlite3_column_text(st, 0))] =
                    reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return out;
}

std::string describe(const Profile& p) {
    std::ostringstream s;
    for (const auto& [key, value] : p)
        if (key.find("Rim") == std::string::npos)
            s << key << "=" << value << " ";
    return s.str();
}

// A step of the session that pays or charges: the values it stores besides the coins, and what
// it does to the coins. The session's steps in the order the script plays them.
struct PayingStep {
    const char* name;
    std::vector<std::pair<std::string, std::string>> stores;
    int coins;
};

std::vector<PayingStep> payingSteps(int levelWinnings) {
    return {
        {"day level 1 won", {{"UnlockedLevelNo", "2"}}, levelWinnings},
        {"pack 1 paid", {{"Pack1", "0"}}, 500},
        {"pack 2 paid", {{"Pack2", "0"}}, 1200},
        {"car 1 bought", {{"UnlockedCarNo1", "1"}, {"SelectedCarNo", "1"}}, -1500},
        {"paint 1 of car 1 bought",
         {{"UnlockedPaintNo11", "1"}, {"SelectedPaintNo11", "1"}, {"SelectedPaintNo10", "2"}},
         -300},
    };
}

// How many of the steps `p` holds; fails the test when it holds part of one, a step without the
// one before it, or coins that do not match the steps it holds.
int stepsHeld(const Profile& p, const std::vector<PayingStep>& steps, const std::string& where) {
    int held = 0;
    long long coins = 0;
    for (const PayingStep& step : steps) {
        std::size_t stored = 0;
        for (const auto& [key, value] : step.stores)
            stored += p.count(key) && p.at(key) == value ? 1 : 0;
        EXPECT_TRUE(stored == 0 || stored == step.stores.size())
            << where << ": " << step.name << " is half stored: " << describe(p);
        if (stored == 0)
            break;
        ++held;
        coins += step.coins;
    }
    for (std::size_t later = static_cast<std::size_t>(held) + 1; later < steps.size(); ++later)
        for (const auto& [key, value] : steps[later].stores)
            EXPECT_FALSE(p.count(key) && p.at(key) == value)
                << where << ": " << steps[later].name << " is stored without "
                << steps[static_cast<std::size_t>(held)].name << ": " << describe(p);
    if (p.count("TotalGold"))
        EXPECT_EQ(std::stoll(p.at("TotalGold")), coins)
            << where << ": the coins do not match the " << held
            << " paying steps stored: " << describe(p);
    else
        EXPECT_EQ(held, 0) << where << ": steps stored without coins: " << describe(p);
    return held;
}

class KillAtEverySync : public ::testing::Test {
  protected:
    TempDir dir;

    // The first-run script on a fresh profile in folder `name`, with the shim's settings.
    std::unique_ptr<GameProcess> start(const std::string& name, GameProcess::EnvChanges env) {
        const std::string run = dir.file(name);
        fs::create_directory(run);
        env["LD_PRELOAD"] = PARKBAY_TEST_SYNC_KILL_SHIM;
        return std::make_unique<GameProcess>(
            std::vector<std::string>{"--profile", run + "/p.sqlite", "--log", run + "/log",
                                     "--script",
                                     std::string(PARKBAY_TEST_SCRIPTS) + "/first-run.txt"},
            run, env);
    }

    static int exitCode(GameProcess& game) {
        const std::optional<int> status = game.waitForExit(std::chrono::minutes(2));
        return status && WIFEXITED(*status) ? WEXITSTATUS(*status) : -1;
    }
};

TEST_F(KillAtEverySync, EveryPayingStepIsOnDiskWholeOrNotAtAll) {
    auto clean = start("clean", {{"PB_SYNC_COUNT_FILE", dir.file("syncs")}});
    ASSERT_EQ(exitCode(*clean), 0) << clean->err();
    const int syncs = std::stoi(readAll(dir.file("syncs")));
    const Profile finished = readProfile(dir.file("clean/p.sqlite"));
    ASSERT_TRUE(finished.count("TotalGold")) << describe(finished);
    // The level's winnings are what the session ends with, less the packs, plus the purchases.
    const int won = std::stoi(finished.at("TotalGold")) - 500 - 1200 + 1500 + 300;
    ASSERT_GE(won, 100);
    const std::vector<PayingStep> steps = payingSteps(won);
    ASSERT_EQ(stepsHeld(finished, steps, "the whole session"), static_cast<int>(steps.size()));

    // Each kill its own run; the held steps only ever grow with later kills.
    int before = 0;
    std::vector<int> firstHeldAt(steps.size() + 1, 0);
    for (int first = 1; first <= syncs; first += kParallelRuns) {
        std::vector<std::unique_ptr<GameProcess>> games;
        for (int n = first; n < first + kParallelRuns && n <= syncs; ++n)
            games.push_back(
                start("kill" + std::to_string(n), {{"PB_KILL_AT_SYNC", std::to_string(n)}}));
        for (std::size_t i = 0; i < games.size(); ++i) {
            const int n = first + static_cast<int>(i);
            const std::string where = "killed at sync " + std::to_string(n);
            ASSERT_EQ(exitCode(*games[i]), kKilledCode) << where << ": " << games[i]->err();
            const int held = stepsHeld(
                readProfile(dir.file("kill" + std::to_string(n) + "/p.sqlite")), steps, where);
            EXPECT_GE(held, before) << where;
            for (int s = before + 1; s <= held; ++s)
                firstHeldAt[static_cast<std::size_t>(s)] = n;
            before = std::max(before, held);
        }
    }
    // Each step was seen both undone and done, so its syncs were among those tried.
    for (std::size_t s = 1; s <= steps.size(); ++s)
        EXPECT_GT(firstHeldAt[s], 1) << steps[s - 1].name << " never came between two kills";
}

} // namespace
} // namespace pb::test
