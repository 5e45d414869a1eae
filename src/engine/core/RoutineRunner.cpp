#include "engine/core/RoutineRunner.h"

#include "engine/core/Component.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace pb {

RoutineRunner::~RoutineRunner() {
    for (auto& e : entries_)
        destroy(*e);
}

void RoutineRunner::destroy(Entry& entry) {
    if (entry.handle)
        entry.handle.destroy();
    entry.handle = {};
}

void RoutineRunner::start(Component& owner, Routine routine) {
    Routine::Handle h = routine.release();
    if (!h)
        return;
    auto entry =
        std::make_unique<Entry>(Entry{h, &owner, LiveRef<Component>(&owner), 0.0, 0, true});
    Entry* raw = entry.get();
    // Registered before the first step so that a routine stopping its own owner is handled.
    entries_.push_back(std::move(entry));
    step(*raw);
}

bool RoutineRunner::step(Entry& entry) {
    entry.handle.resume();
    if (entry.cancelled || entry.handle.done()) {
        auto error = entry.handle.done() ? entry.handle.promise().error : nullptr;
        destroy(entry);
        if (error)
            std::rethrow_exception(error);
        return false;
    }
    auto& promise = entry.handle.promise();
    entry.frameOnly = promise.waitFrameOnly;
    entry.resumeAt = time_.time() + promise.waitSeconds;
    entry.suspendedFrame = time_.frameCount();
    return true;
}

void RoutineRunner::resumeDue() {
    // Routines started while resuming are appended and wait for the next frame.
    const std::size_t n = entries_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Entry& e = *entries_[i];
        if (!e.handle)
            continue;
        if (e.cancelled || !e.live) {
            destroy(e);
            continue;
        }
        if (e.suspendedFrame >= time_.frameCount())
            continue;
        if (!e.frameOnly && time_.time() + 1e-9 < e.resumeAt)
            continue;
        step(e);
    }
    entries_.erase(
        std::remove_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->handle; }),
        entries_.end());
}

void RoutineRunner::stopOwnedBy(const Component& owner) {
    // Only marked here: the routine may be the one running right now. It is destroyed the next
    // time the runner reaches it, and never resumed again.
    for (auto& e : entries_)
        if (e->owner == &owner)
            e->cancelled = true;
}

} // namespace pb
