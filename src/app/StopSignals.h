// StopSignals: lets SIGINT and SIGTERM end the game cleanly. install() sets handlers that only
// note the signal (async-signal-safe; the window stack tells SDL to leave both alone); the frame
// loop (FrameLoop, headless or windowed) reads caught() before every frame and stops, so main()
// returns normally and the profile is closed by its destructor. Before the frames the App reads
// it after each step of its start (and the profile's wait for another program reads it), and no
// step blocks on a file, so a signal ends any phase soon. A second signal of the same
// kind ends the process at once, for a game that no longer reaches its next frame. Installed by
// main().
#pragma once

namespace pb {

class StopSignals {
  public:
    static void install();
    // The number of the first stop signal caught, 0 when none has come.
    static int caught();
};

} // namespace pb
