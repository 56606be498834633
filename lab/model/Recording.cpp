#include "lab/model/Recording.h"

#include <algorithm>

namespace {
constexpr std::size_t firstRoom = 512;  // samples
}

Recording::Recording(std::size_t budgetBytes)
    : cap(std::max<std::size_t>(2, budgetBytes / sizeof(LabSample)))
{
}

void Recording::add(const LabSample& sample)
{
    // Kept samples are the output steps 0, every, 2 every, ... with no gap.
    const long step = offered++;
    if (step % every != 0)
        return;
    if (kept.size() >= cap) {
        std::size_t out = 0;
        for (std::size_t i = 0; i < kept.size(); i += 2)
            kept[out++] = kept[i];
        kept.resize(out);
        every *= 2;
        if (step % every != 0)
            return;
    }
    // Grown by hand, so that the room never exceeds the limit: the vector's own doubling would
    // go past it by up to the limit again. The first room holds the first ten seconds at the
    // default step and speed.
    if (kept.size() == kept.capacity())
        kept.reserve(std::min(cap, std::max<std::size_t>(firstRoom, 2 * kept.capacity())));
    kept.push_back(sample);
}

void Recording::clear()
{
    std::vector<LabSample>().swap(kept);
    every = 1;
    offered = 0;
}
