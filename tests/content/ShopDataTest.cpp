// The shop's price lists: the shipped file, fractional prices, and the loader's refusals.
#include "CarTestData.h"
#include "content/data/ShopDataLoader.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>

namespace pb::test {
namespace {

using nlohmann::json;

// Index 0 is pinned to a price of exactly zero, and growth is compared from index 2 against index
// 1. Any warning fails the test too, so the shipped file may hold no field the loader does not
// know.
TEST(ShopData, ShippedPricesGrowAndTheStarterItemsAreFree) {
    std::string error;
    JsonFields::Warnings warnings;
    const auto shop = ShopDataLoader::load(carDataDir() + "/shop.json", error, &warnings);
    ASSERT_TRUE(shop) << error;
    EXPECT_TRUE(warnings.empty());
    // The sizes are asserted rather than expected, because the loops below index up to these
    // counts.
    ASSERT_EQ(shop->rimPrices.size(), ShopData::kRims);
    ASSERT_EQ(shop->paintPrices.size(), ShopData::kPaints);
    EXPECT_EQ(shop->rimPrices[0], 0.0f);
    EXPECT_EQ(shop->paintPrices[0], 0.0f);
    for (std::size_t i = 2; i < ShopData::kRims; ++i)
        EXPECT_GT(shop->rimPrices[i], shop->rimPrices[i - 1]) << "rim " << i;
    for (std::size_t i = 2; i < ShopData::kPaints; ++i)
        EXPECT_GT(shop->paintPrices[i], shop->paintPrices[i - 1]) << "paint " << i;
}

// Nine rims and four paints, with fractions in both lists and the highest allowed price last. Each
// call parses a new object, so a test may change its copy freely.
json validFile() {
    return json::parse(R"({"rimPrices": [0, 1, 2, 3, 4, 5, 6, 7, 99.5],
                           "paintPrices": [0, 10, 20.25, 100000000]})");
}

TEST(ShopData, FractionalAndTopPricesAreKeptAndUnknownFieldsWarned) {
    json file = validFile();
    file["discount"] = 5;
    std::string error;
    JsonFields::Warnings warnings;
    const auto shop = ShopDataLoader::parse(file.dump(), "data/shop.json", error, &warnings);
    ASSERT_TRUE(shop) << error;
    EXPECT_FLOAT_EQ(shop->rimPrices[8], 99.5f);
    EXPECT_FLOAT_EQ(shop->paintPrices[2], 20.25f);
    // A float holds 100000000 exactly, since it is 390625 times 256, so the top price loses
    // nothing.
    EXPECT_FLOAT_EQ(shop->paintPrices[3], 100000000.0f);
    // The whole list is compared, so a second warning would fail as well as a missing one.
    EXPECT_EQ(warnings, JsonFields::Warnings{"data/shop.json: discount: unknown field, ignored"});
}

// One refusal: `spoil` edits a valid file in place, and `expected` is the text to find.
struct BadShop {
    const char* name;
    std::function<void(json&)> spoil;
    const char* expected; // in the message, after "data/shop.json: "
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of BadShop.
void PrintTo(const BadShop& c, std::ostream* os) {
    *os << c.name;
}

class ShopDataRefusal : public ::testing::TestWithParam<BadShop> {};

// Only one edit separates the file from a valid one, so the refusal can come from nothing else.
// The file name must open the message, while the expected text may stand anywhere in it.
TEST_P(ShopDataRefusal, NamesTheFieldAndTheProblem) {
    json file = validFile();
    GetParam().spoil(file);
    std::string error;
    EXPECT_FALSE(ShopDataLoader::parse(file.dump(), "data/shop.json", error));
    EXPECT_EQ(error.rfind("data/shop.json: ", 0), 0u) << error;
    EXPECT_NE(error.find(GetParam().expected), std::string::npos) << error;
}

// The names become part of the test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShopDataRefusal,
    ::testing::Values(
        BadShop{"MissingRims", [](json& f) { f.erase("rimPrices"); }, "rimPrices: is missing"},
        BadShop{"RimsNotAList", [](json& f) { f["rimPrices"] = 5; },
                "rimPrices: must be a list of 9 prices"},
        BadShop{"EightRims", [](json& f) { f["rimPrices"].erase(8); },
                "rimPrices: must hold exactly 9 prices, not 8"},
        BadShop{"FivePaints", [](json& f) { f["paintPrices"].push_back(1); },
                "paintPrices: must hold exactly 4 prices, not 5"},
        BadShop{"NegativePrice", [](json& f) { f["rimPrices"][3] = -5; },
                "rimPrices[3]: must be a price from 0 to 100000000 coins, not -5"},
        BadShop{"PriceTooHigh", [](json& f) { f["paintPrices"][1] = 100000001; },
                "paintPrices[1]: must be a price from 0 to 100000000 coins, not 100000001"},
        BadShop{"PriceAsText", [](json& f) { f["paintPrices"][2] = "20"; },
                "paintPrices[2]: must be a number"},
        BadShop{"NotAnObject",
                [](json& f) {
                    // Replaces the document itself, not one of its fields.
                    f = json::array({1, 2});
                },
                ""}),
    [](const auto& test) { return std::string(test.param.name); });

// Both failures come before any field is read: a path that cannot be opened, and JSON cut off
// inside a list.
TEST(ShopData, AMissingOrBrokenFileIsRefusedWithItsName) {
    std::string error;
    EXPECT_FALSE(ShopDataLoader::load("/nonexistent/shop.json", error));
    EXPECT_EQ(error.rfind("/nonexistent/shop.json: ", 0), 0u) << error;
    EXPECT_FALSE(ShopDataLoader::parse("{\"rimPrices\": [", "data/shop.json", error));
    EXPECT_EQ(error.rfind("data/shop.json: ", 0), 0u) << error;
}

} // namespace
} // namespace pb::test
