#pragma once

// The display callback: one complete frame, from the frame-rate count to the buffer swap.
void onDisplay();
// Closes the frame-rate window when the previous frame ended more than 1000 ms after it began.
void updateFrameRate();
