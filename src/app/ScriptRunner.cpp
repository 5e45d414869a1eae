/*
 * Plays a list of commands between the frames of the game. beforeFrame() runs commands back to
 * back until one needs time to pass, then returns true to let one frame run; false means the
 * script is over. waitLeft_, holding_, liftAfterWait_ and the autopilot carry an unfinished
 * command from one call to the next, and current_ names it for messages. stop() ends the script at
 * a command that cannot be carried out, while an expectation that does not hold is only counted.
 * finish() closes the run, whether or not the script got to its end.
 */
#include "app/ScriptRunner.h"

#include "app/ObjectPath.h"
#include "app/StopSignals.h"
#include "engine/core/Engine.h"
#include "engine/core/PrintableText.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiInputField.h"
#include "engine/ui/UiText.h"

#include <optional>
#include <ostream>

namespace pb {

ScriptRunner::ScriptRunner(Engine& engine, std::vector<ScriptCommand> commands, Settings settings,
                           RunOutcome& outcome, std::ostream& out, std::ostream& err)
    : engine_(engine), commands_(std::move(commands)), settings_(std::move(settings)),
      outcome_(outcome), out_(out), err_(err), controls_(engine), fingers_(engine),
      autopilot_(engine) {}

std::string ScriptRunner::where(const ScriptCommand& c) const {
    return PrintableText::of(settings_.name) + ":" + std::to_string(c.line) + ": " +
           PrintableText::of(c.source);
}

// ended_ breaks the loop in beforeFrame(); stopped_ tells this end apart from a quit or the last
// command.
void ScriptRunner::stop(const ScriptCommand& c, const std::string& why) {
    err_ << "parkbay: " << where(c) << ": " << why << "\n";
    engine_.log("script stopped at " + where(c) + ": " + why);
    stopped_ = true;
    ended_ = true;
}

bool ScriptRunner::beforeFrame() {
    outcome_.observe();
    while (!ended_) {
        // The cap is tested only when another frame is wanted. With a cap of 60, wait 1 gets all
        // its 60 frames and the commands after it that need no frame still run; a further wait
        // ends the script.
        const bool letsFramesRun = waitLeft_ > 0 || autopilot_.engaged();
        if (letsFramesRun && settings_.frameCap >= 0 && framesRun_ >= settings_.frameCap) {
            capReached_ = true;
            ended_ = true;
            engine_.log("script reached the frame cap of " + std::to_string(settings_.frameCap) +
                        " frames at " + where(*current_));
            // The picture of the run's end is of where the cap stopped it.
            if (next_ < commands_.size() && commands_.back().atEnd) {
                // next_ moves on before a command runs, so while it is below the size the last
                // command has not run, and its picture is not taken twice.
                const ScriptCommand* capped = current_;
                run(commands_.back());
                current_ = capped; // messages name the command the cap stopped
            }
            break;
        }
        // A wait of 3 returns true on three calls; the fourth finds 0 left and goes straight on to
        // the next command.
        if (waitLeft_ > 0) {
            --waitLeft_;
            ++framesRun_;
            controls_.apply();
            return true;
        }
        // This has to come before the next run(), which replaces current_, the hold command whose
        // control is let go here.
        if (holding_) {
            controls_.release(current_->control);
            holding_ = false;
        }
        if (!liftAfterWait_.empty()) {
            std::string why;
            fingers_.up(liftAfterWait_, why);
            liftAfterWait_.clear();
        }
        // The outcome is checked first, so a run that has just been decided is not counted as
        // missed. After a disengage the loop takes the next command in the same call, even when
        // the autopilot gave up. The limit of kAutopilotFrames counts only without a frame cap,
        // which otherwise bounds the drive.
        if (autopilot_.engaged()) {
            std::string reason;
            const auto state = outcome_.state();
            if (state == RunOutcome::State::Completed || state == RunOutcome::State::Failed) {
                autopilot_.disengage();
            } else if (autopilot_.gaveUp(reason)) {
                autopilot_.disengage();
                gaveUp_ = missedOutcome_ = true;
                out_ << where(*current_) << ": the autopilot gave up: " << reason << "\n";
            } else if (settings_.frameCap < 0 && autopilot_.framesDriven() >= kAutopilotFrames) {
                autopilot_.disengage();
                missedOutcome_ = true;
                out_ << where(*current_) << ": the autopilot found no outcome in "
                     << kAutopilotFrames / 60 << " s\n";
            } else {
                ++framesRun_;
                return true;
            }
        }
        if (next_ >= commands_.size()) {
            ended_ = true;
            break;
        }
        run(commands_[next_++]);
    }
    return false;
}

void ScriptRunner::run(const ScriptCommand& c) {
    using K = ScriptCommand::Kind;
    // Points into commands_, so that list must not change while the script runs.
    current_ = &c;
    std::string why;
    switch (c.kind) {
    case K::Wait:
        waitLeft_ = c.frames;
        break;
    case K::Press:
        controls_.press(c.control);
        break;
    case K::Release:
        controls_.release(c.control);
        break;
    case K::Hold:
        controls_.press(c.control);
        // A hold of 0 frames is pressed and released within one beforeFrame() call, with no frame
        // between.
        waitLeft_ = c.frames;
        holding_ = true;
        break;
    case K::Click:
        click(c);
        break;
    // Without a frame count waitLeft_ is left alone, so the next command runs at once with the
    // finger still down and a second touch can join it.
    case K::Touch:
        if (!fingers_.down(c.path, why)) {
            stop(c, why);
        } else if (c.frames > 0) {
            waitLeft_ = c.frames;
            liftAfterWait_ = c.path;
        }
        break;
    case K::Lift:
        if (!fingers_.up(c.path, why))
            stop(c, why);
        break;
    case K::Type:
        type(c);
        break;
    case K::Autopilot:
        if (!autopilot_.engage())
            stop(c, "the autopilot drives in the GamePlay scene, which is not loaded");
        break;
    case K::Screenshot:
        if (!settings_.screenshot)
            out_ << where(c) << ": skipped, a headless run has no picture\n";
        else if (!settings_.screenshot(c.path, why))
            stop(c, why);
        else
            engine_.log("screenshot of frame " + std::to_string(engine_.time().frameCount()) +
                        " written to " + c.path);
        break;
    case K::Interstitial:
        if (settings_.showInterstitial)
            settings_.showInterstitial();
        else
            stop(c, "this run has no ad service");
        break;
    case K::Quit:
        ended_ = true;
        break;
    // The expect kinds land here, so a new Kind needs its own case above or it is handled as an
    // expectation.
    default:
        expect(c);
        break;
    }
}

// Calls the button directly and sends no pointer event, so nothing here asks what lies in front of
// it, unlike a touch. The checks go from missing object to refused tap, as each relies on the ones
// before it.
void ScriptRunner::click(const ScriptCommand& c) {
    std::string why;
    GameObject* o = ObjectPath::find(engine_, c.path, why);
    UiButton* button = o ? o->getComponent<UiButton>() : nullptr;
    if (!o)
        stop(c, why);
    else if (!button)
        stop(c, "'" + c.path + "' has no button");
    else if (!o->activeInHierarchy() || !button->enabled())
        stop(c, "'" + c.path + "' is not shown, so it cannot be clicked");
    else if (!button->interactable)
        stop(c, "'" + c.path + "' does not take taps now");
    else
        button->click();
}

void ScriptRunner::type(const ScriptCommand& c) {
    std::string why;
    GameObject* o = ObjectPath::find(engine_, c.path, why);
    UiInputField* field = o ? o->getComponent<UiInputField>() : nullptr;
    if (!o) {
        stop(c, why);
    } else if (!field) {
        stop(c, "'" + c.path + "' has no text field");
    } else if (!o->activeInHierarchy() || !field->enabled()) {
        stop(c, "'" + c.path + "' is not shown, so nothing can be typed into it");
    } else {
        field->focus();
        field->type(c.value);
        field->endEdit();
    }
}

std::string ScriptRunner::profileValue(const std::string& key, bool& stored) const {
    // What the disk holds, not what the game keeps in memory: a value the profile could not
    // store does not count as saved.
    const PreferenceStore& prefs = engine_.prefs();
    std::string why;
    // stored tells a value read from disk apart from the explanations returned further down.
    const std::optional<std::string> onDisk = prefs.storedValue(key, why);
    stored = onDisk.has_value();
    if (onDisk)
        return *onDisk;
    if (!why.empty())
        return "unreadable (" + why + ")";
    for (const auto& [k, value] : prefs.entries())
        if (k == key)
            return value + " in memory only, not saved (" + prefs.saveProblem() + ")";
    return "not set";
}

void ScriptRunner::expect(const ScriptCommand& c) {
    using K = ScriptCommand::Kind;
    std::string found, why;
    bool held = false;
    if (c.kind == K::ExpectProfile) {
        found = profileValue(c.key, held);
        // Without the stored flag, expect profile K = "not set" would hold for a key that is
        // missing.
        held = held && found == c.value;
    } else if (c.kind == K::ExpectOutcome) {
        found = RunOutcome::name(outcome_.state());
        held = found == c.value;
    } else {
        GameObject* o = ObjectPath::find(engine_, c.path, why);
        // A missing object stops the script and is not counted as an expectation, even for expect
        // active PATH = false.
        if (!o)
            return stop(c, why);
        if (c.kind == K::ExpectActive) {
            // An object waiting to be destroyed counts as not shown, though it can still be found.
            const bool shown = o->activeInHierarchy() && !o->pendingDestroy();
            found = shown ? "true" : "false";
            held = shown == c.flag;
        } else if (const UiText* text = o->getComponent<UiText>()) {
            found = "\"" + text->text + "\"";
            held = text->text == c.value;
        } else {
            found = "an object without text";
        }
    }
    ++expectations_;
    if (held)
        return;
    ++failures_;
    err_ << "parkbay: " << where(c) << ": found " << found << "\n";
    engine_.log("script expectation failed at " + where(c) + ": found " + found);
}

// Fingers are lifted and the outcome is looked at once more however the script ended; only the
// messages below are for a script that was cut short.
void ScriptRunner::finish() {
    fingers_.liftAll();
    outcome_.observe();
    if (ended_)
        return;
    // The run ended first: a stop signal came, the window was closed or the game quit.
    const int signal = StopSignals::caught();
    // No command has run yet, so there is no script line to name, and only a signal is reported.
    if (!current_) {
        if (signal)
            err_ << "parkbay: " << PrintableText::of(settings_.name) << ": stopped by signal "
                 << signal << " before the script began\n";
        return;
    }
    if (signal)
        err_ << "parkbay: " << where(*current_) << ": stopped by signal " << signal << " here\n";
    else
        err_ << "parkbay: " << where(*current_) << ": the run ended before the script did\n";
}

} // namespace pb
