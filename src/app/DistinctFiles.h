// DistinctFiles: makes sure the files a run writes (--profile, --log, --screenshot) are three
// different files, so a picture never overwrites the profile nor the log the profile. Two names
// are the same file when they resolve to the same path (symbolic links, "..", a relative path)
// or, where the files exist, when they are the same file on disk (a hard link, a bind mount).
// Used by App before it opens anything.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace pb {

class DistinctFiles {
  public:
    // Each entry is a flag and the path it names ("" for a flag not given). The message for the
    // first two that name the same file, or "" when all differ.
    static std::string clash(const std::vector<std::pair<std::string, std::string>>& named);
    static bool same(const std::string& a, const std::string& b);
};

} // namespace pb
