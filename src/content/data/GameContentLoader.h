// GameContentLoader: reads levels.json, cars.json and shop.json of a data folder once. The
// warnings of files that load go to the log and to `err`; a refused file is reported the same
// way, naming the file and the field, and nothing is returned. A run straight into a level reads
// the folder before the log is open (read) and reports on it once the engine runs (report); the
// app's scene registry and the scene builders' own registerScene (for tests that give a folder)
// do both at once (load).
#pragma once

#include "content/data/GameContent.h"

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace pb {

class Engine;

class GameContentLoader {
  public:
    // What reading a folder gave, before anything is reported: the content when every file
    // loaded, else the refusal; the warnings of the files that loaded either way.
    struct Reading {
        std::shared_ptr<const GameContent> content;
        std::string error;
        std::vector<std::string> warnings;
    };

    static Reading read(const std::string& dataDir);
    // The warnings, then a refusal, to the engine's log and `err`; the content, or nullptr after
    // a refusal.
    static std::shared_ptr<const GameContent> report(Engine& engine, const Reading& reading,
                                                     std::ostream& err);
    static std::shared_ptr<const GameContent> load(Engine& engine, const std::string& dataDir,
                                                   std::ostream& err);
};

} // namespace pb
