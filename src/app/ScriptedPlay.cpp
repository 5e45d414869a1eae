/*
 * Builds the command list for a run, lets observers carry it out on the frame loop, and turns what
 * they recorded into messages and an exit code. prepare() comes first, and its list moves through
 * the constructor into the runner. observe() must be called before the loop starts, and conclude()
 * reads the outcome and the runner once the frames have run. The runner also works on the outcome
 * and the window picture, which this object owns.
 */
#include "app/ScriptedPlay.h"

#include "app/ScriptParser.h"
#include "engine/core/BoundedFile.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/PrintableText.h"

#include <ostream>

namespace pb {
namespace {

std::string nameOf(const RunOptions& options) {
    return options.autopilot ? std::string("--autopilot") : options.scriptPath;
}

ScriptRunner::Settings settingsFor(const RunOptions& options, WindowStack::Picture* picture) {
    ScriptRunner::Settings s;
    s.name = nameOf(options);
    s.frameCap = options.frames;
    // Without a picture the callback stays empty, which the runner's settings define as a headless
    // run. The lambda keeps a bare pointer, so the picture has to outlive the runner.
    if (picture)
        s.screenshot = [picture](const std::string& file, std::string& error) {
            return picture->write(file, error);
        };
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
        std::string text, why;
        if (BoundedFile::read(options.scriptPath, kMaxScriptBytes, text, why) !=
            BoundedFile::Problem::None) {
            err << "parkbay: cannot read the script " << PrintableText::of(options.scriptPath)
                << ": it " << why << "\n";
            return false;
        }
        auto parsed = ScriptParser::parse(text);
        if (!parsed.error.empty()) {
            err << "parkbay: " << PrintableText::of(options.scriptPath) << ":" << parsed.errorLine
                << ": " << PrintableText::of(parsed.errorSource, kEchoedChars) << ": "
                << PrintableText::of(parsed.error, kEchoedChars) << "\n";
            return false;
        }
        // This replaces whatever the caller's list held, while the autopilot branch appends to it,
        // so the list should come in empty.
        commands = std::move(parsed.commands);
    }
    // --screenshot FILE pictures the end of the run.
    if (!options.screenshotPath.empty()) {
        ScriptCommand shot;
        shot.kind = ScriptCommand::Kind::Screenshot;
        shot.line = commands.empty() ? 1 : commands.back().line + 1;
        shot.source = "screenshot " + options.screenshotPath + " (--screenshot)";
        shot.path = options.screenshotPath;
        shot.atEnd = true;
        commands.push_back(shot);
    }
    return true;
}

// Members are built in the header's order, outcome and picture before the runner that refers to
// both. The options are kept by reference and must outlive this object.
ScriptedPlay::ScriptedPlay(Engine& engine, const RunOptions& options,
                           std::vector<ScriptCommand> commands, WindowStack* window,
                           const std::string& fontPath, std::ostream& out, std::ostream& err)
    : options_(options), out_(out), err_(err), outcome_(engine),
      picture_(window ? window->picture(engine, fontPath) : nullptr),
      runner_(engine, std::move(commands), settingsFor(options, picture_.get()), outcome_, out,
              err) {}

ScriptedPlay::~ScriptedPlay() = default;

void ScriptedPlay::observe(FrameLoop& loop) {
    loop.observe(outcome_);
    loop.observe(runner_.autopilot());
    loop.observe(runner_);
    loop.observe(*this);
}

// The picture object itself stays until destruction, because the runner's screenshot callback
// still points at it.
void ScriptedPlay::loopStopped() {
    if (picture_)
        picture_->release();
}

int ScriptedPlay::conclude(int signalCode) {
    const ScriptRunner& runner = runner_;
    const RunOutcome& outcome = outcome_;
    if (const std::string line = outcome.line(); !line.empty())
        out_ << line << "\n";
    // current() is null when no command had let frames run yet, so there is then no line to name.
    if (runner.capReached() && !options_.autopilot && runner.current())
        err_ << "parkbay: " << PrintableText::of(options_.scriptPath) << ":"
             << runner.current()->line << ": " << runner.current()->source
             << ": the run reached the frame cap of " << options_.frames << " frames here\n";
    if (!options_.autopilot && runner.autopilotMissed())
        err_ << "parkbay: " << PrintableText::of(options_.scriptPath)
             << ": an autopilot command ended without an outcome\n";
    if (!options_.autopilot && !runner.failed() && !runner.autopilotMissed() && runner.ended())
        out_ << "script " << PrintableText::of(options_.scriptPath) << ": done, "
             << runner.expectations()
             << (runner.expectations() == 1 ? " expectation" : " expectations") << " held\n";
    // A stop signal outranks the script's result, so SIGINT gives 130 (128 + 2) even after a
    // failed expectation.
    if (signalCode)
        return signalCode;
    if (!options_.autopilot)
        return runner.exitCode();
    // Checked before the outcome, so a completed level still exits with 1 if a command failed.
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
