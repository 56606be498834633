#pragma once

// The reshape callback: viewport, scissor box and the scene's perspective for the new size.
void onReshape(int width, int height);
