// HostServices: what the game asks of the device beyond the engine: vibration, opening a link,
// quitting, the system memory and the log. The app hands the engine one implementation (SDL on a
// desktop, HeadlessHostServices without a window); tests pass a recording fake.
#pragma once

#include <string>

namespace pb {

class HostServices {
  public:
    virtual ~HostServices() = default;
    virtual void vibrate() = 0;
    // A short buzz of about `milliseconds` (a knock, not an outcome); a host that cannot time
    // its vibration gives its usual one.
    virtual void vibrateFor(int milliseconds) {
        (void)milliseconds;
        vibrate();
    }
    // Opens `url` in the user's browser. Never goes through a shell. Returns false when the
    // host refused the link or reports that no browser took it, so the caller can say so.
    virtual bool openUrl(const std::string& url) = 0;
    virtual void quit() = 0;
    // Whether the game has asked to quit: the frame loop ends the run after that frame.
    virtual bool quitRequested() const = 0;
    virtual int systemMemoryMB() const = 0;
    virtual void log(const std::string& line) = 0;
    // Called after every frame: a buffered log writes out what has waited a second.
    virtual void flushLogIfDue() {}
};

} // namespace pb
