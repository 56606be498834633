#pragma once

// The room is a box open at the top and at the front: its back and side walls and its ground
// (x and z from -26 to 26, y from -5 to 15) hide the sky dome from an eye inside it everywhere
// but through those two openings.
namespace skywindow {

// The part of the window (x, y, width, height, counted from the bottom left) that holds every
// pixel through which the sky can show, given the room's model-view and projection matrices
// (column-major, as GL keeps them) and the viewport. The box may be empty: no opening in view.
// False when the near plane is not wholly inside the room (an eye outside it, or so close to a
// wall that the near plane cuts the wall away): there the sky may show anywhere.
bool box(const double modelView[16], const double projection[16], const int viewport[4],
         int out[4]);

}  // namespace skywindow
