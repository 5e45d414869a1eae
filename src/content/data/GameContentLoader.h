// GameContentLoader: reads levels.json, cars.json and shop.json of a data folder once. The
// warnings of files that load go to the log and to `err`; a refused file is reported the same
// way, naming the file and the field, and nothing is returned. Used by the app's scene registry
// (and by the scene builders' own registerScene for tests that give a folder).
#pragma once

#include "content/data/GameContent.h"

#include <iosfwd>
#include <memory>
#include <string>

namespace pb {

class Engine;

class GameContentLoader {
  public:
    static std::shared_ptr<const GameContent> load(Engine& engine, const std::string& dataDir,
                                                   std::ostream& err);
};

} // namespace pb
