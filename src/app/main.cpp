// Entry point of the game: sets up the stop signals, parses the command line and runs the App.
// SIGINT and SIGTERM end the run at its next frame and main returns normally with 128 + the
// signal's number, so the profile and the log are closed by their destructors.
#include "app/App.h"
#include "app/CommandLine.h"
#include "app/StopSignals.h"
#include "engine/core/StartupTimings.h"
#include "engine/prefs/SqlitePreferenceStore.h"

#include <exception>
#include <iostream>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

int main(int argc, char** argv) {
    pb::StartupTimings::mark("main entered");
    pb::StopSignals::install();
#ifdef __EMSCRIPTEN__
    // The browser keeps the profile in memory until the page copies it to IndexedDB: copy it
    // after every write, so closing the tab loses nothing.
    pb::SqlitePreferenceStore::setAfterWrite(
        [] { EM_ASM(if (Module.parkbaySyncProfile) Module.parkbaySyncProfile();); });
#endif
    std::vector<std::string> args(argv + 1, argv + argc);
    auto parsed = pb::CommandLine::parse(args);
    if (!parsed.error.empty()) {
        std::cerr << "parkbay: " << parsed.error << "\n" << pb::CommandLine::usage() << "\n";
        return 2;
    }
    try {
        return pb::App(parsed.options, std::cout, std::cerr).run();
    } catch (const std::exception& e) {
        std::cerr << "parkbay: fatal error: " << e.what() << "\n";
        return 1;
    }
}
