#pragma once

namespace platform {

// Asks a yes/no question and waits for the answer. On X11 this is a modal dialog with a
// question-mark icon and Yes and No buttons; where no X display can be opened the question is
// asked on the terminal instead. Returns true only for an explicit Yes: No, closing the box,
// end of input or any other reply count as No. The dialog's display connection is closed
// before returning, so a toolkit can open its own afterwards.
bool askYesNo(const char* caption, const char* text);

}  // namespace platform
