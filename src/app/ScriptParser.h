// ScriptParser: reads a play script, a plain-text list of timed commands, one a line; `#`
// starts a comment (outside quotes) and blank lines are skipped:
//
//   wait S | wait N frames          let S seconds (or N frames) of the game run
//   press C | release C             hold down or let go of control C
//   hold C S | hold C N frames      press C, wait, release it
//   click PATH                      tap the UiButton at PATH (object names from a root)
//   tap PATH                        a finger down on PATH's middle and up a frame later
//   touch PATH for S | N frames     a finger held on PATH, then lifted (the on-screen pedals)
//   touch PATH | lift PATH          a finger put on PATH until lifted, for several at once
//   type PATH = "TEXT"              tap the text field at PATH and type TEXT into it
//   autopilot                       let the autopilot drive until the run has an outcome
//   interstitial                    the ad service's interstitial, now or once one has loaded
//   screenshot FILE                 write the window's picture (skipped in a headless run)
//   expect profile KEY = VALUE      the profile's stored value for KEY
//   expect text PATH = "TEXT"       the UiText at PATH
//   expect active PATH = true|false whether the object at PATH is shown
//   expect outcome completed|failed|driving|left
//   quit                            end the script here
//
// Controls are throttle, brake, left, right, handbrake, boost and reverse. Used by the app for
// --script; every line is checked before any runs, so a typo never stops a run half-way.
#pragma once

#include "app/ScriptCommand.h"

#include <string>
#include <vector>

namespace pb {

class ScriptParser {
  public:
    struct Result {
        std::vector<ScriptCommand> commands;
        std::string error; // empty when every line is good
        int errorLine = 0;
        std::string errorSource; // the bad line as written
    };

    static Result parse(const std::string& text);
    // The control names a script may press.
    static const std::vector<std::string>& controls();
};

} // namespace pb
