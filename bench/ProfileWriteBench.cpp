// Cost of one durable profile write (SQLite, WAL, full sync) and of a read from the store.
#include "engine/prefs/SqlitePreferenceStore.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

std::string tempProfile() {
    // mkdtemp fills in the X's in place, so this must be a writable array, not a pointer to a
    // literal.
    char tmpl[] = "/tmp/parkbay-bench-XXXXXX";
    return std::string(mkdtemp(tmpl)) + "/profile.sqlite";
}

void BM_ProfileWrite(benchmark::State& state) {
    const std::string path = tempProfile();
    {
        // The inner block closes the store before its directory is deleted.
        pb::SqlitePreferenceStore store(path, nullptr);
        int i = 0;
        // The value changes each time, so no write repeats what is already stored.
        for (auto _ : state)
            store.setInt("TotalGold", ++i);
    }
    std::filesystem::remove_all(std::filesystem::path(path).parent_path());
}
BENCHMARK(BM_ProfileWrite)->Unit(benchmark::kMicrosecond);

void BM_ProfileRead(benchmark::State& state) {
    const std::string path = tempProfile();
    {
        pb::SqlitePreferenceStore store(path, nullptr);
        // Stored once before timing, so each read looks up an existing key.
        store.setInt("TotalGold", 42);
        for (auto _ : state)
            benchmark::DoNotOptimize(store.getInt("TotalGold"));
    }
    std::filesystem::remove_all(std::filesystem::path(path).parent_path());
}
BENCHMARK(BM_ProfileRead);

} // namespace
