// GlTestWindow: a hidden window with a GL context and a renderer (with the game's font) for the
// render tests, or a reason to skip when this machine has no display or no OpenGL 3.3.
#pragma once

#include "ShippedFont.h"
#include "backends/FontAtlas.h"
#include "backends/GlRenderer.h"
#include "backends/SdlWindow.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <glm/vec4.hpp>
#include <memory>
#include <string>
#include <vector>

namespace pb::test {

struct GlTestWindow {
    std::unique_ptr<SdlWindow> window;
    std::unique_ptr<GlRenderer> renderer;
    std::string skipReason;
    std::vector<std::string> logs;

    explicit GlTestWindow(int width = 320, int height = 180) {
        WindowOptions o;
        o.width = width;
        o.height = height;
        o.hidden = true;
        o.vsync = false;
        window = SdlWindow::open(o, skipReason);
        if (!window)
            return;
        std::string fontError;
        std::shared_ptr<FontAtlas> font =
            FontAtlas::load(shippedFontPath(), UiRenderer::kBakeSize, fontError);
        if (!font)
            ADD_FAILURE() << fontError;
        renderer =
            std::make_unique<GlRenderer>([this](const std::string& l) { logs.push_back(l); }, font);
        // As the game does: the atlas's pixels go once the renderer holds them, so every text
        // drawn here is drawn from the uploaded copy.
        if (font)
            font->dropPixels();
    }
    bool ok() const { return window && renderer; }
    glm::ivec2 size() const { return window->drawableSize(); }

    // Renders one frame and returns its pixels (RGBA, top row first).
    std::vector<std::uint8_t> render(Engine& engine) {
        renderer->render(engine, size());
        auto pixels = GlRenderer::readPixels(size());
        window->swap();
        return pixels;
    }
    glm::ivec4 pixel(const std::vector<std::uint8_t>& data, int x, int y) const {
        const std::uint8_t* p = &data[(static_cast<std::size_t>(y) * size().x + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
};

} // namespace pb::test

#define PB_REQUIRE_GL(w)                                                                           \
    if (!(w).ok())                                                                                 \
    GTEST_SKIP() << "no display with OpenGL 3.3: " << (w).skipReason
