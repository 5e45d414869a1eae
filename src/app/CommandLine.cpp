/*
 * Turns the argument list into RunOptions or a single error text, and holds the usage and help
 * texts. The parse loop offers each argument first to the flags without a value, then to those
 * with one, which may consume the argument after it. It stops at the first error; when there is
 * none, the combination check runs over the complete options, so the order of flags does not
 * matter to it. That check also changes options: it can fill in the scene and settle whether a run
 * is windowed or headless.
 */
#include "app/CommandLine.h"

#include "engine/render/RenderScaleChoice.h"
#include "profile/SceneNames.h"

#include <charconv>
#include <climits>
#include <functional>

namespace pb {
namespace {

// Accepts text only if all of it is a decimal number in range: "12" passes, while "12x" stops
// short of the end, and "", "+5" and " 5" do not parse. A number too large for int sets ec instead
// of wrapping. `out` keeps its old value on refusal.
bool parseInt(const std::string& text, int min, int max, int& out) {
    int v = 0;
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, v);
    if (ec != std::errc() || p != end || v < min || v > max)
        return false;
    out = v;
    return true;
}

// The driving choices, or why they do not go together. Choosing a level, mode or car (or the
// autopilot) starts the driving scene.
std::string checkDriving(RunOptions& o) {
    if (o.autopilot && !o.scriptPath.empty())
        return "--autopilot and --script cannot be combined; a script runs the autopilot with its "
               "'autopilot' command";
    // A negative level means none was given, so --level 0 already counts as a choice here.
    if (o.free && (o.level >= 0 || o.night))
        return "--free drives the free-driving area; it takes no --level or --night";
    if (!o.choosesDrive() && !o.autopilot)
        return {};
    // An explicit --scene is kept, so that the next check can refuse one that contradicts the
    // driving flags; only a missing one is filled in.
    if (o.scene.empty())
        o.scene = SceneNames::gamePlay;
    if (o.scene != SceneNames::gamePlay)
        return std::string("--level, --night, --free, --car and --autopilot drive in the ") +
               SceneNames::gamePlay + " scene, not in '" + o.scene + "'";
    return {};
}

// What a run's flags said beyond the options themselves.
struct Seen {
    // --size does not set o.window by itself; checkCombination uses this to open a window for a
    // scripted run.
    bool size = false;   // --size
    // Kept apart from o.window, which --fullscreen and --screenshot set too, so that the clash
    // with --headless can name the flag that was really typed.
    bool window = false; // --window itself
};

// A flag without a value; false when `a` is none.
bool takeSwitch(const std::string& a, RunOptions& o, Seen& seen) {
    if (a == "--help" || a == "-h")
        o.help = true;
    else if (a == "--version")
        o.version = true;
    else if (a == "--headless")
        o.headless = true;
    else if (a == "--dump-profile")
        o.dumpProfile = true;
    else if (a == "--car-report")
        o.carReport = true;
    else if (a == "--timings")
        o.timings = true;
    else if (a == "--fullscreen")
        o.fullscreen = o.window = true;
    else if (a == "--window")
        o.window = seen.window = true;
    else if (a == "--night")
        o.night = true;
    else if (a == "--free")
        o.free = true;
    else if (a == "--autopilot")
        o.autopilot = true;
    else
        return false;
    return true;
}

// A flag with a value, read through `value` (false when none follows); the error of a bad or
// missing value, "unknown option" for a flag that is not one, or empty.
std::string takeValued(const std::string& a, const std::function<bool(std::string&)>& value,
                       RunOptions& o, Seen& seen) {
    std::string v;
    // An empty argument, as from an unset shell variable in quotes, is refused like a missing one;
    // otherwise it would look the same as the flag not being given.
    auto text = [&](std::string& out, const char* why) {
        return value(out) && !out.empty() ? std::string() : std::string(why);
    };
    if (a == "--level")
        return value(v) && parseInt(v, 0, INT_MAX, o.level)
                   ? ""
                   : "--level needs a level number (a whole number from 1)";
    if (a == "--car")
        return value(v) && parseInt(v, 0, INT_MAX, o.car)
                   ? ""
                   : "--car needs a car number (0 is the first car)";
    if (a == "--frames")
        return value(v) && parseInt(v, 1, 100000000, o.frames)
                   ? ""
                   : "--frames needs a whole number of frames from 1 to 100000000";
    if (a == "--render-scale") {
        const auto choice = value(v) ? RenderScaleChoice::parseFlag(v) : std::nullopt;
        // The -1 stored for a bad value goes no further as a choice, since the error returned next
        // ends parsing.
        o.renderScale = choice.value_or(-1);
        return choice ? "" : "--render-scale needs auto, 1, 0.75 or 0.5";
    }
    if (a == "--check-content") {
        o.checkContent = true;
        // The result is ignored on purpose: when another flag or nothing follows, the folder stays
        // empty and App checks its default data folder.
        value(o.checkContentDir); // the folder is optional
        return {};
    }
    if (a == "--script")
        return text(o.scriptPath, "--script needs a script file");
    if (a == "--profile")
        return text(o.profilePath, "--profile needs a file path");
    if (a == "--log")
        return text(o.logPath, "--log needs a file path");
    if (a == "--screenshot")
        return text(o.screenshotPath, "--screenshot needs a PNG file path");
    if (a == "--scene")
        return text(o.scene, "--scene needs a scene name");
    if (a == "--size") {
        // For "1280x720" x is 4, giving "1280" and "720". Only the first 'x' splits, so
        // "1280x720x2" leaves "720x2", which parseInt refuses.
        const auto x = value(v) ? v.find('x') : std::string::npos;
        seen.size = true;
        if (x == std::string::npos || !parseInt(v.substr(0, x), 320, 7680, o.width) ||
            !parseInt(v.substr(x + 1), 240, 4320, o.height))
            return "--size needs WIDTHxHEIGHT, from 320x240 to 7680x4320";
        return {};
    }
    return "unknown option '" + a + "'";
}

// Whether the flags go together; settles headless or windowed for scripted runs.
std::string checkCombination(RunOptions& o, const Seen& seen) {
    // Runs first because it may set the scene, and its errors take precedence over those about
    // windows.
    if (const std::string why = checkDriving(o); !why.empty())
        return why;
    if (o.headless && seen.window)
        return "--headless and --window ask for opposite things";
    // Must come before the scripted branch, which reads o.window to decide whether the script gets
    // a window.
    if (!o.screenshotPath.empty())
        o.window = true;
    if (o.scripted()) {
        // A plain --window was refused above, so o.window can only come from the two flags named
        // here.
        if (o.headless && o.window)
            return "--headless cannot be combined with --fullscreen or --screenshot";
        // A script or the autopilot plays without a window unless one is asked for; the frame
        // count is then only a cap.
        o.window = !o.headless && (o.window || seen.size);
        // Exactly one of the two is set from here on. --autopilot alone gives window false and
        // headless true; with --size 800x600 it gives window true and headless false; --headless
        // with --size stays headless.
        o.headless = !o.window;
        return {};
    }
    // A negative count means --frames was not given. Without a script to end it, a headless run
    // would have no last frame; scripted runs have already returned.
    if (o.headless && o.frames < 0)
        return "--headless needs --frames N";
    if (!o.screenshotPath.empty() && o.frames < 0)
        return "--screenshot needs --frames N";
    if (!o.screenshotPath.empty() && o.headless)
        return "--screenshot renders a window and cannot be combined with --headless";
    return {};
}

} // namespace

// App prints this after its own refusals as well. A new flag needs its place here and in help(),
// besides takeSwitch or takeValued.
std::string CommandLine::usage() {
    return "usage: parkbay [--help] [--version] [--profile PATH] [--dump-profile] [--headless "
           "--frames N]\n"
           "               [--size WxH] [--fullscreen] [--screenshot FILE --frames N] [--scene "
           "NAME]\n"
           "               [--log PATH] [--car-report] [--timings] [--level N] [--night] [--free]\n"
           "               [--car K] [--autopilot] [--script FILE] [--window] [--check-content "
           "[DIR]]\n"
           "               [--render-scale auto|1|0.75|0.5]";
}

std::string CommandLine::help() {
    // The limits and defaults in this text are written by hand, so they must be changed along with
    // the code that sets them.
    return "ParkBay - drive into the marked bay before the countdown ends.\n\n" + usage() +
           "\n\n"
           "  --help               show this help and exit\n"
           "  --version            show the version and exit\n"
           "  --profile PATH       keep the profile (progress, coins, settings) in PATH\n"
           "  --dump-profile       print every stored key=value of the profile, sorted, and exit\n"
           "  --headless           run without a window (needs --frames)\n"
           "  --frames N           run N frames, then exit\n"
           "  --size WxH           window size in pixels (default 1280x720)\n"
           "  --fullscreen         open fullscreen\n"
           "  --screenshot FILE    write frame N (of --frames N) as a PNG, then exit\n"
           "  --scene NAME         start in scene NAME instead of the main menu\n"
           "  --log PATH           write the game's log to PATH (default: the profile path + "
           ".log)\n"
           "  --car-report         print the handling figures of every car and exit\n"
           "  --timings            print where the start-up went, phase by phase, once the first\n"
           "                       frame is on screen (or the scene is built, headless)\n"
           "  --level N            drive level N (starts the GamePlay scene)\n"
           "  --night              drive the night level (with --level N, default 1)\n"
           "  --free               free driving instead of a timed level\n"
           "  --car K              drive car K (0 is the first car)\n"
           "  --autopilot          let the autopilot play the level; exits 0 completed, 3 failed,\n"
           "                       4 when --frames N came first (headless unless a window is "
           "asked)\n"
           "  --script FILE        play the timed commands of FILE (headless unless a window is\n"
           "                       asked); exits 0 when every expectation held, 1 otherwise\n"
           "  --window             run a script or the autopilot in a window\n"
           "  --check-content [DIR] check the content files of DIR (default: the data folder)\n"
           "  --render-scale S     draw the 3D scene at S of the window's size (auto, 1, 0.75,\n"
           "                       0.5) for this run, whatever the settings say\n";
}

// `args` must not include the program's name: parsing starts at index 0, and any word that is not
// a flag or a flag's value ends as an unknown option.
CommandLine::Result CommandLine::parse(const std::vector<std::string>& args) {
    Result r;
    Seen seen;
    for (std::size_t i = 0; i < args.size() && r.error.empty(); ++i) {
        auto value = [&](std::string& out) {
            // A following argument that starts with "--" is left for the loop as the next flag, so
            // "--log --headless" reports a missing path. A single dash is taken as a value:
            // "--level -3" reaches parseInt, which refuses it by range.
            if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0)
                return false;
            // Advancing the loop's own index keeps the value from being read again as a flag.
            out = args[++i];
            return true;
        };
        if (!takeSwitch(args[i], r.options, seen))
            r.error = takeValued(args[i], value, r.options, seen);
    }
    if (r.error.empty())
        r.error = checkCombination(r.options, seen);
    // On an error the options hold whatever was read before it, so `error` has to be looked at
    // first.
    return r;
}

} // namespace pb
