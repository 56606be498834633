/*
 * Hashes integer lattice points into values, blends them with smoothstep weights into periodic
 * value noise, and sums octaves of that noise into fractal noise. tiledFbm calls tiledNoise once
 * per octave, and tiledNoise calls hash3 and unit at four wrapped corners. No state is shared, so
 * each result depends only on the arguments.
 */
#include "tools/datagen/Noise.h"

#include <cmath>

uint32_t hash3(int32_t a, int32_t b, uint32_t seed)
{
    uint32_t h = seed * 0x9E3779B9u;
    h ^= static_cast<uint32_t>(a) * 0x85EBCA6Bu;
    h = (h << 13 | h >> 19) * 5u + 0xE6546B64u;
    h ^= static_cast<uint32_t>(b) * 0xC2B2AE35u;
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    return h;
}

double unit(uint32_t h)
{
    // Keeps the top 24 bits and divides by 2^24, so the largest result is 16777215 / 16777216,
    // just below 1.
    return (h >> 8) / 16777216.0;
}

namespace {

int wrap(int i, int n)
{
    // The remainder keeps the dividend's sign, so negatives are lifted into range: wrap(-1, 4)
    // gives -1, then 3. Index cellsX maps back to 0, which makes the noise periodic.
    const int m = i % n;
    return m < 0 ? m + n : m;
}

// Smoothstep, so the noise has no creases along the lattice lines.
double fade(double t)
{
    return t * t * (3.0 - 2.0 * t);
}

}  // namespace

double tiledNoise(double u, double v, int cellsX, int cellsY, uint32_t seed)
{
    const double x = u * cellsX, y = v * cellsY;
    const double fx = std::floor(x), fy = std::floor(y);
    const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
    const double tx = fade(x - fx), ty = fade(y - fy);
    auto corner = [&](int dx, int dy) {
        return unit(hash3(wrap(ix + dx, cellsX), wrap(iy + dy, cellsY), seed));
    };
    const double top = corner(0, 0) + (corner(1, 0) - corner(0, 0)) * tx;
    const double bottom = corner(0, 1) + (corner(1, 1) - corner(0, 1)) * tx;
    return top + (bottom - top) * ty;
}

double tiledFbm(double u, double v, int cellsX, int cellsY, int octaves, double gain, uint32_t seed)
{
    double sum = 0.0, weight = 1.0, total = 0.0;
    for (int o = 0; o < octaves; ++o) {
        // Shifting doubles the cells each octave, and the seed changes per octave, so no two
        // octaves share a lattice.
        sum += weight * tiledNoise(u, v, cellsX << o, cellsY << o, seed + static_cast<uint32_t>(o) * 101u);
        total += weight;
        weight *= gain;
    }
    // Dividing by the summed weights makes a weighted average, which stays in [0, 1].
    return sum / total;
}
