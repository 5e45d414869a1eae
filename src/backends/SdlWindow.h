// SdlWindow: the game's window with its OpenGL 3.3 core context (resizable, high-DPI aware,
// optionally fullscreen; opened hidden, to be shown once what it shows is ready, or for tests).
// open() reports a missing display or a missing OpenGL 3.3 as a message instead of failing hard,
// saying whether no display was named or the named one could not be opened. Created by
// DesktopRunner and the render tests.
#pragma once

#include <glm/vec2.hpp>
#include <memory>
#include <string>

struct SDL_Window;

namespace pb {

struct WindowOptions {
    std::string title = "ParkBay";
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool hidden = false;
    bool vsync = true;
};

class SdlWindow {
  public:
    // Opens the window, or returns null and sets `error` to a sentence saying what is missing.
    static std::unique_ptr<SdlWindow> open(const WindowOptions& options, std::string& error);
    // Why no display can be had, from the environment: DISPLAY (and WAYLAND_DISPLAY) unset, the
    // display they name could not be opened, or SDL_VIDEODRIVER asks for one without a screen.
    // The arguments are those variables' values, null when unset.
    static std::string noDisplayReason(const char* display, const char* waylandDisplay,
                                       const char* videoDriver);
    // The same for this process's environment.
    static std::string noDisplayReason();
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SDL_Window* handle() const { return window_; }
    // Size of the GL drawable in pixels (larger than the window size on high-DPI screens).
    glm::ivec2 drawableSize() const;
    // Size of the window in the units of mouse events.
    glm::ivec2 windowSize() const;
    void swap();
    // Shows a window opened hidden.
    void show();
    std::string glDescription() const { return glDescription_; }

  private:
    SdlWindow() = default;

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    std::string glDescription_;
};

} // namespace pb
