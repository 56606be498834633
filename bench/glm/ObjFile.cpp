#include "ObjFile.h"

#include <cmath>
#include <cstdio>

namespace glmbench {

// Height field z = 0.3 sin(3x) cos(2y) over the square [-2, 2] x [-2, 2]; normal = (-dz/dx, -dz/dy, 1).
void gridPosition(GridSize size, uint32_t index, double out[3])
{
    const double step = 4.0 / (size.side - 1);
    const double x = -2.0 + step * (index % size.side);
    const double y = -2.0 + step * (index / size.side);
    out[0] = x;
    out[1] = y;
    out[2] = 0.3 * std::sin(3 * x) * std::cos(2 * y);
}

bool writeGrid(const std::string& path, GridSize size)
{
    FILE* file = std::fopen(path.c_str(), "w");
    if (!file)
        return false;
    std::fprintf(file, "# wavy grid, %u vertices, %u triangles\no grid\n", size.vertices(), size.triangles());
    for (uint32_t i = 0; i < size.vertices(); ++i) {
        double p[3];
        gridPosition(size, i, p);
        std::fprintf(file, "v %.6f %.6f %.6f\n", p[0], p[1], p[2]);
    }
    for (uint32_t i = 0; i < size.vertices(); ++i)
        std::fprintf(file, "vt %.6f %.6f\n", double(i % size.side) / (size.side - 1),
                     double(i / size.side) / (size.side - 1));
    for (uint32_t i = 0; i < size.vertices(); ++i) {
        double p[3];
        gridPosition(size, i, p);
        const double dx = 0.9 * std::cos(3 * p[0]) * std::cos(2 * p[1]);
        const double dy = -0.6 * std::sin(3 * p[0]) * std::sin(2 * p[1]);
        const double length = std::sqrt(dx * dx + dy * dy + 1);
        std::fprintf(file, "vn %.4f %.4f %.4f\n", -dx / length, -dy / length, 1 / length);
    }
    std::fprintf(file, "g surface\ns 1\n");
    for (uint32_t row = 0; row + 1 < size.side; ++row)
        for (uint32_t col = 0; col + 1 < size.side; ++col) {
            const uint32_t a = row * size.side + col + 1, b = a + 1, c = a + size.side, d = c + 1;
            std::fprintf(file, "f %u/%u/%u %u/%u/%u %u/%u/%u\n", a, a, a, b, b, b, d, d, d);
            std::fprintf(file, "f %u/%u/%u %u/%u/%u %u/%u/%u\n", a, a, a, d, d, d, c, c, c);
        }
    return std::fclose(file) == 0;
}

}  // namespace glmbench
