/*
 * Tracks ownership as one atomic thread id, where the default id means that nobody owns the
 * engine. A handover is release on the owner, then take on the next thread; the releasing store
 * pairs with the acquiring exchange, so the new owner sees what the old one wrote. Misuse caught
 * by the checks ends in stop, which aborts the process.
 */
#include "engine/core/ThreadOwner.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

namespace pb {
namespace {

std::string describe(std::thread::id id, std::thread::id creator) {
    if (id == std::thread::id())
        return "no thread (it was released and nobody has taken it)";
    std::ostringstream out;
    out << "thread " << id;
    if (id == creator)
        out << " (the thread that made the engine)";
    return out.str();
}

[[noreturn]] void stop(const std::string& message) {
    std::fputs(("parkbay: " + message + "\n").c_str(), stderr);
    std::fflush(stderr);
    std::abort();
}

} // namespace

// owner_ can be set from creator_ because creator_ is declared first.
ThreadOwner::ThreadOwner() : creator_(std::this_thread::get_id()), owner_(creator_) {}

void ThreadOwner::release(const char* what) {
    if (kChecks && !ownedByCaller())
        fail(what);
    owner_.store(std::thread::id(), std::memory_order_release);
}

void ThreadOwner::take(const char* what) {
    const std::thread::id me = std::this_thread::get_id();
    std::thread::id expected = std::thread::id();
    // Succeeds only when nobody owns the engine; otherwise expected receives the current owner,
    // which the code below relies on.
    if (owner_.compare_exchange_strong(expected, me, std::memory_order_acq_rel))
        return;
    if (!kChecks) {
        owner_.store(me, std::memory_order_release);
        return;
    }
    // When expected equals me the caller already owns the engine, and taking it again changes
    // nothing.
    if (expected != me)
        stop(std::string(what) + " on " + describe(me, creator_) +
             " tried to take the engine, but it still belongs to " + describe(expected, creator_) +
             "; its owner must release() it first");
}

void ThreadOwner::fail(const char* what) const {
    const std::thread::id owner = owner_.load(std::memory_order_acquire);
    stop(std::string(what) + " was called on " + describe(std::this_thread::get_id(), creator_) +
         ", but the engine belongs to " + describe(owner, creator_) +
         ". The engine is not thread-safe: hand it over with Engine::owner() (release() on its "
         "owner, take() on the new thread) before another thread uses it");
}

} // namespace pb
