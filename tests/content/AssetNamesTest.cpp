// Every asset name the scenes use resolves in the asset catalogue: each scene is built from the
// shipped data (the menus once, the driving scene for every day and night level and free
// driving, with each car in turn) and every texture a material names, every sprite a UI image
// names and every clip an audio source plays is looked up. An unknown name draws or plays
// nothing, so the test names each one and where it was found.
#include "CarTestData.h"
#include "content/data/GameContentLoader.h"
#include "content/scenes/DrivingSceneBuilder.h"
#include "content/scenes/LevelSelectionSceneBuilder.h"
#include "content/scenes/MainMenuSceneBuilder.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/UiImage.h"
#include "profile/GameConstants.h"
#include "support/EngineFixture.h"
#include "support/FakeAdService.h"
#include "support/FreshRun.h"

#include <map>
#include <set>
#include <sstream>

namespace pb::test {
namespace {

// Names the content uses that the catalogue does not hold yet, each with the reason. Remove an
// entry once its asset is drawn; the test fails while an entry here is no longer used.
const std::set<std::string> kKnownMissing = {};

class AssetNames : public EngineFixture {
  protected:
    FakeAdService ads;
    std::shared_ptr<const GameContent> content;
    std::map<std::string, std::vector<std::string>> unknown; // what -> where, in order found

    void SetUp() override {
        startFreshRun(engine);
        std::ostringstream err;
        content = GameContentLoader::load(engine, carDataDir(), err);
        ASSERT_TRUE(content) << err.str();
        MainMenuSceneBuilder::registerScene(engine, content, &ads);
        LevelSelectionSceneBuilder::registerScene(engine, *content, &ads);
        DrivingSceneBuilder::registerScene(engine, content, &ads);
    }

    void look(AssetKind kind, const std::string& name, const std::string& where) {
        if (!AssetCatalogue::has(kind, name))
            unknown[std::string(AssetCatalogue::kindName(kind)) + " \"" + name + "\""].push_back(
                where);
    }

    // Loads `scene`, runs a frame so start hooks add what they add, and looks at every object
    // (active or not) of the engine.
    void visit(const std::string& scene, const std::string& label) {
        engine.loadSceneNow(scene);
        frames(1, 0.02f);
        for (GameObject* o : engine.objects()) {
            const std::string where = label + ": " + o->name;
            for (MeshRenderer* r : o->getComponents<MeshRenderer>())
                for (const Material& m : r->materials)
                    if (!m.texture.empty())
                        look(AssetKind::Texture, m.texture, where);
            for (UiImage* image : o->getComponents<UiImage>())
                if (!image->sprite.empty())
                    look(AssetKind::Sprite, image->sprite, where);
            for (AudioSource* source : o->getComponents<AudioSource>())
                if (source->clip)
                    look(AssetKind::Clip, source->clip->name, where);
        }
    }

    void drive(int level, bool night, bool free, int car) {
        GameConstants::CarNo = car;
        prefs.setInt(GameConstants::nightMode, night ? 1 : 0);
        prefs.setInt(GameConstants::freeMode, free ? 1 : 0);
        prefs.setInt(night ? GameConstants::selectedLevelNo2 : GameConstants::selectedLevelNo,
                     level);
        visit(DrivingSceneBuilder::kSceneName,
              free ? "free driving"
                   : (night ? "night level " : "day level ") + std::to_string(level));
    }
};

TEST_F(AssetNames, EveryNameTheScenesUseIsInTheCatalogue) {
    visit(MainMenuSceneBuilder::kSceneName, "main menu");
    visit(LevelSelectionSceneBuilder::kSceneName, "level selection");
    const int cars = static_cast<int>(content->cars.size());
    const int day = static_cast<int>(content->levels.day.size());
    for (int level = 1; level <= day; ++level)
        drive(level, false, false, level % cars);
    for (int level = 1; level <= static_cast<int>(content->levels.night.size()); ++level)
        drive(level, true, false, (day + level) % cars);
    drive(0, false, true, 0);

    for (const auto& [what, where] : unknown) {
        if (kKnownMissing.count(what))
            continue;
        ADD_FAILURE() << what << " is not in the asset catalogue; used by " << where.front()
                      << (where.size() > 1 ? " and " + std::to_string(where.size() - 1) + " more"
                                           : "");
    }
    for (const std::string& what : kKnownMissing)
        EXPECT_TRUE(unknown.count(what))
            << what << " is listed as missing but no scene uses it any more: drop it from the list";
}

} // namespace
} // namespace pb::test
