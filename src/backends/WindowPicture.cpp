/*
 * Draws the engine's current state through whichever GL window is current and saves the pixels as
 * a PNG. The first write builds the renderer and later ones reuse it, so release() has to come
 * while the context still exists; a write after that builds a new one.
 */
#include "backends/WindowPicture.h"

#include "backends/FontAtlas.h"
#include "backends/GlRenderer.h"
#include "backends/PngWriter.h"
#include "backends/UiRenderer.h"
#include "engine/core/Engine.h"

#include <SDL.h>

namespace pb {

WindowPicture::WindowPicture(Engine& engine, std::string fontPath)
    : engine_(engine), fontPath_(std::move(fontPath)) {}

WindowPicture::~WindowPicture() {
    // Past the window's life the GL objects cannot be freed; the process is ending then.
    if (renderer_ && !SDL_GL_GetCurrentContext())
        (void)renderer_.release();
}

void WindowPicture::release() {
    renderer_.reset();
}

bool WindowPicture::write(const std::string& file, std::string& error) {
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    if (!window || !SDL_GL_GetCurrentContext()) {
        error = "no window to take a screenshot of";
        return false;
    }
    // A failed font or renderer leaves renderer_ null, so the next write tries again.
    if (!renderer_) {
        std::shared_ptr<const FontAtlas> font =
            FontAtlas::load(fontPath_, UiRenderer::kBakeSize, error);
        if (!font)
            return false;
        try {
            renderer_ = std::make_unique<GlRenderer>(
                [this](const std::string& line) { engine_.log(line); }, font);
        } catch (const std::exception& e) {
            error = std::string("the renderer does not work here: ") + e.what();
            return false;
        }
    }
    int w = 0, h = 0;
    // Drawable size is in pixels and can exceed the window size on a high-density display;
    // drawing, reading back and the PNG must all use it.
    SDL_GL_GetDrawableSize(window, &w, &h);
    renderer_->render(engine_, {w, h});
    return PngWriter::write(file, w, h, GlRenderer::readPixels({w, h}), error);
}

} // namespace pb
