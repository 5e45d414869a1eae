// The notice that progress cannot be saved: every scene the game registers carries one, it shows
// while the profile holds values that are not on disk, says why, retries meanwhile (a paused game
// too) and goes once the values are stored.
#include "services/SaveNotice.h"
#include "app/SceneRegistry.h"
#include "engine/ProfileFiles.h"
#include "engine/core/Engine.h"
#include "engine/physics/BulletPhysicsWorld.h"
#include "engine/prefs/SqlitePreferenceStore.h"
#include "gameplay/GamePlayManager.h"
#include "profile/GameConstants.h"
#include "services/AdsManager.h"
#include "services/AudioManager.h"
#include "support/FakeAdService.h"
#include "support/FreshRun.h"
#include "support/RecordingHostServices.h"

#include <gtest/gtest.h>

#include <sstream>

namespace pb::test {
namespace {

class SaveNoticeTest : public ::testing::Test {
  protected:
    TempDir dir;
    const std::string path = dir.file("profile.sqlite");
    RecordingHostServices services;
    SqlitePreferenceStore prefs{path, nullptr};
    Engine engine{services, prefs};
    FakeAdService ads;

    void SetUp() override {
        startFreshRun(engine);
        std::ostringstream err;
        SceneRegistry::registerAll(engine, PARKBAY_TEST_DATA, &ads, err);
        ASSERT_EQ(err.str(), "");
    }

    SaveNotice& notice() {
        SaveNotice* n = engine.findComponent<SaveNotice>();
        EXPECT_NE(n, nullptr) << "scene " << engine.scenes().activeScene();
        return *n;
    }

    std::string stored(const std::string& key) {
        sqlite3* db = nullptr;
        sqlite3_open(path.c_str(), &db);
        sqlite3_stmt* st = nullptr;
        std::string out = "(absent)";
        sqlite3_prepare_v2(db, ("SELECT value FROM profile WHERE key = '" + key + "'").c_str(), -1,
                           &st, nullptr);
        if (sqlite3_step(st) == SQLITE_ROW)
            out = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        sqlite3_finalize(st);
        sqlite3_close(db);
        return out;
    }
};

TEST_F(SaveNoticeTest, EveryRegisteredSceneCarriesOneHiddenWhileAllIsSaved) {
    const auto names = engine.scenes().sceneNames();
    ASSERT_GE(names.size(), 4u);
    for (const auto& name : names) {
        engine.loadSceneNow(name);
        engine.frame(1.0f / 60.0f);
        ASSERT_NE(engine.findComponent<SaveNotice>(), nullptr) << name;
        EXPECT_FALSE(notice().showing()) << name;
    }
}

TEST_F(SaveNoticeTest, ShowsWhileProgressIsUnsavedAndGoesOnceARetryStoresIt) {
    engine.loadSceneNow("Empty");
    ForeignLock lock(path, ForeignLock::Kind::Writing);
    prefs.setInt(GameConstants::totalGold, 7000);
    engine.frame(1.0f / 60.0f);
    ASSERT_TRUE(notice().showing());
    EXPECT_EQ(notice().message(),
              "Progress cannot be saved: another program is holding the profile locked.");
    EXPECT_TRUE(services.loggedContaining("save notice shown"));

    // A scene loaded meanwhile shows it from its first frame.
    engine.loadSceneNow("LevelSelection");
    engine.frame(1.0f / 60.0f);
    EXPECT_TRUE(notice().showing());

    // Paused (time scale 0), the game still retries; while the lock lasts nothing is stored.
    engine.time().timeScale = 0.0f;
    engine.run(150);
    EXPECT_TRUE(notice().showing());
    EXPECT_EQ(stored(GameConstants::totalGold), "(absent)");

    lock.release();
    engine.run(70);
    EXPECT_FALSE(notice().showing());
    EXPECT_EQ(notice().message(), "");
    EXPECT_EQ(stored(GameConstants::totalGold), "7000");
    EXPECT_EQ(prefs.saveProblem(), "");
}

} // namespace
} // namespace pb::test
