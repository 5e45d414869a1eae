// ContentCheck: the `--check-content [DIR]` pass. Loads every content file of a data directory
// (levels.json, cars.json, shop.json) through the game's own loaders and then checks each
// level's geometry: bays inside the lot, the spawn, checkpoints and bays clear of obstacles,
// verges and fail volumes, the bay reachable from the spawn, room for a pick-and-drop
// passenger, and each level's spawn clear in the free-driving area (where free driving starts).
// Called by the app's command line handling; prints a one-line summary or the first problem found.
#pragma once

#include <functional>
#include <ostream>
#include <string>

namespace pb {

// Checks the content in `dataDir`. Returns 0 and writes a summary line to `out` when all is
// well; returns 1 and writes "FILE: LEVEL: what is wrong" to `err` on the first problem.
// `stopRequested` is asked before each level: when it says yes the check gives up (1, no
// message), so a stop signal ends it soon.
int runContentCheck(const std::string& dataDir, std::ostream& out, std::ostream& err,
                    const std::function<bool()>& stopRequested = {});

} // namespace pb
