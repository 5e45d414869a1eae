// The profile's batches and what the disk holds: the writes of a batch are read back at once but
// reach the disk together when the outermost batch ends (never part of them, not even through
// a retry in between), storedValue() tells the disk from the memory, and the save before exit
// waits for another program's lock as long as opening does.
#include "engine/ProfileFiles.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/SqlitePreferenceStore.h"

#include <gtest/gtest.h>

#include <thread>

namespace pb::test {
namespace {

std::string onDisk(const PreferenceStore& store, const std::string& key) {
    std::string why;
    const std::optional<std::string> v = store.storedValue(key, why);
    return v ? *v : why.empty() ? "(absent)" : "(unreadable: " + why + ")";
}

TEST(ProfileBatch, WritesReachTheDiskTogetherWhenTheOutermostBatchEnds) {
    TempDir dir;
    SqlitePreferenceStore store(dir.file("profile.sqlite"), nullptr);
    store.setInt("TotalGold", 100);
    {
        const PreferenceStore::Batch outer(store);
        store.setInt("Pack1", 0);
        store.setInt("TotalGold", 600);
        {
            const PreferenceStore::Batch inner(store);
            store.setString("UserName", "Kim");
        }
        EXPECT_EQ(store.getInt("TotalGold"), 600) << "reads see the batch at once";
        store.flushPending(); // the save notice's retry must not store half of it
        EXPECT_EQ(onDisk(store, "TotalGold"), "100");
        EXPECT_EQ(onDisk(store, "Pack1"), "(absent)");
        EXPECT_EQ(onDisk(store, "UserName"), "(absent)");
    }
    EXPECT_EQ(onDisk(store, "TotalGold"), "600");
    EXPECT_EQ(onDisk(store, "Pack1"), "0");
    EXPECT_EQ(onDisk(store, "UserName"), "Kim");
    EXPECT_EQ(store.unsavedCount(), 0u);
}

TEST(ProfileBatch, ABatchTheDiskRefusesStaysQueuedWholeAndIsStoredWhole) {
    TempDir dir;
    const std::string path = dir.file("profile.sqlite");
    SqlitePreferenceStore store(path, nullptr);
    {
        ForeignLock lock(path, ForeignLock::Kind::Writing);
        const PreferenceStore::Batch purchase(store);
        store.setInt("UnlockedCarNo1", 1);
        store.setInt("TotalGold", 0);
    }
    EXPECT_EQ(store.unsavedCount(), 2u);
    EXPECT_EQ(onDisk(store, "UnlockedCarNo1"), "(absent)");
    store.flushPending();
    EXPECT_EQ(onDisk(store, "UnlockedCarNo1"), "1");
    EXPECT_EQ(onDisk(store, "TotalGold"), "0");
}

TEST(ProfileBatch, TheMemoryStoreTellsEachStoreWithTheKeysItHeldTogether) {
    MemoryPreferenceStore store;
    std::vector<std::vector<std::string>> stores;
    store.onCommit = [&](const std::vector<std::string>& keys) { stores.push_back(keys); };
    store.setInt("A", 1);
    {
        const PreferenceStore::Batch outer(store);
        store.setInt("B", 2);
        const PreferenceStore::Batch inner(store);
        store.setString("C", "x");
    }
    store.setInts({{"D", 1}, {"E", 2}});
    { const PreferenceStore::Batch empty(store); }
    const std::vector<std::vector<std::string>> expected{{"A"}, {"B", "C"}, {"D", "E"}};
    EXPECT_EQ(stores, expected);
    EXPECT_EQ(onDisk(store, "C"), "x");
    EXPECT_EQ(onDisk(store, "Z"), "(absent)");
}

TEST(ProfileSaveBeforeExit, WaitsForAnotherProgramsLockAsLongAsOpeningDoes) {
    TempDir dir;
    const std::string path = dir.file("profile.sqlite");
    std::vector<std::string> reports;
    SqlitePreferenceStore store(
        path, [&](const std::string& m) { reports.push_back(m); }, 60000);
    auto lock = std::make_unique<ForeignLock>(path, ForeignLock::Kind::Writing);
    store.setInt("TotalGold", 7000);
    ASSERT_EQ(store.unsavedCount(), 1u);
    // Longer than the short tries of an ordinary write; well inside the wait.
    std::thread backupTool([&] {
        std::this_thread::sleep_for(std::chrono::seconds(1));
        lock->release();
    });
    EXPECT_TRUE(store.saveBeforeExit());
    backupTool.join();
    EXPECT_EQ(onDisk(store, "TotalGold"), "7000");
}

TEST(ProfileSaveBeforeExit, SaysWhatStaysUnsavedOnce) {
    TempDir dir;
    const std::string path = dir.file("profile.sqlite");
    std::vector<std::string> reports;
    {
        SqlitePreferenceStore store(
            path, [&](const std::string& m) { reports.push_back(m); }, 200);
        ForeignLock lock(path, ForeignLock::Kind::Writing);
        store.setInt("TotalGold", 7000);
        store.setInt("Pack1", 0);
        EXPECT_FALSE(store.saveBeforeExit());
        EXPECT_EQ(onDisk(store, "TotalGold"), "(absent)");
        EXPECT_EQ(store.getInt("TotalGold"), 7000);
    }
    int said = 0;
    for (const auto& r : reports)
        said += r.find("2 changed values could not be saved to " + path) != std::string::npos;
    EXPECT_EQ(said, 1) << "the closing store does not say it again";
}

} // namespace
} // namespace pb::test
