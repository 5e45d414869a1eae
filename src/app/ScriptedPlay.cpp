#include "app/ScriptedPlay.h"

#include "app/RunOutcome.h"
#include "app/ScriptParser.h"
#include "app/ScriptRunner.h"
#include "app/StopSignals.h"
#include "backends/WindowPicture.h"
#include "backends/DesktopRunner.h"
#include "engine/core/Engine.h"
#include "engine/services/HeadlessHostServices.h"

#include <fstream>
#include <ostream>
#include <sstream>

namespace pb {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

std::string nameOf(const RunOptions& options) {
    return options.autopilot ? std::string("--autopilot") : options.scriptPath;
}

ScriptRunner::Settings settingsFor(const RunOptions& options) {
    ScriptRunner::Settings s;
    s.name = nameOf(options);
    s.frameCap = options.frames;
    return s;
}

} // namespace

bool ScriptedPlay::prepare(const RunOptions& options, std::vector<ScriptCommand>& commands,
                           std::ostream& err) {
    if (options.autopilot) {
        ScriptCommand drive;
        drive.kind = ScriptCommand::Kind::Autopilot;
        drive.line = 1;
        drive.source = "autopilot";
        commands.push_back(drive);
    } else {
        std::ifstream in(options.scriptPath, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        if (!in || in.bad()) {
            err << "parkbay: cannot read the script " << options.scriptPath << "\n";
            return false;
        }
        auto parsed = ScriptParser::parse(text.str());
        if (!parsed.error.empty()) {
            err << "parkbay: " << options.scriptPath << ":" << parsed.errorLine << ": "
                << parsed.errorSource << ": " << parsed.error << "\n";
            return false;
        }
        commands = std::move(parsed.commands);
    }
    // --screenshot FILE pictures the end of the run.
    if (!options.screenshotPath.empty()) {
        ScriptCommand shot;
        shot.kind = ScriptCommand::Kind::Screenshot;
        shot.line = commands.empty() ? 1 : commands.back().line + 1;
        shot.source = "screenshot " + options.screenshotPath + " (--screenshot)";
        shot.path = options.screenshotPath;
        commands.push_back(shot);
    }
    return true;
}

int ScriptedPlay::runHeadless(Engine& engine) {
    RunOutcome outcome(engine);
    ScriptRunner runner(engine, commands_, settingsFor(options_), outcome, out_, err_);
    auto* services = dynamic_cast<HeadlessHostServices*>(&engine.services());
    int signalCode = 0;
    for (;;) {
        if (const int signal = StopSignals::caught()) {
            engine.log("stopped by signal " + std::to_string(signal));
            signalCode = 128 + signal;
            break;
        }
        if (!runner.beforeFrame())
            break;
        engine.frame(kFrame);
        outcome.observe();
        if (services && services->quitRequested())
            break;
    }
    runner.finish();
    engine.log("scripted run finished after " + std::to_string(engine.time().frameCount()) +
               " frames");
    return conclude(runner, outcome, signalCode);
}

int ScriptedPlay::runWindowed(Engine& engine, DesktopOptions desktop) {
    RunOutcome outcome(engine);
    WindowPicture picture(engine, desktop.fontPath);
    ScriptRunner::Settings settings = settingsFor(options_);
    settings.screenshot = [&picture](const std::string& file, std::string& error) {
        return picture.write(file, error);
    };
    ScriptRunner runner(engine, commands_, settings, outcome, out_, err_);
    // Fixed 1/60 s frames, as headless; the script ends the loop by quitting the game.
    desktop.frames = options_.frames > 0 ? options_.frames + 1 : 100000000;
    desktop.screenshotPath.clear();
    int signalCode = 0;
    bool scriptDone = false;
    desktop.stopSignal = [&]() {
        if (const int signal = StopSignals::caught()) {
            picture.release();
            signalCode = 128 + signal;
            return signal;
        }
        if (!scriptDone && !runner.beforeFrame()) {
            scriptDone = true;
            picture.release();
            engine.services().quit();
        }
        return 0;
    };
    const int code = DesktopRunner::run(engine, desktop, err_);
    runner.finish();
    if (code != 0 && signalCode == 0)
        return code; // no window, no font: already reported
    return conclude(runner, outcome, signalCode);
}

int ScriptedPlay::conclude(const ScriptRunner& runner, const RunOutcome& outcome, int signalCode) {
    if (const std::string line = outcome.line(); !line.empty())
        out_ << line << "\n";
    if (runner.capReached() && !options_.autopilot && runner.current())
        err_ << "parkbay: " << options_.scriptPath << ":" << runner.current()->line << ": "
             << runner.current()->source << ": the run reached the frame cap of " << options_.frames
             << " frames here\n";
    if (!options_.autopilot && !runner.failed() && runner.ended())
        out_ << "script " << options_.scriptPath << ": done, " << runner.expectations()
             << (runner.expectations() == 1 ? " expectation" : " expectations") << " held\n";
    if (signalCode)
        return signalCode;
    if (!options_.autopilot)
        return runner.exitCode();
    if (runner.failed())
        return 1;
    switch (outcome.state()) {
    case RunOutcome::State::Completed:
        return 0;
    case RunOutcome::State::Failed:
        return kFailed;
    default:
        return runner.autopilotGaveUp() ? kFailed : kCapReached;
    }
}

} // namespace pb
