/*
 * Turns the text of a keys file into bindings and back. parse() starts from defaults(), overwrites
 * the actions the text lists, and hands the result over only when no fault was found. Clashes are
 * looked for in two passes: against earlier lines while reading, then against the untouched
 * defaults once it is known which actions the text leaves out. Names are compared without regard
 * to case but stored as written, and toText() writes them in the form parse() reads.
 */
#include "engine/input/KeyBindings.h"

#include <algorithm>
#include <cctype>

namespace pb {
namespace {

std::string trim(const std::string& s) {
    // Lines are split at '\n' alone, so dropping '\r' here is what lets files with CRLF endings
    // parse.
    const auto space = [](unsigned char c) { return c == ' ' || c == '\t' || c == '\r'; };
    std::size_t b = 0, e = s.size();
    while (b < e && space(s[b]))
        ++b;
    while (e > b && space(s[e - 1]))
        --e;
    return s.substr(b, e - b);
}

std::string lower(std::string s) {
    // tolower is undefined for negative values, which a plain char may hold for bytes above 127;
    // hence the cast.
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

bool sameName(const std::string& a, const std::string& b) {
    return lower(a) == lower(b);
}

bool holds(const std::vector<std::string>& keys, const std::string& key) {
    return std::any_of(keys.begin(), keys.end(),
                       [&](const std::string& k) { return sameName(k, key); });
}

// Empty entries are kept so that parse() can report them: "Up,,W" gives "Up", "" and "W", and a
// trailing comma gives a last empty entry.
std::vector<std::string> splitKeys(const std::string& list) {
    std::vector<std::string> keys;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = list.find(',', start);
        keys.push_back(trim(list.substr(start, comma - start)));
        if (comma == std::string::npos)
            return keys;
        start = comma + 1;
    }
}

// The player's text in a message: in quotes, control bytes shown as '?', a long line cut short
// (at a character boundary, so a name in UTF-8 stays whole).
std::string quoted(const std::string& s) {
    constexpr std::size_t kLongest = 40;
    std::size_t n = std::min(s.size(), kLongest);
    // s[n] is the first byte left out; while it is a continuation byte the cut falls inside a
    // character. With a two-byte character at bytes 39 and 40, n steps from 40 back to 39 and the
    // whole character is dropped.
    while (n < s.size() && n > 0 && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80)
        --n;
    std::string shown = s.substr(0, n);
    for (char& c : shown)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            c = '?';
    return "\"" + shown + (n < s.size() ? "...\"" : "\"");
}

} // namespace

KeyBindings KeyBindings::defaults() {
    KeyBindings b;
    b.actions_ = {
        {"throttle", Key::Up, {"Up", "W"}},
        {"brake", Key::Down, {"Down", "S"}},
        {"left", Key::Left, {"Left", "A"}},
        {"right", Key::Right, {"Right", "D"}},
        {"handbrake", Key::Space, {"Space"}},
        {"boost", Key::LeftShift, {"Left Shift"}},
        {"reset", Key::R, {"R"}},
        {"pause", Key::Escape, {"Escape"}},
        {"camera", Key::C, {"C"}},
    };
    return b;
}

const KeyBindings::Action* KeyBindings::action(const std::string& name) const {
    for (const Action& a : actions_)
        if (sameName(a.name, name))
            return &a;
    return nullptr;
}

bool KeyBindings::parse(const std::string& text, KeyBindings& out, std::string& error,
                        const IsKeyName& isKeyName) {
    if (text.size() > kMaxTextBytes) {
        error = "is larger than " + std::to_string(kMaxTextBytes / 1024) +
                " KB, which is no keys file (a keys file is a few lines)";
        return false;
    }
    KeyBindings result = defaults();
    // Runs parallel to result.actions_. Line numbers start at 1, so 0 can stand for an action not
    // given so far.
    std::vector<int> givenOn(result.actions_.size(), 0); // the line that set each action
    const auto fail = [&](int line, const std::string& why) {
        error = "line " + std::to_string(line) + ": " + why;
        return false;
    };

    // Editors on some systems start a text file with a byte order mark.
    const std::size_t bom = text.rfind("\xEF\xBB\xBF", 0) == 0 ? 3 : 0;
    int lineNo = 0;
    // The <= lets an empty text, or the end after a final newline, count as one more blank line.
    // The loop still ends, because start then moves to one past the size.
    for (std::size_t start = bom; start <= text.size();) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string line = trim(text.substr(start, end - start));
        start = end + 1;
        ++lineNo;
        if (line.empty() || line[0] == '#')
            continue;

        // Only the first "=" splits the line, so a key name may contain one: "pause = Keypad ="
        // binds the key "Keypad =".
        const std::size_t eq = line.find('=');
        if (eq == std::string::npos)
            return fail(lineNo, quoted(line) + " has no \"=\"; write it as action = key, key");
        const std::string name = trim(line.substr(0, eq));
        if (name.empty())
            return fail(lineNo, "no action before \"=\"");
        const Action* known = result.action(name);
        if (!known) {
            std::string names;
            for (const Action& a : result.actions_)
                names += (names.empty() ? "" : ", ") + a.name;
            return fail(lineNo,
                        "unknown action " + quoted(name) + " (the actions are " + names + ")");
        }
        // action() returns a const pointer into result.actions_. Its offset gives the index shared
        // with givenOn and a way to the writable entry; nothing may resize the vector while these
        // are in use.
        const std::size_t index = known - result.actions_.data();
        Action& act = result.actions_[index];
        if (givenOn[index])
            return fail(lineNo, act.name + " is given twice (first on line " +
                                    std::to_string(givenOn[index]) + ")");

        const std::string list = trim(line.substr(eq + 1));
        if (list.empty())
            return fail(lineNo, "no keys for " + act.name);
        const std::vector<std::string> keys = splitKeys(list);
        for (std::size_t k = 0; k < keys.size(); ++k) {
            const std::string& key = keys[k];
            if (key.empty())
                return fail(lineNo, "an empty key name in the list for " + act.name);
            if (!isKeyName(key))
                return fail(lineNo, "unknown key " + quoted(key) + " for " + act.name);
            // Looks only at the keys before position k, since a search of the full list would find
            // the key itself.
            if (holds({keys.begin(), keys.begin() + k}, key))
                return fail(lineNo, "key " + quoted(key) + " is listed twice for " + act.name);
            // A key drives one action only; an earlier line already took this one.
            for (std::size_t o = 0; o < result.actions_.size(); ++o)
                if (givenOn[o] && holds(result.actions_[o].keys, key))
                    return fail(lineNo, "key " + quoted(key) + " for " + act.name +
                                            " is already bound to " + result.actions_[o].name +
                                            " on line " + std::to_string(givenOn[o]));
        }
        // Replaces the default keys rather than adding to them: after "throttle = W", Up no longer
        // drives the throttle. Marking the line only now keeps the action out of the clash search
        // above while its own keys are checked.
        act.keys = keys;
        givenOn[index] = lineNo;
    }

    // The actions the file leaves out keep their default keys, which a listed action must not
    // take. Checked in line order, so the first line at fault is the one named.
    std::vector<std::size_t> order;
    for (std::size_t i = 0; i < givenOn.size(); ++i)
        if (givenOn[i])
            order.push_back(i);
    std::sort(order.begin(), order.end(),
              [&](std::size_t a, std::size_t b) { return givenOn[a] < givenOn[b]; });
    // This has to wait until the whole text is read, because a later line may free a default key.
    // "throttle = A" alone fails, as A belongs to left; with "left = J" on any other line, and J a
    // known key, both are accepted.
    for (std::size_t i : order)
        for (const std::string& key : result.actions_[i].keys)
            for (std::size_t o = 0; o < result.actions_.size(); ++o)
                if (!givenOn[o] && holds(result.actions_[o].keys, key))
                    return fail(givenOn[i],
                                "key " + quoted(key) + " for " + result.actions_[i].name + " is " +
                                    result.actions_[o].name + "'s default key (give " +
                                    result.actions_[o].name + " other keys in this file too)");
    // The one place `out` is written, so each earlier failure leaves the caller's bindings
    // untouched.
    out = std::move(result);
    return true;
}

std::string KeyBindings::toText() const {
    std::string text =
        "# ParkBay keys: which keyboard keys drive the car and pause the game.\n"
        "# Each line reads  action = key, key  (one key or several, separated by commas).\n"
        "# Keys are named as SDL names them, in any case, for example: Up, W, 1, Space,\n"
        "# Left Shift, Right Ctrl, Return, Tab, Escape, F1, Keypad 8.\n"
        "# A key drives one action only; an action left out keeps its default keys.\n"
        "# A line starting with # is a comment. Delete this file to bring the default keys "
        "back.\n"
        "# Game controllers are not changed by this file.\n"
        "\n";
    for (const Action& a : actions_) {
        text += a.name + " =";
        // The first key gets just a space, since the "=" is already there; later ones get a comma:
        // "throttle = Up, W".
        for (std::size_t k = 0; k < a.keys.size(); ++k)
            text += (k ? ", " : " ") + a.keys[k];
        text += "\n";
    }
    return text;
}

} // namespace pb
