// WindowStack: what a windowed run asks of the desktop stack (SDL window and input, the GL
// renderer, OpenAL audio, the FreeType font), as one interface that carries none of their types.
// On the desktop the stack is built as a module of its own (libparkbay-window.so) that the game
// opens only when a window is wanted (app/WindowModule), so a headless process never maps those
// libraries; the browser build links it in. The module hands out its one instance through
// parkbay_window_stack().
#pragma once

#include "backends/DesktopRunner.h"

#include <iosfwd>
#include <memory>
#include <string>

namespace pb {

class Engine;
class HeadlessHostServices;

class WindowStack {
  public:
    // An open window's part of every frame (a DesktopFrameHost).
    class Window {
      public:
        virtual ~Window() = default;
        // The frame step the loop calls; false when the player closed the window.
        virtual bool step(int frame) = 0;
        // Whether the next steps draw and present their frame.
        virtual void setDrawing(bool drawing) = 0;
        // 1 once a screenshot could not be written, else 0.
        virtual int exitCode() const = 0;
    };
    // A play script's pictures of the window (a WindowPicture).
    class Picture {
      public:
        virtual ~Picture() = default;
        virtual bool write(const std::string& file, std::string& error) = 0;
        // Frees the renderer while the GL context is still current.
        virtual void release() = 0;
    };

    virtual ~WindowStack() = default;
    // The desktop's host services (vibration, links opened in the browser).
    virtual std::unique_ptr<HeadlessHostServices> hostServices(const std::string& logPath) = 0;
    // Opens the window while `prepare` makes the engine on a worker and the first scene is
    // built in it (DesktopRunner::start): null when the run cannot start, with the exit code in
    // `exitCode` and the messages on `err`.
    virtual std::unique_ptr<Window> open(EnginePreparation prepare, const DesktopOptions& options,
                                         std::ostream& err, int& exitCode) = 0;
    virtual std::unique_ptr<Picture> picture(Engine& engine, const std::string& fontPath) = 0;
};

} // namespace pb

// The stack's one instance; the name the game looks up in the module.
extern "C" pb::WindowStack* parkbay_window_stack();
