// ScriptCommand: one parsed line of a play script (see ScriptParser for the format): what to do,
// with its arguments and the line it came from, for messages. Made by ScriptParser, carried out
// by ScriptRunner.
#pragma once

#include <string>

namespace pb {

struct ScriptCommand {
    enum class Kind {
        Wait,          // frames
        Press,         // control
        Release,       // control
        Hold,          // control, frames
        Click,         // path
        Touch,         // path, frames: a finger on path for frames (tap: 1), or left down (0)
        Lift,          // path: the finger on path comes up
        Type,          // path, value: typed into the text field at path
        Autopilot,     //
        Interstitial,  //
        Screenshot,    // file
        ExpectProfile, // key, value
        ExpectText,    // path, value
        ExpectActive,  // path, flag
        ExpectOutcome, // value: "completed", "failed", "driving" or "left"
        Quit,
    };

    Kind kind = Kind::Quit;
    int line = 0;       // 1-based line number in the script
    std::string source; // the line as written, without its comment
    std::string control;
    std::string path; // a UI path for click, text and active; the file for screenshot
    std::string key;
    std::string value;
    int frames = 0;
    bool flag = false;
    bool atEnd = false; // taken when the run ends, even at the frame cap (--screenshot FILE)
};

} // namespace pb
