// Asks the start-up question and prints the answer, so tests can drive the box from outside.
#include "engine/platform/QuestionBox.h"

#include <cstdio>

int main()
{
    const bool yes = platform::askYesNo("Vantor", "run full screen mode ?");
    std::printf("%s\n", yes ? "YES" : "NO");
    return 0;
}
