/*
 * Loads the three data files in a fixed order, levels, cars, then shop, and stops at the first one
 * refused. read() gathers the outcome in a Reading without touching the engine, report() writes
 * that outcome out, and load() chains the two. The content is handed on as a shared pointer to
 * const, so its holders share one unchanging copy.
 */
#include "content/data/GameContentLoader.h"

#include "content/data/CarDataLoader.h"
#include "content/data/LevelDataLoader.h"
#include "content/data/ShopDataLoader.h"
#include "engine/core/Engine.h"

#include <ostream>

namespace pb {

GameContentLoader::Reading GameContentLoader::read(const std::string& dataDir) {
    Reading reading;
    auto levels = LevelDataLoader::load(dataDir + "/levels.json", reading.error, &reading.warnings);
    std::optional<std::vector<CarData>> cars;
    std::optional<ShopData> shop;
    if (levels)
        cars = CarDataLoader::load(dataDir + "/cars.json", reading.error, &reading.warnings);
    if (cars)
        shop = ShopDataLoader::load(dataDir + "/shop.json", reading.error, &reading.warnings);
    // Each file is tried only if the one before it loaded, so an empty `shop` stands for a failure
    // of any of the three, and `error` comes from the file that stopped the chain. Past this point
    // all three optionals hold a value.
    if (!shop)
        return reading;
    auto content = std::make_shared<GameContent>();
    content->levels = std::move(*levels);
    content->cars = std::move(*cars);
    content->shop = std::move(*shop);
    reading.content = std::move(content);
    return reading;
}

std::shared_ptr<const GameContent> GameContentLoader::report(Engine& engine, const Reading& reading,
                                                             std::ostream& err) {
    for (const std::string& warning : reading.warnings) {
        engine.log(warning);
        err << "parkbay: " << warning << "\n";
    }
    if (!reading.content) {
        // The stored error already names the file, so the added words can refer to it as "it".
        const std::string message = reading.error + "; the game cannot start without it";
        engine.log(message);
        err << "parkbay: " << message << "\n";
    }
    return reading.content;
}

std::shared_ptr<const GameContent>
GameContentLoader::load(Engine& engine, const std::string& dataDir, std::ostream& err) {
    // The temporary Reading ends with this statement; the returned shared pointer keeps the
    // content alive.
    return report(engine, read(dataDir), err);
}

} // namespace pb
