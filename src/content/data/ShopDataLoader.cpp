/*
 * Turns the text of a shop price file into a ShopData in two stages. The load step fetches the
 * text and hands it to parse, which builds the JSON document and then reads both price lists from
 * its top level. A file that cannot be read or parsed returns nothing at once, while a bad list is
 * signalled by throwing JsonFields::Error inside the callback given to readTop. Nothing is kept
 * between calls.
 */
#include "content/data/ShopDataLoader.h"

#include "content/data/CarData.h"
#include "content/data/JsonDocument.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace pb {
namespace {

using nlohmann::json;

// The paint list of the shop prices the paints each car offers.
static_assert(ShopData::kPaints == CarData::kPaints);

// The list under `key`: exactly `count` prices, each within 0..kMaxPrice.
std::vector<float> readPrices(const JsonFields& f, const std::string& key, std::size_t count) {
    const json& list = f.value(key);
    const std::string at = f.at(key);
    if (!list.is_array())
        throw JsonFields::Error(at, "must be a list of " + std::to_string(count) + " prices");
    // The length is checked before the entries, so a list of 8 rim prices is reported for its
    // length even if one of them is also wrong.
    if (list.size() != count)
        throw JsonFields::Error(at, "must hold exactly " + std::to_string(count) + " prices, not " +
                                        std::to_string(list.size()));
    std::vector<float> prices;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string item = at + "[" + std::to_string(i) + "]";
        // Checked before get<double>, which would throw the JSON library's own exception on a
        // string, without the entry's path.
        if (!list[i].is_number())
            throw JsonFields::Error(item, "must be a number");
        const double price = list[i].get<double>();
        // Both bounds are allowed, and the test is made on the double, before it is narrowed to
        // float.
        if (!std::isfinite(price) || price < 0.0 || price > ShopDataLoader::kMaxPrice)
            throw JsonFields::Error(item, "must be a price from 0 to 100000000 coins, not " +
                                              list[i].dump());
        prices.push_back(static_cast<float>(price));
    }
    return prices;
}

} // namespace

std::optional<ShopData> ShopDataLoader::load(const std::string& path, std::string& error,
                                             JsonFields::Warnings* warnings) {
    const auto text = JsonDocument::readFile(path, error);
    if (!text)
        return std::nullopt;
    return parse(*text, path, error, warnings);
}

std::optional<ShopData> ShopDataLoader::parse(const std::string& text, const std::string& fileName,
                                              std::string& error, JsonFields::Warnings* warnings) {
    const auto document = JsonDocument::parse(text, fileName, error);
    if (!document)
        return std::nullopt;
    return JsonFields::readTop(*document, fileName, error, warnings, [](const JsonFields& top) {
        ShopData shop;
        shop.rimPrices = readPrices(top, "rimPrices", ShopData::kRims);
        shop.paintPrices = readPrices(top, "paintPrices", ShopData::kPaints);
        return shop;
    });
}

} // namespace pb
