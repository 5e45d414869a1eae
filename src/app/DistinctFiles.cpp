/*
 * Compares the named output paths pair by pair and words a message for the first two that meet.
 * Each comparison asks the file system first and falls back to resolved paths.
 */
#include "app/DistinctFiles.h"

#include <filesystem>
#include <system_error>

namespace pb {

bool DistinctFiles::same(const std::string& a, const std::string& b) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // This catches hard links but needs files that exist; outputs not yet written are settled by
    // the path comparison below.
    if (fs::equivalent(a, b, ec) && !ec)
        return true;
    const fs::path ra = fs::weakly_canonical(fs::absolute(a, ec), ec);
    if (ec)
        return false;
    const fs::path rb = fs::weakly_canonical(fs::absolute(b, ec), ec);
    return !ec && ra == rb;
}

std::string DistinctFiles::clash(const std::vector<std::pair<std::string, std::string>>& named) {
    // Starting j at i + 1 visits each pair once: three entries give 0-1, 0-2, 1-2.
    for (std::size_t i = 0; i < named.size(); ++i)
        for (std::size_t j = i + 1; j < named.size(); ++j)
            if (!named[i].second.empty() && !named[j].second.empty() &&
                same(named[i].second, named[j].second))
                return named[i].first + " " + named[i].second + " and " + named[j].first + " " +
                       named[j].second +
                       " name the same file; give each its own file so neither overwrites the "
                       "other";
    return {};
}

} // namespace pb
