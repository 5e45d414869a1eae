/*
 * Turns script text into a list of checked commands, or into the first error with its line number
 * and no commands. parse() goes line by line, cuts the comment and hands the rest to parseLine(),
 * which picks a helper by the first word. The helpers fill one ScriptCommand and return false with
 * a reason in why. Paths are cut from the line itself and not from the word list, so names with
 * spaces survive.
 */
#include "app/ScriptParser.h"

#include "engine/core/PrintableText.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string_view>

namespace pb {
namespace {

// Both limits keep a frame count within a 32-bit int: 86400 s make 5184000 frames, and a count
// given in frames ends at 100000000.
constexpr double kMaxSeconds = 24.0 * 3600.0;
constexpr long kMaxFrames = 100000000;

std::string trim(const std::string& s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return {};
    return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

// The line without its comment: from the first '#' outside double quotes.
std::string withoutComment(const std::string& line) {
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        // In type A = "x\"#1" # note the escaped quote does not close the text, so the first # is
        // kept and the line is cut at the second. Outside quotes a backslash is an ordinary
        // character.
        if (line[i] == '\\' && quoted && i + 1 < line.size())
            ++i;
        else if (line[i] == '"')
            quoted = !quoted;
        else if (line[i] == '#' && !quoted)
            return line.substr(0, i);
    }
    return line;
}

std::vector<std::string> words(const std::string& s) {
    std::istringstream in(s);
    std::vector<std::string> out;
    for (std::string w; in >> w;)
        out.push_back(w);
    return out;
}

// A duration: "S" seconds or "N frames", into whole 1/60 s frames.
bool duration(const std::vector<std::string>& w, std::size_t at, int& frames, std::string& why) {
    // The subtraction is unsigned, so at must not exceed w.size(). wait passes 1 with its verb
    // present, hold checks for three words first, and touch passes 0.
    const std::size_t n = w.size() - at;
    if (n == 2 && (w[at + 1] == "frames" || w[at + 1] == "frame")) {
        char* end = nullptr;
        const long v = std::strtol(w[at].c_str(), &end, 10);
        // *end catches trailing junk as in 12x. A number too big for long comes back as the
        // largest or smallest long, which the range check refuses.
        if (*end != '\0' || w[at].empty() || v < 0 || v > kMaxFrames) {
            why = "'" + w[at] + "' is not a whole number of frames from 0 to 100000000";
            return false;
        }
        frames = static_cast<int>(v);
        return true;
    }
    if (n == 1) {
        char* end = nullptr;
        const double s = std::strtod(w[at].c_str(), &end);
        // strtod also reads inf and nan, which isfinite turns away.
        if (*end != '\0' || w[at].empty() || !std::isfinite(s) || s < 0 || s > kMaxSeconds) {
            why = "'" + w[at] + "' is not a number of seconds from 0 to 86400";
            return false;
        }
        // Rounds to the nearest frame: 0.5 s gives 30, 0.02 s is 1.2 and gives 1, and 0.005 s is
        // 0.3 and gives 0.
        frames = static_cast<int>(std::lround(s * 60.0));
        return true;
    }
    why = "needs a duration: seconds, or N frames";
    return false;
}

// "TEXT" with \" and \\ escapes, or a bare word; false when the quotes do not close.
bool unquote(const std::string& s, std::string& out) {
    if (s.empty() || s.front() != '"') {
        out = s;
        return true;
    }
    out.clear();
    for (std::size_t i = 1; i < s.size(); ++i) {
        if (s[i] == '\\' && i + 1 < s.size()) {
            out += s[++i];
        } else if (s[i] == '"') {
            // The closing quote has to be the last character, so "a" b is refused.
            return i + 1 == s.size();
        } else {
            out += s[i];
        }
    }
    return false;
}

// Splits "LEFT = RIGHT" at its first `=`; false when either side is empty.
bool splitAtEquals(const std::string& rest, std::string& left, std::string& right) {
    // A value may hold further equals signs but a path or key may not: A/B = "x=1" gives A/B and
    // "x=1".
    const auto eq = rest.find('=');
    if (eq == std::string::npos)
        return false;
    left = trim(rest.substr(0, eq));
    right = trim(rest.substr(eq + 1));
    return !left.empty() && !right.empty();
}

// What follows the first `count` words of `line`.
std::string after(const std::string& line, int count) {
    // Each round skips blanks and then one word, so expect text My Panel/Title = "Hi" with a count
    // of 2 leaves My Panel/Title = "Hi". A line that ends with the counted words gives an empty
    // string, which the callers refuse as a missing argument.
    std::size_t at = 0;
    for (int i = 0; i < count; ++i) {
        at = line.find_first_not_of(" \t", at);
        at = line.find_first_of(" \t", at);
        if (at == std::string::npos)
            return {};
    }
    return trim(line.substr(at));
}

// The search uses controls(), but the message spells the names out, so a new control has to be
// added to both, and to keyOf() in ScriptControls unless it is handled apart as reverse is.
bool isControl(const std::string& name, std::string& why) {
    const auto& all = ScriptParser::controls();
    if (std::find(all.begin(), all.end(), name) != all.end())
        return true;
    why = "unknown control '" + name +
          "' (controls: throttle, brake, left, right, handbrake, boost, reverse)";
    return false;
}

using Words = std::vector<std::string>;
using K = ScriptCommand::Kind;

// wait, press, release, hold: time passing and the player's controls.
bool parseControl(const Words& w, ScriptCommand& c, std::string& why) {
    const std::string& verb = w[0];
    if (verb == "wait") {
        c.kind = K::Wait;
        return duration(w, 1, c.frames, why);
    }
    if (verb == "hold") {
        c.kind = K::Hold;
        if (w.size() < 3) {
            why = "hold needs a control and a duration";
            return false;
        }
        c.control = w[1];
        return isControl(c.control, why) && duration(w, 2, c.frames, why);
    }
    c.kind = verb == "press" ? K::Press : K::Release;
    if (w.size() != 2) {
        why = verb + " needs one control";
        return false;
    }
    c.control = w[1];
    return isControl(c.control, why);
}

// tap PATH, lift PATH, touch PATH (down until lifted) and touch PATH for DURATION.
bool parseFinger(const std::string& line, const std::string& verb, ScriptCommand& c,
                 std::string& why) {
    c.kind = verb == "lift" ? K::Lift : K::Touch;
    c.frames = verb == "tap" ? 1 : 0;
    c.path = after(line, 1);
    if (verb == "touch") {
        // The last " for " is the separator, as a path may contain the word: touch Wait for Me for
        // 2 gives the path Wait for Me and 120 frames. The 5 below is the separator's length with
        // its two spaces. Only touch is split; in tap A for 2 the path is A for 2.
        if (const auto at = c.path.rfind(" for "); at != std::string::npos) {
            const std::string length = c.path.substr(at + 5);
            c.path = trim(c.path.substr(0, at));
            if (!duration(words(length), 0, c.frames, why))
                return false;
            // 0 frames stands for a finger that stays down until lifted, so a length that rounds
            // to 0 cannot be let through.
            if (c.frames == 0) {
                why = "a touch lasts at least one frame";
                return false;
            }
        }
    }
    if (c.path.empty())
        why = verb + " needs the path of what the finger is on";
    return !c.path.empty();
}

// expect profile KEY = VALUE, expect text PATH = "TEXT", expect active PATH = true|false.
bool parseExpectValue(const std::string& line, const std::string& what, ScriptCommand& c,
                      std::string& why) {
    // Success is read off why in the branches below, so it has to be empty on entry; parse() gives
    // each line a fresh one.
    std::string left, right;
    if (!splitAtEquals(after(line, 2), left, right)) {
        why = "expect " + what + " needs " +
              (what == "profile" ? "KEY = VALUE"
               : what == "text"  ? "PATH = \"TEXT\""
                                 : "PATH = true|false");
        return false;
    }
    if (what == "profile") {
        c.kind = K::ExpectProfile;
        c.key = left;
        if (!unquote(right, c.value))
            why = "the value's quotes do not close";
        return why.empty();
    }
    c.path = left;
    if (what == "active") {
        c.kind = K::ExpectActive;
        if (right != "true" && right != "false")
            why = "expect active needs true or false";
        c.flag = right == "true";
        return why.empty();
    }
    c.kind = K::ExpectText;
    // Unlike a profile value, the text may not be a bare word. front() is valid because
    // splitAtEquals() succeeded only with a non-empty right side.
    if (right.front() != '"' || !unquote(right, c.value))
        why = "expect text needs the text in double quotes";
    return why.empty();
}

bool parseExpect(const std::string& line, const Words& w, ScriptCommand& c, std::string& why) {
    const std::string what = w.size() > 1 ? w[1] : "";
    if (what == "outcome") {
        c.kind = K::ExpectOutcome;
        if (w.size() == 3 &&
            (w[2] == "completed" || w[2] == "failed" || w[2] == "driving" || w[2] == "left")) {
            c.value = w[2];
            return true;
        }
        why = "expect outcome needs completed, failed, driving or left";
        return false;
    }
    if (what != "profile" && what != "text" && what != "active") {
        why = "expect needs profile, text, active or outcome";
        return false;
    }
    return parseExpectValue(line, what, c, why);
}

// One command line into `c`; false with the reason in `why`.
bool parseLine(const std::string& line, ScriptCommand& c, std::string& why) {
    const auto w = words(line);
    // Needs at least one word: parse() skips empty lines and does not call this for a line with a
    // control character.
    const std::string& verb = w[0];
    if (verb == "wait" || verb == "press" || verb == "release" || verb == "hold")
        return parseControl(w, c, why);
    if (verb == "tap" || verb == "lift" || verb == "touch")
        return parseFinger(line, verb, c, why);
    if (verb == "click" || verb == "screenshot") {
        c.kind = verb == "click" ? K::Click : K::Screenshot;
        c.path = after(line, 1);
        if (c.path.empty())
            why = verb == "click" ? "click needs the path of a button" : "screenshot needs a file";
        return !c.path.empty();
    }
    if (verb == "type") {
        c.kind = K::Type;
        std::string right;
        // The order matters, since front() may be called only once splitAtEquals() has found a
        // right side.
        if (!splitAtEquals(after(line, 1), c.path, right) || right.front() != '"' ||
            !unquote(right, c.value)) {
            why = "type needs PATH = \"TEXT\"";
            return false;
        }
        return true;
    }
    if (verb == "autopilot" || verb == "quit" || verb == "interstitial") {
        c.kind = verb == "autopilot" ? K::Autopilot : verb == "quit" ? K::Quit : K::Interstitial;
        if (w.size() != 1)
            why = verb + " takes nothing after it";
        return w.size() == 1;
    }
    if (verb == "expect")
        return parseExpect(line, w, c, why);
    why = "unknown command '" + verb + "'";
    return false;
}

} // namespace

const std::vector<std::string>& ScriptParser::controls() {
    static const std::vector<std::string> names = {"throttle",  "brake", "left",   "right",
                                                   "handbrake", "boost", "reverse"};
    return names;
}

ScriptParser::Result ScriptParser::parse(const std::string& text) {
    Result r;
    // A byte-order mark, as some editors write at the start of a UTF-8 file, is no command.
    const std::string_view kBom = "\xEF\xBB\xBF";
    std::istringstream in(text.compare(0, kBom.size(), kBom) == 0 ? text.substr(kBom.size())
                                                                  : text);
    int number = 0;
    for (std::string raw; std::getline(in, raw);) {
        ++number;
        // The CR of a CRLF line end goes before raw is checked for control characters.
        if (!raw.empty() && raw.back() == '\r')
            raw.pop_back();
        const std::string line = trim(withoutComment(raw));
        // raw is looked at as well, so a control character inside a comment is still reported and
        // not skipped with it.
        if (line.empty() && !PrintableText::hasControl(raw))
            continue; // a blank line or a comment
        ScriptCommand c;
        c.line = number;
        c.source = line;
        std::string why;
        // A NUL or another control byte would cut a word short unseen ("wait 1<NUL>junk").
        const bool control = PrintableText::hasControl(raw);
        if (control)
            why = "holds a control character; a script is plain text";
        // control is tested first, which keeps parseLine() from getting a line that is empty once
        // its comment is cut.
        if (control || !parseLine(line, c, why)) {
            r.errorSource = control ? raw : line;
            r.error = why;
            r.errorLine = number;
            // The good commands before the error are dropped too, so a caller cannot start half a
            // script.
            r.commands.clear();
            return r;
        }
        r.commands.push_back(std::move(c));
    }
    return r;
}

} // namespace pb
