// LevelDataLoader: reads and checks data/levels.json (its format is described at the top of the
// file). A file that is missing, is not JSON, or has a field that is missing, of the wrong type
// or out of range is rejected as a whole, with a message naming the file, the level as the game
// counts it and the field (for example "data/levels.json: day level 3: bay.width: must be between
// 2 and 8, not 1.2"; fields outside the levels by their path: "freeDriving.spawn"). A field the
// format does not know is read past with a warning ("data/levels.json: day[2].bay.widht: unknown
// field, ignored"). Used by the driving scene's builder.
#pragma once

#include "content/data/JsonFields.h"
#include "content/data/LevelData.h"

#include <optional>
#include <string>

namespace pb {

class LevelDataLoader {
  public:
    static constexpr float kWorldHalfSize = 150.0f; // every position lies within +-this
    static constexpr std::size_t kMaxLevels = 50;
    static constexpr std::size_t kMaxCheckpoints = 10;
    static constexpr std::size_t kMaxObstacles = 120;
    static constexpr std::size_t kMaxLamps = 6;  // lit point lights in one level
    static constexpr float kLotHalfSize = 43.0f; // lamps and sized obstacles stand within +-this

    // Reads `path`; on failure returns nothing and sets `error`. The warnings about a file that
    // loads are appended to `warnings` when given.
    static std::optional<LevelData> load(const std::string& path, std::string& error,
                                         JsonFields::Warnings* warnings = nullptr);
    // What load() reads a file through: JsonDocument::readFile, unless a test puts its own reader
    // in front (to count or refuse the reads); nullptr puts readFile back. Gives the reader it
    // replaces.
    using FileReader = std::optional<std::string> (*)(const std::string& path, std::string& error);
    static FileReader setFileReader(FileReader reader);
    // Parses `text` as the contents of `fileName` (named in messages).
    static std::optional<LevelData> parse(const std::string& text, const std::string& fileName,
                                          std::string& error,
                                          JsonFields::Warnings* warnings = nullptr);
};

} // namespace pb
