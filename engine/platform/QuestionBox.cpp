/*
 * Asks the yes/no question on X11 first and falls back to the terminal when askOnX11 gives no
 * answer.
 */
#include "engine/platform/QuestionBox.h"

#include "engine/platform/TerminalQuestion.h"
#include "engine/platform/X11QuestionBox.h"

#include <iostream>

namespace platform {

bool askYesNo(const char* caption, const char* text)
{
    // A null caption or text becomes an empty string, so neither asker receives null.
    const char* safeCaption = caption ? caption : "";
    const char* safeText = text ? text : "";
    if (std::optional<bool> answer = askOnX11(safeCaption, safeText))
        return *answer;
    return askOnTerminal(safeCaption, safeText, std::cin, std::cout);
}

}  // namespace platform
