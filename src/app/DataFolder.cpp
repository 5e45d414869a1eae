/*
 * Weighs up to four candidate folders in a fixed order and returns the first that fits. The
 * process's own facts are gathered separately from the decision, so the decision can be run on
 * given values. Only the two folders near the binary are tested on disk.
 */
#include "app/DataFolder.h"

#include "BuildSettings.h"

#include <cstdlib>
#include <filesystem>

namespace pb {

namespace fs = std::filesystem;

DataFolder::Choice DataFolder::locate() {
    return choose(std::getenv("PARKBAY_DATA"), binaryDir(), build::kDataDir);
}

DataFolder::Choice DataFolder::choose(const char* fromEnv, const std::string& binaryDir,
                                      const std::string& sourceDataDir) {
    // An empty variable counts as unset; a filled one wins even if no such folder exists.
    if (fromEnv && *fromEnv)
        return {fromEnv, "from PARKBAY_DATA"};
    if (!binaryDir.empty()) {
        std::error_code ec;
        const fs::path beside = fs::path(binaryDir) / "data";
        if (fs::is_directory(beside, ec))
            return {beside.lexically_normal().string(), "beside the binary"};
        // From /usr/bin this is /usr/bin/../share/parkbay, which lexically_normal() shortens to
        // /usr/share/parkbay.
        const fs::path installed = fs::path(binaryDir) / ".." / "share" / "parkbay";
        if (fs::is_directory(installed, ec))
            return {installed.lexically_normal().string(), "installed prefix"};
    }
    return {sourceDataDir, "source tree the binary was built from"};
}

std::string DataFolder::binaryDir() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : exe.parent_path().string();
}

} // namespace pb
