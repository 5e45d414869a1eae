// CarDataLoader: reads and checks data/cars.json. A file that is missing, is not JSON, or has a
// field of the wrong type or out of range is rejected as a whole, with a message naming the
// file and the field (for example "data/cars.json: cars[2].handling.mass: must be a number
// greater than 0", or "data/cars.json: cars[2].paints[1].color: '#GG0000' is not an HTML colour
// code"); so is a list of more than kMaxCars cars or two cars of one name. A field the
// format does not know is read past with a warning ("data/cars.json: cars[2].handling.grpi:
// unknown field, ignored"). Used by the content builders, the garage and the handling report.
#pragma once

#include "content/data/CarData.h"
#include "content/data/JsonFields.h"

#include <optional>
#include <string>
#include <vector>

namespace pb {

class CarDataLoader {
  public:
    static constexpr std::size_t kMaxCars = 64;

    // Reads `path`; on failure returns nothing and sets `error`. The warnings about a file that
    // loads are appended to `warnings` when given.
    static std::optional<std::vector<CarData>> load(const std::string& path, std::string& error,
                                                    JsonFields::Warnings* warnings = nullptr);
    // Parses `text` as the contents of `fileName` (named in messages).
    static std::optional<std::vector<CarData>> parse(const std::string& text,
                                                     const std::string& fileName,
                                                     std::string& error,
                                                     JsonFields::Warnings* warnings = nullptr);
};

} // namespace pb
