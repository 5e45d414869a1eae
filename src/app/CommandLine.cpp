#include "app/CommandLine.h"

#include <charconv>

namespace pb {
namespace {

bool parseInt(const std::string& text, int min, int max, int& out) {
    int v = 0;
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, v);
    if (ec != std::errc() || p != end || v < min || v > max)
        return false;
    out = v;
    return true;
}

} // namespace

std::string CommandLine::usage() {
    return "usage: parkbay [--help] [--version] [--profile PATH] [--dump-profile] [--headless "
           "--frames N]\n"
           "               [--size WxH] [--fullscreen] [--screenshot FILE --frames N] [--scene "
           "NAME]\n"
           "               [--log PATH] [--car-report]";
}

std::string CommandLine::help() {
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
           "  --car-report         print the handling figures of every car and exit\n";
}

CommandLine::Result CommandLine::parse(const std::vector<std::string>& args) {
    Result r;
    RunOptions& o = r.options;
    auto fail = [&](const std::string& why) {
        r.error = why;
        return r;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0)
                return false;
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--dump-profile") {
            o.dumpProfile = true;
        } else if (a == "--car-report") {
            o.carReport = true;
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--frames") {
            if (!value(v) || !parseInt(v, 1, 100000000, o.frames))
                return fail("--frames needs a whole number of frames from 1 to 100000000");
        } else if (a == "--profile") {
            if (!value(o.profilePath) || o.profilePath.empty())
                return fail("--profile needs a file path");
        } else if (a == "--log") {
            if (!value(o.logPath) || o.logPath.empty())
                return fail("--log needs a file path");
        } else if (a == "--screenshot") {
            if (!value(o.screenshotPath) || o.screenshotPath.empty())
                return fail("--screenshot needs a PNG file path");
        } else if (a == "--scene") {
            if (!value(o.scene) || o.scene.empty())
                return fail("--scene needs a scene name");
        } else if (a == "--size") {
            const auto x = value(v) ? v.find('x') : std::string::npos;
            if (x == std::string::npos || !parseInt(v.substr(0, x), 320, 7680, o.width) ||
                !parseInt(v.substr(x + 1), 240, 4320, o.height))
                return fail("--size needs WIDTHxHEIGHT, from 320x240 to 7680x4320");
        } else {
            return fail("unknown option '" + a + "'");
        }
    }
    if (o.headless && o.frames < 0)
        return fail("--headless needs --frames N");
    if (!o.screenshotPath.empty() && o.frames < 0)
        return fail("--screenshot needs --frames N");
    if (!o.screenshotPath.empty() && o.headless)
        return fail("--screenshot renders a window and cannot be combined with --headless");
    return r;
}

} // namespace pb
