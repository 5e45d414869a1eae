// The floor of the game's windowed start-up and memory: a bare program that opens the SDL window
// and GL 3.3 core context the way the game does (the same attributes, flags, size and swap
// interval), compiles one shader program, draws one triangle with it and presents, for a number
// of frames, then exits. With --timings it prints when its first frame was presented, on the
// game's own start-up clock and in the same form as the game's --timings, so make bench-floors
// reads both alike. It takes the game's command shape: --profile PATH is accepted and ignored.
// Usage: parkbay_floor_window [--profile PATH] [--frames N] [--timings]
#include "engine/core/StartupTimings.h"

#include "TrivialGlProgram.h"

#include <SDL.h>

#include <epoxy/gl.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

struct Options {
    int frames = 1;
    bool timings = false;
};

bool parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--timings") == 0)
            o.timings = true;
        else if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc)
            o.frames = std::atoi(argv[++i]);
        else if (std::strcmp(argv[i], "--profile") == 0 && i + 1 < argc)
            ++i;
        else
            return false;
    }
    return o.frames > 0;
}

// The window as the game opens it: GL 3.3 core, double-buffered, 24-bit depth, 8-bit colour,
// resizable and high-DPI aware, 1280x720, centred, swapping on the display's refresh.
SDL_Window* openWindow(SDL_GLContext& context) {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return nullptr;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    const Uint32 flags =
        SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_SHOWN;
    SDL_Window* window = SDL_CreateWindow("ParkBay", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          1280, 720, flags);
    context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context)
        return window;
    if (SDL_GL_SetSwapInterval(-1) != 0)
        SDL_GL_SetSwapInterval(1);
    return window;
}

} // namespace

int main(int argc, char** argv) {
    pb::StartupTimings::mark("main entered");
    Options options;
    if (!parse(argc, argv, options)) {
        std::fprintf(stderr, "usage: parkbay_floor_window [--profile PATH] [--frames N] "
                             "[--timings]\n");
        return 2;
    }
    SDL_GLContext context = nullptr;
    SDL_Window* window = openWindow(context);
    pb::StartupTimings::mark("window opened");
    const GLuint program = context ? trivialGlProgram() : 0;
    if (!program) {
        std::fprintf(stderr, "parkbay_floor_window: no window with OpenGL 3.3 (%s)\n",
                     SDL_GetError());
        return 1;
    }
    GLuint vao = 0;
    glGenVertexArrays(1, &vao);
    for (int i = 0; i < options.frames; ++i) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
        }
        glViewport(0, 0, 1280, 720);
        glClearColor(0.1f, 0.2f, 0.3f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glUseProgram(program);
        glBindVertexArray(vao);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        SDL_GL_SwapWindow(window);
        if (i == 0) {
            pb::StartupTimings::mark("first frame presented");
            if (options.timings)
                std::fputs(("start-up:\n" + pb::StartupTimings::report()).c_str(), stdout);
        }
    }
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
