/*
 * Works out the profile folder from the environment, creates each missing level and confirms the
 * result is a folder. Browser builds hand the whole task to SDL.
 */
#include "app/ProfileFolder.h"

#ifdef __EMSCRIPTEN__
#include "backends/SdlSetup.h"
#endif

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>

namespace pb {

std::string ProfileFolder::make(std::string& error) {
#ifdef __EMSCRIPTEN__
    return SdlSetup::preferenceFolder(error);
#else
    const char* data = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    std::string path;
    // An empty variable is treated like an unset one.
    if (data && *data)
        path = std::string(data) + "/";
    else if (home && *home)
        path = std::string(home) + "/.local/share/";
    else {
        error = "neither XDG_DATA_HOME nor HOME is set";
        return {};
    }
    // The trailing slash lets the loop below reach the last folder too: "/a/b/" makes "/a", then
    // "/a/b". Its search starts at 1 to skip the root slash.
    path += "ParkBay/ParkBay/";
    // Each folder of the path in turn, as mkdir -p would; one that is there already is fine.
    for (std::size_t at = path.find('/', 1); at != std::string::npos; at = path.find('/', at + 1)) {
        const std::string part = path.substr(0, at);
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
            error = "cannot make " + part + ": " + std::strerror(errno);
            return {};
        }
    }
    // mkdir also reports EEXIST for a plain file of that name, so the end result is checked here.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        error = path + " is not a folder";
        return {};
    }
    return path;
#endif
}

} // namespace pb
