// SdlHostServices: the host services of a desktop run. Adds to the headless ones a real
// vibration (SDL haptics, or the rumble of open game controllers; nothing when there is no such
// device) and links opened in the user's browser through SDL_OpenURL, never through a shell.
// Logging and quitting are the headless ones, and so is system memory on the desktop; in the
// browser, where the process only sees its WebAssembly heap, the page reports the device's
// memory instead (lowered for a software renderer). Created by the app for a windowed run.
#pragma once

#include "engine/services/HeadlessHostServices.h"

#include <cstdint>
#include <string>

struct _SDL_Haptic;

namespace pb {

class SdlHostServices : public HeadlessHostServices {
  public:
    explicit SdlHostServices(const std::string& logPath = "");
    ~SdlHostServices() override;

    void vibrate() override;
    void vibrateFor(int milliseconds) override;
    bool openUrl(const std::string& url) override;
    int systemMemoryMB() const override;

    // Links the game may open: web and mail addresses, nothing that could run a program.
    static bool isOpenableUrl(const std::string& url);

  private:
    // Rumbles the open controllers, or else the first haptic device, for `millis` at `strength`.
    void rumble(std::uint32_t millis, std::uint16_t strength);

    _SDL_Haptic* haptic_ = nullptr;
    bool hapticTried_ = false;
};

} // namespace pb
