/*
 * Carries out vibration, link opening and the memory query through SDL, or through the page's
 * JavaScript in a browser build. Both vibration calls end in one routine that tries open
 * controllers first and a haptic device second, opened on first need and kept until destruction.
 * Links pass a filter before either launch path, and the outcome is logged through the headless
 * base.
 */
#include "backends/SdlHostServices.h"

#include <SDL.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <algorithm>
#include <cctype>

namespace pb {

SdlHostServices::SdlHostServices(const std::string& logPath) : HeadlessHostServices(logPath) {}

SdlHostServices::~SdlHostServices() {
    // The device is closed before its subsystem is shut down below.
    if (haptic_)
        SDL_HapticClose(haptic_);
    if (hapticTried_)
        SDL_QuitSubSystem(SDL_INIT_HAPTIC);
}

int SdlHostServices::systemMemoryMB() const {
#ifdef __EMSCRIPTEN__
    // Set by the page from navigator.deviceMemory, the core count and the WebGL renderer.
    const int reported = EM_ASM_INT({
        const mb = Module.parkbayDeviceMemoryMB;
        return typeof mb == "number" && mb > 0 && mb < 1048576 ? Math.floor(mb) : 0;
    });
    // Zero stands for a missing, non-numeric or out-of-range report and falls back to the headless
    // figure.
    if (reported > 0)
        return reported;
#endif
    return HeadlessHostServices::systemMemoryMB();
}

void SdlHostServices::vibrate() {
    rumble(250, 0xA000);
}

// Clamping comes before the cast, since a negative duration would wrap to a huge unsigned one.
void SdlHostServices::vibrateFor(int milliseconds) {
    // A knock is shorter and lighter than the buzz of a won or failed level.
    rumble(static_cast<std::uint32_t>(std::clamp(milliseconds, 1, 1000)), 0x7000);
}

void SdlHostServices::rumble(std::uint32_t millis, std::uint16_t strength) {
    // One controller that accepts the rumble is enough to skip the haptic device; a refusal from
    // each falls through to it.
    bool rumbled = false;
    // Controllers the input backend has opened.
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        if (SDL_GameController* c =
                SDL_GameControllerFromInstanceID(SDL_JoystickGetDeviceInstanceID(i)))
            rumbled |= SDL_GameControllerRumble(c, strength, strength, millis) == 0;
    if (rumbled)
        return;
    // Set before the attempt, so a failure is not retried on later knocks; a device plugged in
    // afterwards is not picked up.
    if (!hapticTried_) {
        hapticTried_ = true;
        if (SDL_InitSubSystem(SDL_INIT_HAPTIC) == 0 && SDL_NumHaptics() > 0) {
            haptic_ = SDL_HapticOpen(0);
            if (haptic_ && SDL_HapticRumbleInit(haptic_) != 0) {
                SDL_HapticClose(haptic_);
                haptic_ = nullptr;
            }
        }
    }
    // SDL takes a strength from 0 to 1 here: 0xA000 becomes about 0.63 and 0x7000 about 0.44.
    if (haptic_)
        SDL_HapticRumblePlay(haptic_, static_cast<float>(strength) / 65535.0f, millis);
}

bool SdlHostServices::isOpenableUrl(const std::string& url) {
    std::string lower(url);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const bool scheme = lower.rfind("https://", 0) == 0 || lower.rfind("http://", 0) == 0 ||
                        lower.rfind("mailto:", 0) == 0;
    // Spaces and control characters are refused anywhere in the link, not just at its ends.
    const bool clean = std::none_of(
        url.begin(), url.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f || c == ' '; });
    return scheme && clean && url.size() > 8;
}

bool SdlHostServices::openUrl(const std::string& url) {
    if (!isOpenableUrl(url)) {
        log("open url refused: " + url);
        return false;
    }
    log("open url: " + url);
#ifdef __EMSCRIPTEN__
    // A blocked pop-up leaves window.open with no window: that is the browser's failure.
    // (No "noopener" in the features: with it window.open always answers null.)
    const int opened = EM_ASM_INT(
        {
            const w = window.open(UTF8ToString($0), "_blank");
            if (!w)
                return 0;
            w.opener = null;
            return 1;
        },
        url.c_str());
    if (!opened) {
        log("open url failed: the browser opened no window");
        return false;
    }
    return true;
#else
    if (SDL_OpenURL(url.c_str()) != 0) {
        log(std::string("open url failed: ") + SDL_GetError());
        return false;
    }
    return true;
#endif
}

} // namespace pb
