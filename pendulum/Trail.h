#pragma once
#include <algorithm>

// The motion-blur trail behind a bob, shared by the demonstration's pendulum and the lab's bobs:
// a sample every third tick (the first on the fourth), the last few kept oldest first.
namespace trail {

constexpr int ticksPerSample = 3;

// Counts one tick on `counter` (which starts at 0); true when this tick takes a sample.
inline bool sampleDue(int& counter)
{
    const bool due = counter == ticksPerSample;
    if (due)
        counter = 0;
    ++counter;
    return due;
}

// The place of the next sample in a trail that keeps at most `length`, oldest first, counting it
// in `count`. When the trail is full, `dropOldest` is called first to move every sample one place
// towards the start.
template <typename DropOldest>
int nextSlot(int& count, int length, DropOldest dropOldest)
{
    if (count > length - 1) {
        count = length - 1;
        dropOldest();
    }
    count = std::max(count, 0);
    return count++;
}

}  // namespace trail
