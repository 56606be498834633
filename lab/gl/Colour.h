#pragma once

// A colour written 0xRRGGBB (as the methods' colours are), as GL takes it: four floats 0..1.
struct Rgba {
    float r, g, b, a;
};

constexpr Rgba unpackRgb(unsigned rgb, float alpha = 1.0f)
{
    return {static_cast<float>((rgb >> 16) & 0xFFu) / 255.0f, static_cast<float>((rgb >> 8) & 0xFFu) / 255.0f,
            static_cast<float>(rgb & 0xFFu) / 255.0f, alpha};
}
