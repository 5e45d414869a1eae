// BackgroundLaunch: how the start-up hands its work (the first scene, the textures) to other
// threads. A build without threads -- the browser build, which has no shared memory -- runs the
// same tasks deferred instead, on the thread that first asks for their result.
#pragma once

#include <future>

namespace pb {

inline constexpr std::launch kBackgroundLaunch =
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    std::launch::deferred;
#else
    std::launch::async;
#endif

} // namespace pb
