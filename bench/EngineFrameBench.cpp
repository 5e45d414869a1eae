// Cost of one engine frame over a scene of many objects with one component each, reported as
// seconds per object per frame (the "per_object" counter).
#include "engine/core/Engine.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/services/HeadlessHostServices.h"

#include <benchmark/benchmark.h>

namespace {

struct Spinner : pb::Component {
    void onFrame() override {
        transform().rotateLocal({0, 1, 0}, 90.0f * engine().time().deltaTime());
    }
};

void BM_EngineFrame(benchmark::State& state) {
    pb::HeadlessHostServices services("/dev/null");
    pb::MemoryPreferenceStore prefs;
    pb::Engine engine(services, prefs);
    const auto count = static_cast<int>(state.range(0));
    engine.build([&] {
        for (int i = 0; i < count; ++i)
            engine.createObject("o").addComponent<Spinner>();
    });
    engine.frame(1.0f / 60.0f); // starts
    for (auto _ : state)
        engine.frame(1.0f / 60.0f);
    // Seconds of CPU per object per frame (printed with an SI prefix: 40n = 40 ns).
    state.counters["per_object"] = benchmark::Counter(
        static_cast<double>(count),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_EngineFrame)->Arg(10000)->Unit(benchmark::kMicrosecond);

} // namespace
