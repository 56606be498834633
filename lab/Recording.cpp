/*
 * Keeps a bounded, evenly spaced record. add counts every offered step and keeps only those on the
 * stride. When the record is full, it halves the held samples and doubles the stride.
 */
#include "lab/Recording.h"

Recording::Recording(std::size_t limit) : cap(limit < 2 ? 2 : limit)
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
        // Recheck against the doubled stride. With a cap of 3, step 3 halves steps 0, 1, 2 to 0,
        // 2, and is then off the new stride of 2, so it is dropped.
        if (step % every != 0)
            return;
    }
    kept.push_back(sample);
}

void Recording::clear()
{
    kept.clear();
    every = 1;
    offered = 0;
}
