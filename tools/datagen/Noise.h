#pragma once
#include <cstdint>

// Deterministic pseudo-random values: the same seed and coordinates give the same result on every
// run and every platform.

// A well-mixed 32-bit hash of three integers.
uint32_t hash3(int32_t a, int32_t b, uint32_t seed);
// A value in [0, 1) from a hash.
double unit(uint32_t h);

// Value noise in [0, 1] on a lattice of cellsX x cellsY cells over the unit square, periodic in
// both directions, so a texture made of it tiles seamlessly. u and v are in [0, 1).
double tiledNoise(double u, double v, int cellsX, int cellsY, uint32_t seed);
// Octaves of tiledNoise, each with twice the cells and `gain` times the weight; result in [0, 1].
double tiledFbm(double u, double v, int cellsX, int cellsY, int octaves, double gain, uint32_t seed);
