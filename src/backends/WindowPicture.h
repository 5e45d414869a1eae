// WindowPicture: the screenshots a play script takes in a windowed run. Between two frames of
// the desktop loop it draws the game as it stands into the window's back buffer with a renderer
// of its own and writes that as a PNG; the loop's next frame draws over it before anything is
// shown. Lives while the GL context does: created by the app for a windowed script run, used
// from the loop's per-frame hook, and let go of (release()) before the window closes.
#pragma once

#include <memory>
#include <string>

namespace pb {

class Engine;
class GlRenderer;

class WindowPicture {
  public:
    WindowPicture(Engine& engine, std::string fontPath);
    ~WindowPicture();

    // Writes the current picture to `file`; false with the reason in `error`.
    bool write(const std::string& file, std::string& error);
    // Frees the renderer while the GL context is still current.
    void release();

  private:
    Engine& engine_;
    std::string fontPath_;
    std::unique_ptr<GlRenderer> renderer_;
};

} // namespace pb
