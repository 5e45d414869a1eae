#include "app/WindowModule.h"

#include "backends/WindowStack.h"

#include <filesystem>
#include <system_error>

#ifndef __EMSCRIPTEN__
#include <dlfcn.h>
#endif

namespace pb {
namespace {

namespace fs = std::filesystem;

#ifndef __EMSCRIPTEN__
// The folder of the running binary, whatever folder the game was started from.
std::string binaryFolder(std::string& error) {
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (ec) {
        error = "cannot find the game's own binary (" + ec.message() + ")";
        return {};
    }
    return self.parent_path().string();
}

WindowStack* load(std::string& error) {
    const std::string folder = binaryFolder(error);
    if (folder.empty())
        return nullptr;
    const std::vector<std::string> candidates = WindowModule::places(folder);
    for (const std::string& path : candidates) {
        std::error_code ec;
        if (!fs::exists(path, ec))
            continue;
        // The first module found is the one: a broken one is reported, not passed over.
        void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            const char* why = ::dlerror();
            error = why ? why : path + ": cannot be loaded";
            return nullptr;
        }
        using Entry = WindowStack* (*)();
        auto entry = reinterpret_cast<Entry>(::dlsym(handle, "parkbay_window_stack"));
        WindowStack* stack = entry ? entry() : nullptr;
        if (!stack) {
            error = path + " is not the game's window module";
            ::dlclose(handle);
            return nullptr;
        }
        // Kept loaded for the rest of the process: the stack's objects live in it.
        return stack;
    }
    error = "neither " + candidates.front() + " nor " + candidates.back() + " exists";
    return nullptr;
}
#endif

} // namespace

std::vector<std::string> WindowModule::places(const std::string& binaryFolder) {
    const fs::path bin(binaryFolder);
    return {(bin / kFileName).string(),
            (bin.parent_path() / kInstallFolder / kFileName).lexically_normal().string()};
}

WindowStack* WindowModule::open(std::string& error) {
#ifdef __EMSCRIPTEN__
    (void)error;
    return parkbay_window_stack();
#else
    static std::string loadError;
    static WindowStack* const stack = load(loadError);
    error = loadError;
    return stack;
#endif
}

} // namespace pb
