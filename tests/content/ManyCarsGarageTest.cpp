// A garage of as many cars as the content may hold (64, from a generated cars.json): the paints
// of every car, the last one too, are bought and worn with the colours its data gives, and the
// colours go on to the driving scene. The first ten cars keep their own colour lists.
#include "CarTestData.h"
#include "content/data/CarDataLoader.h"
#include "content/data/ShopDataLoader.h"
#include "content/scenes/MainMenuSceneBuilder.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/MeshRenderer.h"
#include "engine/services/HtmlColor.h"
#include "menu/MainMenuManager.h"
#include "profile/GameConstants.h"
#include "services/AdsManager.h"
#include "services/AudioManager.h"
#include "support/EngineFixture.h"
#include "support/FakeAdService.h"
#include "support/UiPath.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace pb::test {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr int kCars = 64; // the most cars.json may hold

// A colour code of its own for paint `p` of car `c`.
std::string codeFor(int c, int p, bool candy) {
    char code[8];
    std::snprintf(code, sizeof code, "#%02X%02X%02X", 40 + c * 3, 30 + p * 50, candy ? 200 : 90);
    return code;
}

class ManyCarsGarage : public EngineFixture {
  protected:
    fs::path folder = fs::temp_directory_path() / ("parkbay-many-cars-" + std::to_string(getpid()));
    FakeAdService ads;
    std::vector<CarData> cars;
    ShopData shop;
    MainMenuManager* m = nullptr;

    void SetUp() override {
        GameConstants::resetRunValues();
        AdsManager::instance.reset();
        AudioManager::instance.reset();
        MainMenuManager::instance.reset();
        // The shipped cars in turn, each with a name and paint colours of its own.
        std::ifstream in(carDataDir() + "/cars.json");
        json file = json::parse(in);
        const json shipped = file["cars"];
        file["cars"] = json::array();
        for (int c = 0; c < kCars; ++c) {
            json car = shipped[static_cast<std::size_t>(c) % shipped.size()];
            car["name"] = "Car " + std::to_string(c);
            for (int p = 0; p < 4; ++p)
                car["paints"][static_cast<std::size_t>(p)] = {{"color", codeFor(c, p, false)},
                                                              {"candyColor", codeFor(c, p, true)}};
            car["look"]["color"] = codeFor(c, 0, false);
            car["look"]["candyColor"] = codeFor(c, 0, true);
            file["cars"].push_back(car);
        }
        fs::create_directories(folder);
        std::ofstream(folder / "cars.json") << file.dump(1);
        std::string error;
        auto loaded = CarDataLoader::load((folder / "cars.json").string(), error);
        ASSERT_TRUE(loaded) << error;
        cars = *loaded;
        ASSERT_EQ(cars.size(), static_cast<std::size_t>(kCars));
        shop = *ShopDataLoader::load(carDataDir() + "/shop.json", error);
        engine.scenes().registerScene("LevelSelection", [](Engine&) {});
        engine.scenes().registerScene(MainMenuSceneBuilder::kSceneName, [this](Engine& e) {
            MainMenuSceneBuilder::build(e, cars, shop, &ads);
        });
    }
    void TearDown() override { fs::remove_all(folder); }

    void press(const std::string& path) {
        ASSERT_TRUE(clickAt(engine, path, true));
        frames(1);
    }
    glm::vec4 body(int car, const char* property) const {
        return m->vehicleParts[static_cast<std::size_t>(car)].body->material().color(property);
    }
};

TEST_F(ManyCarsGarage, TheLastCarBuysAndWearsAPaint) {
    const int last = kCars - 1;
    const int price = static_cast<int>(shop.paintPrices.at(2));
    prefs.setInt(GameConstants::privacyPolicyAccept, 1);
    prefs.setString(GameConstants::userName, "Ann");
    prefs.setInt(GameConstants::totalGold, 100000);
    prefs.setInt("UnlockedCarNo" + std::to_string(last), 1);
    prefs.setInt(GameConstants::selectedCarNo, last);
    engine.loadSceneNow(MainMenuSceneBuilder::kSceneName);
    frames(1);
    m = MainMenuManager::instance.get();
    ASSERT_NE(m, nullptr);
    ASSERT_EQ(m->carNo, last);
    const auto colour = [&](int p, bool candy) { return *parseHtmlColor(codeFor(last, p, candy)); };
    EXPECT_EQ(body(last, "_Color"), colour(0, false)) << "the car wears its own paint 0";

    press("Canvas/MainMenuBottomButtons/GarageButton");
    press("Canvas/StatsPanel/CustomiseButton");
    press("Canvas/UpgradePanel/PAINTTab");
    press("Canvas/UpgradePanel/PaintsPanel/Car " + std::to_string(last) + "/Paint2");
    EXPECT_EQ(body(last, "_Color"), colour(2, false)) << "the preview shows the paint";
    press("Canvas/UpgradePanel/BuyPaintStats/BuyButton");
    EXPECT_EQ(prefs.getInt("UnlockedPaintNo632"), 1);
    EXPECT_EQ(prefs.getInt("SelectedPaintNo632"), 1);
    EXPECT_EQ(prefs.getInt("SelectedPaintNo630"), 2);
    EXPECT_EQ(prefs.getInt(GameConstants::totalGold), 100000 - price);
    press("Canvas/UpgradePanel/DoneButton");
    EXPECT_EQ(body(last, "_Color"), colour(2, false));
    EXPECT_EQ(body(last, "_CandyColor"), colour(2, true));

    // The first ten cars have their named lists, the later ones an entry each.
    EXPECT_EQ(m->hexColorCodesCar10.at(1), codeFor(9, 1, false));
    EXPECT_EQ(m->hexColorCodesMoreCars.size(), static_cast<std::size_t>(kCars - 10));

    // Play takes the colours to the driving scene (and unloads the menu with its controller).
    press("Canvas/MainMenuBottomButtons/NextPreviousButtons/PlayButton");
    EXPECT_EQ(GameConstants::colorCodeSelected, colour(2, false));
    EXPECT_EQ(GameConstants::candyColorCodeSelected, colour(2, true));
}

} // namespace
} // namespace pb::test
