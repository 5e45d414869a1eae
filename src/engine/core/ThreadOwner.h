// ThreadOwner: the one thread that may use the engine right now. The engine is not thread-safe
// and is not meant to be: it belongs to the thread that made it, and a thread that is to use it
// for a while (the desktop start-up builds the first scene on a worker while the window opens)
// is handed it explicitly: the owner calls release(), the worker take(), and back again.
// Held by the Engine (its first member, so it outlives every other member and the hooks their
// destruction runs); reached through Engine::owner().
//
// check() stops the run with a message naming what was touched, the calling thread and the
// owner when the caller is not the owner. It is compiled in debug builds and, through the CMake
// switch PARKBAY_THREAD_CHECKS, in the sanitizer builds; in release builds it is empty.
//
// The engine checks at its entry points, not in its getters: frame, run, createObject,
// componentAdded (every addComponent), build, destroy, keepAcrossLoads, loadSceneNow,
// setPhysics, applicationPaused, setSuspended, the scene manager (scenes(): registrations and
// load requests), the host services, the preference store and log, and its destructor. Every
// builder creates objects and every hook that matters reaches one of these (profile reads and
// writes go through prefs(), sounds and links through services()), so a worker touching the
// engine is caught at its first real step, while the accessors called per object or per frame
// by the renderer and the components (objects(), time(), input(), ui(), find*) stay a plain
// return. What the engine's hooks write beyond the engine (GameConstants, the controllers'
// `instance` references, the reward receivers) follows the engine's owner by the same rule.
#pragma once

#include <atomic>
#include <thread>

#ifndef PARKBAY_THREAD_CHECKS
#ifdef NDEBUG
#define PARKBAY_THREAD_CHECKS 0
#else
#define PARKBAY_THREAD_CHECKS 1
#endif
#endif

namespace pb {

class ThreadOwner {
  public:
    // Whether check() and take() verify anything in this build.
    static constexpr bool kChecks = PARKBAY_THREAD_CHECKS != 0;

    // Owned by the calling thread.
    ThreadOwner();
    ThreadOwner(const ThreadOwner&) = delete;
    ThreadOwner& operator=(const ThreadOwner&) = delete;

    // The owner gives the engine up: until a thread take()s it, no thread owns it.
    void release(const char* what);
    // The calling thread becomes the owner. Stops the run when another thread still owns it.
    void take(const char* what);
    // Stops the run when the calling thread is not the owner; `what` names the entry point.
    void check(const char* what) const {
#if PARKBAY_THREAD_CHECKS
        if (owner_.load(std::memory_order_relaxed) != std::this_thread::get_id())
            fail(what);
#else
        (void)what;
#endif
    }
    bool ownedByCaller() const {
        return owner_.load(std::memory_order_acquire) == std::this_thread::get_id();
    }

  private:
    [[noreturn]] void fail(const char* what) const;

    const std::thread::id creator_;
    std::atomic<std::thread::id> owner_;
};

} // namespace pb
