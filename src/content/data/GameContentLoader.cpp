#include "content/data/GameContentLoader.h"

#include "content/data/CarDataLoader.h"
#include "content/data/LevelDataLoader.h"
#include "content/data/ShopDataLoader.h"
#include "engine/core/Engine.h"

#include <ostream>

namespace pb {

std::shared_ptr<const GameContent>
GameContentLoader::load(Engine& engine, const std::string& dataDir, std::ostream& err) {
    std::string error;
    JsonFields::Warnings warnings;
    auto levels = LevelDataLoader::load(dataDir + "/levels.json", error, &warnings);
    std::optional<std::vector<CarData>> cars;
    std::optional<ShopData> shop;
    if (levels)
        cars = CarDataLoader::load(dataDir + "/cars.json", error, &warnings);
    if (cars)
        shop = ShopDataLoader::load(dataDir + "/shop.json", error, &warnings);
    for (const std::string& warning : warnings) {
        engine.log(warning);
        err << "parkbay: " << warning << "\n";
    }
    if (!shop) {
        const std::string message = error + "; the game cannot start without it";
        engine.log(message);
        err << "parkbay: " << message << "\n";
        return nullptr;
    }
    auto content = std::make_shared<GameContent>();
    content->levels = std::move(*levels);
    content->cars = std::move(*cars);
    content->shop = std::move(*shop);
    return content;
}

} // namespace pb
