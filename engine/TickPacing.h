#pragma once

// The idle callback: one simulation tick once the clock has passed the deadline, then a redisplay.
void onIdle();
// One simulation tick of every scene object.
void advanceScene();
