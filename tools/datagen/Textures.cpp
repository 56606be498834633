/*
 * Paints each room texture pixel by pixel into an Image from the deterministic noise and hash
 * functions with fixed seeds, so every call yields the same pixels. Patterns read pixel-centre
 * coordinates in [0, 1) and pass whole cell counts to the periodic noise. The discrete layouts of
 * planks, tiles, bricks and slabs divide the picture size evenly. woodGrain is shared by the
 * planks and the door. woodTexture is the only one that flips its rows before returning.
 */
#include "tools/datagen/Textures.h"

#include "tools/datagen/Noise.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double pi = 3.14159265358979323846;

double smoothstep(double edge0, double edge1, double x)
{
    // Inputs outside the edges clamp to 0 or 1; edge0 and edge1 must differ.
    const double t = std::clamp((x - edge0) / (edge1 - edge0), 0.0, 1.0);
    return t * t * (3.0 - 2.0 * t);
}

// Pixel centre in [0, 1).
double centre(int i, int n)
{
    // For i = 0 and n = 256 this gives 0.5 / 256, about 0.002; the result never reaches 1, as
    // tiledNoise requires.
    return (i + 0.5) / n;
}

// Wood seen along its length: bands of growth rings bent by noise, with fine streaks.
Rgb woodGrain(double u, double v, double ringsPerUnit, double tint, uint32_t seed)
{
    const double bend = tiledFbm(u, v, 2, 8, 4, 0.5, seed);
    // A whole ringsPerUnit keeps the sine periodic over v from 0 to 1. bend, scaled by 5, can
    // displace the rings by up to five periods.
    const double rings = 0.5 + 0.5 * std::sin(2.0 * pi * (v * ringsPerUnit + bend * 5.0));
    const double streaks = tiledNoise(u, v, 16, 256, seed + 7);
    const Rgb light{0.74, 0.52, 0.31};
    const Rgb dark{0.47, 0.29, 0.15};
    // Cubing the rings narrows the dark bands into lines. The two weights sum to 1, so the mix
    // factor stays in [0, 1].
    const Rgb grain = mix(light, dark, 0.65 * std::pow(rings, 3.0) + 0.35 * streaks);
    return grain * tint;
}

}  // namespace

Image woodTexture()
{
    // 256 / 8 gives 32 rows per plank.
    constexpr int size = 256, planks = 8, plankHeight = size / planks;
    Image image(size, size);
    for (int y = 0; y < size; ++y) {
        const int plank = y / plankHeight;
        const int inPlank = y % plankHeight;
        // Each plank's brightness lies in [0.85, 1.1).
        const double tint = 0.85 + 0.25 * unit(hash3(plank, 0, 11));
        // Every plank has one butt joint per tile, somewhere along it.
        const int joint = static_cast<int>(unit(hash3(plank, 1, 11)) * size);
        // A per-plank offset along u, wrapped back into [0, 1) below, so that neighbouring planks'
        // grain does not line up.
        const double shift = unit(hash3(plank, 2, 11));
        for (int x = 0; x < size; ++x) {
            double u = centre(x, size) + shift;
            u -= std::floor(u);
            // Seeding by plank gives each plank its own grain.
            Rgb c = woodGrain(u, centre(y, size), 24.0, tint, 100 + static_cast<uint32_t>(plank));
            // The first and last rows of every plank are darkened, so each seam between planks is
            // two dark rows.
            if (inPlank == 0 || inPlank == plankHeight - 1)
                c = c * 0.45;
            else if (inPlank == 1)
                c = c * 1.12;  // the plank's rounded edge catches the light
            // The joint column is darkened to 0.4 and its two neighbours to 0.8.
            const int fromJoint = std::abs(x - joint);
            if (fromJoint == 0)
                c = c * 0.4;
            else if (fromJoint == 1)
                c = c * 0.8;
            image.at(x, y) = c;
        }
    }
    // Flipping happens after painting, so all the per-row logic above works in the orientation in
    // which it is seen.
    image.flipVertically();
    return image;
}

Image plasterTexture()
{
    constexpr int size = 256;
    // Rows 0 to 183 are plaster, 184 to 191 an 8-row border, and 192 to 255 two rows of 32-pixel
    // tiles.
    constexpr int borderTop = 184, tilesTop = 192, tileSize = 32;
    Image image(size, size);
    const Rgb plaster{0.88, 0.82, 0.70};
    const Rgb glaze{0.30, 0.52, 0.54};
    const Rgb grout{0.80, 0.79, 0.75};
    const Rgb border{0.36, 0.27, 0.20};
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const double u = centre(x, size), v = centre(y, size);
            Rgb c;
            if (y < borderTop) {
                const double mottle = tiledFbm(u, v, 4, 4, 5, 0.55, 21);
                const double speckle = unit(hash3(x, y, 22));
                // Gives a factor between 0.9 and about 1.11.
                c = plaster * (0.9 + 0.16 * mottle + 0.05 * speckle);
            } else if (y < tilesTop) {
                // The border's top row is lit at 1.2 and its bottom row shaded at 0.7, which reads
                // as a bevel.
                const double bevel = y == borderTop ? 1.2 : (y == tilesTop - 1 ? 0.7 : 1.0);
                c = border * (bevel * (0.92 + 0.12 * tiledNoise(u, v, 64, 4, 23)));
            } else {
                const int tx = x % tileSize, ty = (y - tilesTop) % tileSize;
                // Each tile's own first two columns and rows are grout, so the following tile
                // closes every joint.
                if (tx < 2 || ty < 2) {
                    c = grout * (0.9 + 0.1 * unit(hash3(x, y, 24)));
                } else {
                    // There are 8 tiles per row: x = 70, y = 230 gives tile 2 + 8 * 1 = 10.
                    const int tile = x / tileSize + 8 * ((y - tilesTop) / tileSize);
                    const double shade = 0.85 + 0.25 * unit(hash3(tile, 0, 25));
                    // Glazed tiles: a soft highlight towards each tile's upper left.
                    const double gloss = 0.25 * std::exp(-((tx - 10) * (tx - 10) + (ty - 9) * (ty - 9)) / 60.0);
                    // The gloss is added rather than multiplied, so the highlight pulls towards
                    // white. It peaks at 0.25 at (10, 9) within the tile.
                    c = glaze * (shade * (0.94 + 0.1 * tiledNoise(u, v, 32, 32, 26))) +
                        Rgb{gloss, gloss, gloss};
                }
            }
            image.at(x, y) = c;
        }
    }
    return image;
}

Image brickTexture()
{
    // This gives 16 courses of 8 bricks, with 2 pixels of mortar.
    constexpr int size = 256, courseHeight = 16, brickLength = 32, mortar = 2;
    Image image(size, size);
    const Rgb mortarColour{0.68, 0.66, 0.60};
    for (int y = 0; y < size; ++y) {
        const int course = y / courseHeight;
        const int inCourse = y % courseHeight;
        // Every other course is laid half a brick along.
        const int offset = (course % 2) * (brickLength / 2);
        for (int x = 0; x < size; ++x) {
            // The modulo wraps the shifted courses across the right edge. Because 256 is a
            // multiple of 32, the brick boundaries still line up there.
            const int along = (x + offset) % size;
            const int brick = along / brickLength;
            const int inBrick = along % brickLength;
            const double u = centre(x, size), v = centre(y, size);
            Rgb c;
            // Mortar fills the bottom two rows of each course and the first two columns of each
            // brick.
            if (inCourse >= courseHeight - mortar || inBrick < mortar) {
                c = mortarColour * (0.85 + 0.2 * tiledNoise(u, v, 64, 64, 31));
            } else {
                // The colour is hashed from the brick's wrapped index, so a brick cut by the
                // picture edge has the same colour on both sides.
                const uint32_t id = hash3(brick, course, 32);
                const Rgb fired = mix(Rgb{0.62, 0.24, 0.15}, Rgb{0.48, 0.20, 0.14}, unit(id));
                const double surface = tiledFbm(u, v, 16, 16, 4, 0.5, 33);
                // Roughly 3% of pixels are darkened to 0.75 as pits.
                const double pits = unit(hash3(x, y, 34)) > 0.97 ? 0.75 : 1.0;
                // The upper edge of each brick is a little lighter, the lower a little darker.
                const double edge = inCourse == 0 ? 1.15 : (inCourse == courseHeight - mortar - 1 ? 0.8 : 1.0);
                // The factor is about 0.8 to 1.2 before pits and edge shading.
                c = fired * ((0.8 + 0.4 * surface) * pits * edge);
            }
            image.at(x, y) = c;
        }
    }
    return image;
}

Image doorTexture()
{
    // The frame covers the left, right and top sides only; the bottom has none.
    constexpr int width = 128, height = 256, frame = 6;
    Image image(width, height);
    const Rgb casing{0.30, 0.19, 0.11};
    // Panels as (left, top, right, bottom) in pixels: two tall ones above, two short ones below.
    const int panels[4][4] = {{20, 22, 58, 132}, {70, 22, 108, 132}, {20, 156, 58, 232}, {70, 156, 108, 232}};
    const int bevel = 5;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const double u = centre(x, width), v = centre(y, height);
            // The outermost two pixel lines of the casing are lit at 1.25.
            if (x < frame || x >= width - frame || y < frame) {
                const double light = (x < 2 || y < 2) ? 1.25 : 1.0;
                image.at(x, y) = casing * (light * (0.9 + 0.15 * tiledNoise(u, v, 8, 64, 41)));
                continue;
            }
            // Grain runs along the door's height.
            Rgb c = woodGrain(v, u, 9.0, 0.95, 42);
            // The panels do not overlap, so at most one of them changes a pixel.
            for (const auto& p : panels) {
                if (x < p[0] || x >= p[2] || y < p[1] || y >= p[3])
                    continue;
                // Distances to the panel's four inner edges. The nearest one chooses the shading:
                // the top and left bevel is lit at 1.18, the right and bottom at 0.7, and the
                // field inside at 0.9. Where distances tie, the lit side wins.
                const int dl = x - p[0], dr = p[2] - 1 - x, dt = y - p[1], db = p[3] - 1 - y;
                const int nearest = std::min(std::min(dl, dr), std::min(dt, db));
                if (nearest < bevel)
                    c = c * ((nearest == dt || nearest == dl) ? 1.18 : 0.7);
                else
                    c = c * 0.9;
            }
            image.at(x, y) = c;
        }
    }
    // A brass knob with a highlight, and a keyhole below it.
    const double knobX = 98, knobY = 144, knobRadius = 6;
    // This box spans x 84 to 113 and y 130 to 169, which holds both the knob and its rim around
    // (98, 144) and the keyhole 14 px lower.
    for (int y = 130; y < 170; ++y) {
        for (int x = 84; x < 114; ++x) {
            // Adding 0.5 measures from the pixel's centre.
            const double dx = x + 0.5 - knobX, dy = y + 0.5 - knobY;
            const double r = std::sqrt(dx * dx + dy * dy);
            if (r < knobRadius) {
                // The shine peaks at dx = dy = -2, up and to the left of the knob's centre.
                const double shine = std::exp(-((dx + 2) * (dx + 2) + (dy + 2) * (dy + 2)) / 6.0);
                image.at(x, y) = mix(Rgb{0.62, 0.48, 0.16}, Rgb{1.0, 0.92, 0.6}, shine);
            } else if (r < knobRadius + 1.5) {
                image.at(x, y) = Rgb{0.35, 0.27, 0.10};
            }
            const double kx = x + 0.5 - knobX, ky = y + 0.5 - (knobY + 14);
            // The keyhole is a round hole of radius about 1.73 with a slot 1.6 px wide and 5 px
            // long beneath it. It is drawn last, so it covers whatever lay there.
            if ((kx * kx + ky * ky < 3.0) || (std::abs(kx) < 0.8 && ky > 0 && ky < 5))
                image.at(x, y) = Rgb{0.05, 0.04, 0.03};
        }
    }
    return image;
}

Image groundTexture()
{
    // This gives two by two slabs of 128 px, with 3 px of grout.
    constexpr int size = 256, slab = 128, grout = 3;
    Image image(size, size);
    const Rgb groutColour{0.30, 0.29, 0.27};
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const double u = centre(x, size), v = centre(y, size);
            // Grout along each slab's top and left edge; the next slab or tile closes the joint.
            const int sx = x % slab - grout, sy = y % slab - grout;
            if (sx < 0 || sy < 0) {
                image.at(x, y) = groutColour * (0.9 + 0.15 * unit(hash3(x, y, 51)));
                continue;
            }
            // The distance to the nearest edge of the slab's stone area, whose coordinates run
            // from 0 to 124.
            const int fromEdge = std::min(std::min(sx, sy), std::min(slab - grout - 1 - sx, slab - grout - 1 - sy));
            // Slab index 0 to 3, which also seeds each slab's veins.
            const int id = x / slab + 2 * (y / slab);
            const Rgb stone = mix(Rgb{0.66, 0.62, 0.55}, Rgb{0.55, 0.52, 0.48}, unit(hash3(id, 0, 52)));
            const double mottle = tiledFbm(u, v, 8, 8, 5, 0.55, 53);
            // Thin dark veins where a ridge of noise crosses its middle value.
            const double ridge = tiledFbm(u, v, 4, 4, 4, 0.5, 54 + static_cast<uint32_t>(id));
            // Where ridge lies within 0.012 of 0.5, the factor falls smoothly to 0.78 at its
            // lowest.
            const double vein = 1.0 - 0.22 * (1.0 - smoothstep(0.0, 0.012, std::abs(ridge - 0.5)));
            // Worn slab edges are a shade darker.
            const double edge = fromEdge < 2 ? 0.88 : 1.0;
            image.at(x, y) = stone * ((0.82 + 0.3 * mottle) * vein * edge);
        }
    }
    return image;
}

Image domeTexture()
{
    constexpr int width = 512, height = 256;
    Image image(width, height);
    const Rgb zenith{0.16, 0.34, 0.74};
    const Rgb horizon{0.74, 0.84, 0.95};
    const Rgb far{0.42, 0.46, 0.40};
    for (int y = 0; y < height; ++y) {
        // The first stored row is the bottom of the picture, and the dome puts it at the zenith.
        const double t = centre(height - 1 - y, height);
        // For y = 255, t is about 0.002 and elevation about 89.6 (zenith). For y = 128, t is about
        // 0.498 and elevation about 0.35, just above the horizon.
        const double elevation = 90.0 - 180.0 * t;
        for (int x = 0; x < width; ++x) {
            const double u = centre(x, width);
            Rgb c;
            if (elevation > 0) {
                // The exponent 0.6 makes the blue deepen quickly above the horizon.
                c = mix(horizon, zenith, std::pow(elevation / 90.0, 0.6));
                const double cloud = tiledFbm(u, t, 8, 4, 6, 0.55, 61);
                // Clouds fade in over the lowest 12 degrees above the horizon.
                const double cover = smoothstep(0.48, 0.68, cloud) * smoothstep(0.0, 12.0, elevation);
                const double shade = 0.78 + 0.22 * tiledFbm(u, t, 16, 8, 3, 0.5, 62);
                c = mix(c, Rgb{shade, shade, shade * 1.02}, cover * 0.9);
            } else {
                // Below the horizon, the colour blends from a dimmed horizon to the far ground
                // over 8 degrees.
                c = mix(horizon * 0.9, far, smoothstep(0.0, 8.0, -elevation));
            }
            image.at(x, y) = c;
        }
    }
    return image;
}
