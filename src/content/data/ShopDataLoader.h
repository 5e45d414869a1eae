// ShopDataLoader: reads and checks data/shop.json. A file that is missing, is not JSON, or whose
// price lists are missing, of the wrong length or hold something other than a number from 0 to
// kMaxPrice is rejected as a whole, with a message naming the file and the field (for example
// "data/shop.json: rimPrices[3]: must be a price from 0 to 100000000 coins, not -5"). A field the
// format does not know is read past with a warning ("data/shop.json: rimPrice: unknown field,
// ignored"). Used by the garage and the content check.
#pragma once

#include "content/data/JsonFields.h"
#include "content/data/ShopData.h"

#include <optional>
#include <string>

namespace pb {

class ShopDataLoader {
  public:
    static constexpr double kMaxPrice = 100000000.0; // coins

    // Reads `path`; on failure returns nothing and sets `error`. The warnings about a file that
    // loads are appended to `warnings` when given.
    static std::optional<ShopData> load(const std::string& path, std::string& error,
                                        JsonFields::Warnings* warnings = nullptr);
    // Parses `text` as the contents of `fileName` (named in messages).
    static std::optional<ShopData> parse(const std::string& text, const std::string& fileName,
                                         std::string& error,
                                         JsonFields::Warnings* warnings = nullptr);
};

} // namespace pb
