/*
 * Two static calls into SDL that keep no state.
 */
#include "backends/SdlSetup.h"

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
    // Copied first, because SDL_GetPrefPath hands over memory that SDL_free must release.
    std::string path(dir);
    SDL_free(dir);
    return path;
}

} // namespace pb
