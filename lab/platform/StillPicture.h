#pragma once
#include <functional>

// While the lab is paused and nobody touches it, its picture does not change: drawing it again
// every tick would keep a core busy for nothing. The lab's idle callback runs the engine's tick
// and frame only when something may have changed: the lab runs, an event came in (a key, the
// mouse, a new window size), or the picture has just become still (the last frame before it
// must show the final state, a message gone for instance). Otherwise it waits a little for the
// next event.
namespace stillpicture {

// `still` tells whether the lab's picture holds still now (paused, no message showing, no
// drag). Registers the lab's idle and input callbacks in front of the engine's; call after the
// engine has registered its own. The browser build draws every frame (web/StillPictureWeb.cpp).
// The mouse wheel, which the engine leaves, goes to `wheel` with the pointer's window pixel and
// the notches turned, down (towards the user) for more than 0.
void install(std::function<bool()> still, std::function<void(int x, int y, int notches)> wheel);

// The bookkeeping, apart from GLUT: whether the next idle call should tick and draw.
class Gate {
public:
    // An event came in: draw a few frames, so that what follows from it (a hover colour, a
    // screenshot taken at the end of a frame) is shown too.
    void touched() { owed = settleFrames; }
    // Whether to tick now, given whether the picture holds still.
    bool wantsFrame(bool still);
    // A tick and its frame were done.
    void framed();

    static constexpr int settleFrames = 3;

private:
    int owed = settleFrames;
    bool wasStill = false;
};

}  // namespace stillpicture
