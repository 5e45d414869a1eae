#include "backends/SdlSetup.h"

#include "backends/SdlInput.h"

#include <SDL.h>

namespace pb {

void SdlSetup::leaveStopSignalsToTheGame() {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
}

std::string SdlSetup::preferenceFolder(std::string& error) {
    char* dir = SDL_GetPrefPath("ParkBay", "ParkBay");
    if (!dir) {
        error = SDL_GetError();
        return {};
    }
    std::string path(dir);
    SDL_free(dir);
    return path;
}

bool SdlSetup::isKeyName(const std::string& name) {
    return SdlInput::isKeyName(name);
}

} // namespace pb
