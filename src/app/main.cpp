// Entry point of the game: sets up the stop signals, parses the command line and runs the App.
// SIGINT and SIGTERM end the run at its next frame and main returns normally with 128 + the
// signal's number, so the profile and the log are closed by their destructors (a headless run
// closes both and leaves without tearing its scene down: App::closeForQuickExit). In the browser
// main() only starts the run: the browser calls one frame per display refresh
// (emscripten_set_main_loop), and the run's end closes the App and exits with its code.
#include "app/App.h"
#include "app/CommandLine.h"
#include "app/StopSignals.h"
#include "app/WebPage.h"
#include "engine/core/StartupTimings.h"
#include "engine/prefs/SqlitePreferenceStore.h"

#include <cstdlib>
#include <exception>
#include <iostream>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

namespace {

pb::App* webApp = nullptr;
pb::WebPage webPage;

// One frame of the browser's main loop; the run's last one closes the App and exits, which
// the page reports with a button to play again.
void webFrame() {
    int code = pb::App::kRunning;
    try {
        if (webApp->frame())
            webPage.framePresented(*webApp);
        else
            code = webApp->finish();
    } catch (const std::exception& e) {
        std::cerr << "parkbay: fatal error: " << e.what() << "\n";
        code = 1;
    }
    if (code == pb::App::kRunning)
        return;
    delete webApp;
    webApp = nullptr;
    emscripten_cancel_main_loop();
    emscripten_force_exit(code);
}

// Starts the run and hands its frames to the browser; returns only when no frame follows.
int startInBrowser(const pb::RunOptions& options) {
    webApp = new pb::App(options, std::cout, std::cerr);
    int code = pb::App::kRunning;
    try {
        code = webApp->start();
    } catch (const std::exception& e) {
        std::cerr << "parkbay: fatal error: " << e.what() << "\n";
        code = 1;
    }
    if (code != pb::App::kRunning) {
        delete webApp;
        webApp = nullptr;
        return code;
    }
    // fps 0: on requestAnimationFrame, the display's refresh. Does not return.
    emscripten_set_main_loop(webFrame, 0, 1);
    return 0;
}

} // namespace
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
#ifdef __EMSCRIPTEN__
    return startInBrowser(parsed.options);
#else
    try {
        pb::App app(parsed.options, std::cout, std::cerr);
        const int code = app.run();
        if (app.closeForQuickExit()) {
            // A headless run's scene holds nothing that still has to reach a file: the process
            // leaves without tearing it down object by object (exit() runs no destructor of
            // main's locals; the streams are flushed and the libraries' exit handlers run).
            std::exit(code);
        }
        return code;
    } catch (const std::exception& e) {
        std::cerr << "parkbay: fatal error: " << e.what() << "\n";
        return 1;
    }
#endif
}
