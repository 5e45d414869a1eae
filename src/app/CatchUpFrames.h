// CatchUpFrames: how many fixed 1/60 s frames a play script runs in the browser before the page
// shows the next picture. The page draws as fast as the device lets it, often far below 60
// frames a second; running one fixed frame per picture would leave the game clock crawling
// behind the wall clock. Instead the script runs as many fixed frames as the wall time since the
// last picture holds, up to the physics steps a player's frame may take (Time's cap), and only
// the last of them is drawn. Every frame stays the same 1/60 s with the script's input applied,
// so the run, its coins and its frame of completion are those of the desktop and headless runs.
// Pure arithmetic on the wall seconds it is given; made by the app for a browser's script run.
#pragma once

namespace pb {

class CatchUpFrames {
  public:
    // The fixed frames to run now, `wallSeconds` after the previous picture: at least one, at
    // most Time::kMaxStepsPerFrame. A part of a frame left over counts towards the next call;
    // time beyond the cap is dropped, as a player's clock drops it.
    int framesFor(double wallSeconds);

  private:
    double carry_ = 0.0; // frames owed from earlier calls, below one
};

} // namespace pb
