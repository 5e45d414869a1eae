// RoutineRunner: keeps the routines started by components and resumes each one once per frame
// when its wait in scaled time is over. Owned by the Engine.
#pragma once

#include "engine/core/LiveRef.h"
#include "engine/core/Routine.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace pb {

class Component;
class Time;

class RoutineRunner {
  public:
    explicit RoutineRunner(const Time& time) : time_(time) {}
    ~RoutineRunner();
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;

    // Runs the routine's first step at once and keeps it if it has not finished.
    void start(Component& owner, Routine routine);
    // Resumes every routine whose wait is over; routines of destroyed owners are dropped.
    void resumeDue();
    void stopOwnedBy(const Component& owner);
    std::size_t count() const { return entries_.size(); }

  private:
    struct Entry {
        Routine::Handle handle;
        const Component* owner;
        LiveRef<Component> live;
        double resumeAt;
        std::uint64_t suspendedFrame;
        bool frameOnly;
        bool cancelled = false;
    };
    // Resumes one step; returns false when the routine is finished (or was stopped meanwhile).
    bool step(Entry& entry);
    static void destroy(Entry& entry);
    void schedule(Entry& entry);

    const Time& time_;
    std::vector<std::unique_ptr<Entry>> entries_;
};

} // namespace pb
