/*
 * Opens a window with its OpenGL context and gives both up in the destructor. open() makes the
 * object once video has started and fills it in stage by stage, so a return at a later stage lets
 * the destructor undo just what was made. Each return of null leaves a sentence in `error`; for a
 * missing display it is built by noDisplayReason(), which judges by environment variables alone.
 * The size, show and swap calls then work on the window made there.
 */
#include "backends/SdlWindow.h"

#include "backends/GlApi.h"
#include <SDL.h>

#include <cstdlib>

namespace pb {
namespace {

// A variable set to an empty string counts as unset.
bool isSet(const char* value) {
    return value && *value;
}

} // namespace

std::string SdlWindow::noDisplayReason(const char* display, const char* waylandDisplay,
                                       const char* videoDriver) {
    // Looked at first, since a driver without a screen explains the failure whatever the displays
    // are. "x11" and "wayland" fall through to the display checks, so "x11" with DISPLAY ":5"
    // gives "the display ':5' named in DISPLAY could not be opened".
    if (isSet(videoDriver)) {
        const std::string driver(videoDriver);
        if (driver == "offscreen" || driver == "dummy")
            return "SDL_VIDEODRIVER=" + driver + " asks for a video driver without a screen";
        if (driver != "x11" && driver != "wayland")
            return "the video driver '" + driver +
                   "' named in SDL_VIDEODRIVER could not be started";
    }
    const std::string x11 =
        isSet(display) ? "the display '" + std::string(display) + "' named in DISPLAY" : "";
    const std::string wayland =
        isSet(waylandDisplay)
            ? "the Wayland display '" + std::string(waylandDisplay) + "' named in WAYLAND_DISPLAY"
            : "";
    if (!x11.empty() && !wayland.empty())
        return "neither " + x11 + " nor " + wayland + " could be opened";
    if (!x11.empty())
        return x11 + " could not be opened";
    if (!wayland.empty())
        return "DISPLAY is not set and " + wayland + " could not be opened";
    return "DISPLAY is not set";
}

std::string SdlWindow::noDisplayReason() {
    return noDisplayReason(std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"),
                           std::getenv("SDL_VIDEODRIVER"));
}

std::unique_ptr<SdlWindow> SdlWindow::open(const WindowOptions& options, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = "no display could be opened: " + noDisplayReason() + " (" + SDL_GetError() + ")";
        return nullptr;
    }
    // Made only now because the destructor always quits the video subsystem, which must have
    // started by then.
    std::unique_ptr<SdlWindow> w(new SdlWindow());
#ifdef __EMSCRIPTEN__
    // WebGL 2, which is OpenGL ES 3.0.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
#else
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
#endif
    // SDL reads these attributes while creating the window and the context, so they must be set
    // before both calls.
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen)
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    // Each side falls back by itself: 0 by 600 opens as 1280 by 600.
    const int width = options.width > 0 ? options.width : 1280;
    const int height = options.height > 0 ? options.height : 720;
    w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                  SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!w->window_) {
        error = std::string("the window could not be created (") + SDL_GetError() + ")";
        return nullptr; // the destructor shuts video down again
    }
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (!w->context_) {
#ifdef __EMSCRIPTEN__
        error = std::string("this browser offers no WebGL 2 (") + SDL_GetError() + ")";
#else
        error = std::string("OpenGL 3.3 core is not available (") + SDL_GetError() + ")";
#endif
        return nullptr; // the destructor closes the window
    }
#ifndef __EMSCRIPTEN__
    // epoxy gives ten times the major version plus the minor, so 3.1 arrives as 31, is refused and
    // is reported as "3.1". It asks the current context, which SDL_GL_CreateContext has just set.
    if (epoxy_gl_version() < 33) {
        error = "OpenGL 3.3 core is not available (the driver offers " +
                std::to_string(epoxy_gl_version() / 10) + "." +
                std::to_string(epoxy_gl_version() % 10) + ")";
        return nullptr;
    }
#endif
    // -1 asks for adaptive vsync, which swaps a late frame at once; where the driver refuses it,
    // plain vsync is used.
    if (options.vsync && SDL_GL_SetSwapInterval(-1) != 0)
        SDL_GL_SetSwapInterval(1);
    if (!options.vsync)
        SDL_GL_SetSwapInterval(0);
    // glGetString may return null, and a std::string must not be built from that.
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    w->glDescription_ =
        std::string(renderer ? renderer : "?") + ", OpenGL " + (version ? version : "?");
    return w;
}

SdlWindow::~SdlWindow() {
    // The context goes before its window, and video last. Either pointer is null when open() gave
    // up early.
    if (context_)
        SDL_GL_DeleteContext(context_);
    if (window_)
        SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

glm::ivec2 SdlWindow::drawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {w, h};
}

glm::ivec2 SdlWindow::windowSize() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {w, h};
}

void SdlWindow::show() {
    SDL_ShowWindow(window_);
}

void SdlWindow::swap() {
    SDL_GL_SwapWindow(window_);
}

} // namespace pb
