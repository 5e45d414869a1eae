// EngineFixture: a headless engine with recording host services and an in-memory profile, the
// starting point of most tests. Register scenes on `engine.scenes()` or build objects directly.
#pragma once

#include "engine/core/Engine.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "support/RecordingHostServices.h"

#include <gtest/gtest.h>

namespace pb::test {

class EngineFixture : public ::testing::Test {
  protected:
    // Declared before the engine, so components may still record into it while it shuts down.
    std::vector<std::string> events;
    RecordingHostServices services;
    MemoryPreferenceStore prefs;
    Engine engine{services, prefs};

    // Creates objects inside one build, so their onCreated hooks run after `fn` returns.
    template <typename F> void build(F&& fn) { engine.build(std::forward<F>(fn)); }
    void frames(int n, float seconds = 1.0f / 60.0f) { engine.run(n, seconds); }
};

} // namespace pb::test
