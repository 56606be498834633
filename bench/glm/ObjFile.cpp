/*
 * Writes two OBJ files of one height field, z = 0.3 sin(3x) cos(2y) over [-2, 2] x [-2, 2].
 * gridPosition turns a 0-based vertex index into its point, row by row. Both writers call it, and
 * gridNormal, again for every position and normal line instead of keeping a mesh, so the two files
 * agree vertex for vertex. Each writer emits every v line, then every vt, then every vn, then
 * faces whose 1-based index is the same number for position, texture and normal.
 * writeExporterStyle writes its material library first, in the OBJ path's directory.
 */
#include "ObjFile.h"

#include <cmath>
#include <cstdio>
#include <filesystem>

namespace glmbench {

namespace {

// Unit normal of the height field at a position: (-dz/dx, -dz/dy, 1), normalised.
void gridNormal(const double p[3], double n[3])
{
    // These are the partial derivatives of gridPosition's height: dz/dx = 0.9 cos(3x) cos(2y) and
    // dz/dy = -0.6 sin(3x) sin(2y); the tangents (1, 0, dx) and (0, 1, dy) cross to (-dx, -dy, 1).
    const double dx = 0.9 * std::cos(3 * p[0]) * std::cos(2 * p[1]);
    const double dy = -0.6 * std::sin(3 * p[0]) * std::sin(2 * p[1]);
    // At the origin dx = 0.9 and dy = 0, so length = sqrt(1.81) ≈ 1.345 and the normal is about
    // (-0.669, 0, 0.743).
    const double length = std::sqrt(dx * dx + dy * dy + 1);
    n[0] = -dx / length;
    n[1] = -dy / length;
    n[2] = 1 / length;
}

// Six decimals, the way most exporters write; values very close to zero in exponent form, the way
// some of them do.
void writeNumber(FILE* file, double x)
{
    // Zero itself stays in fixed form, so only nonzero magnitudes below 0.001 switch: 0.0005
    // prints as 5.000000e-04, while 0.001 prints as 0.001000.
    if (x != 0.0 && std::fabs(x) < 1e-3)
        std::fprintf(file, " %.6e", x);
    else
        std::fprintf(file, " %.6f", x);
}

}  // namespace

// Height field z = 0.3 sin(3x) cos(2y) over the square [-2, 2] x [-2, 2].
void gridPosition(GridSize size, uint32_t index, double out[3])
{
    // side must be at least 2 for the step to be finite. For side = 5 the step is 1, so index 7 is
    // column 2, row 1: x = 0, y = -1.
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
    // Texture coordinates run 0..1 along each edge, split into column and row the same way as
    // gridPosition, so vertex i's vt line pairs with its v line.
    for (uint32_t i = 0; i < size.vertices(); ++i)
        std::fprintf(file, "vt %.6f %.6f\n", double(i % size.side) / (size.side - 1),
                     double(i / size.side) / (size.side - 1));
    for (uint32_t i = 0; i < size.vertices(); ++i) {
        double p[3], n[3];
        gridPosition(size, i, p);
        gridNormal(p, n);
        std::fprintf(file, "vn %.4f %.4f %.4f\n", n[0], n[1], n[2]);
    }
    std::fprintf(file, "g surface\ns 1\n");
    // Each of the (side - 1)^2 cells becomes two triangles, the count GridSize::triangles()
    // reports in the header line.
    for (uint32_t row = 0; row + 1 < size.side; ++row)
        for (uint32_t col = 0; col + 1 < size.side; ++col) {
            // OBJ indices are 1-based, hence the + 1. a is the cell's corner, b the next column, c
            // the next row and d the diagonal; with side = 5, row 1, col 2 gives a = 8, b = 9, c =
            // 13, d = 14.
            const uint32_t a = row * size.side + col + 1, b = a + 1, c = a + size.side, d = c + 1;
            // Both triangles share the diagonal a-d and keep one winding: a, b, d and then a, d,
            // c.
            std::fprintf(file, "f %u/%u/%u %u/%u/%u %u/%u/%u\n", a, a, a, b, b, b, d, d, d);
            std::fprintf(file, "f %u/%u/%u %u/%u/%u %u/%u/%u\n", a, a, a, d, d, d, c, c, c);
        }
    // Buffered lines may reach the file only when it is closed, so a failed fclose is reported as
    // a failed write.
    return std::fclose(file) == 0;
}

bool writeExporterStyle(const std::string& path, const std::string& mtlName, GridSize size)
{
    constexpr unsigned kMaterials = 8;
    constexpr unsigned kFacesPerBlock = 5000;
    // The library goes into the OBJ's own directory under mtlName, since the mtllib line names it
    // without a directory.
    const std::string mtlPath = (std::filesystem::path(path).parent_path() / mtlName).string();
    FILE* mtl = std::fopen(mtlPath.c_str(), "w");
    if (!mtl)
        return false;
    std::fprintf(mtl, "# %u materials\n", kMaterials);
    for (unsigned m = 0; m < kMaterials; ++m) {
        // Material m gets Ns = 100 + 50 m and diffuse (shade, 1 - shade, 0.5); material 3 has
        // shade 0.5.
        const double shade = 0.2 + 0.1 * m;
        std::fprintf(mtl, "\nnewmtl material%u\nNs %.6f\nKa 1.000000 1.000000 1.000000\n"
                          "Kd %.6f %.6f %.6f\nKs 0.500000 0.500000 0.500000\nKe 0.000000 0.000000 0.000000\n"
                          "Ni 1.450000\nd 1.000000\nillum 2\n",
                     m, 100.0 + 50.0 * m, shade, 1.0 - shade, 0.5);
    }
    // The library is closed before the OBJ is opened, so a failure here returns before the OBJ is
    // created.
    if (std::fclose(mtl) != 0)
        return false;

    FILE* file = std::fopen(path.c_str(), "w");
    if (!file)
        return false;
    std::fprintf(file, "# exporter-style mesh, %u vertices, %u triangles\nmtllib %s\no mesh\n", size.vertices(),
                 size.triangles(), mtlName.c_str());
    for (uint32_t i = 0; i < size.vertices(); ++i) {
        double p[3];
        gridPosition(size, i, p);
        std::fputc('v', file);
        for (double x : p)
            writeNumber(file, x);
        std::fputc('\n', file);
    }
    for (uint32_t i = 0; i < size.vertices(); ++i) {
        std::fputs("vt", file);
        writeNumber(file, double(i % size.side) / (size.side - 1));
        writeNumber(file, double(i / size.side) / (size.side - 1));
        std::fputc('\n', file);
    }
    for (uint32_t i = 0; i < size.vertices(); ++i) {
        double p[3], n[3];
        gridPosition(size, i, p);
        gridNormal(p, n);
        std::fputs("vn", file);
        for (double x : n)
            writeNumber(file, x);
        std::fputc('\n', file);
    }
    unsigned faces = 0;
    // Opens a group at each multiple of kFacesPerBlock face lines. Block b uses material b % 8,
    // with smoothing on for even blocks and off for odd ones; faces 10000..14999 form mesh_part2
    // with material2 and s 1.
    auto startBlock = [&] {
        const unsigned block = faces / kFacesPerBlock;
        std::fprintf(file, "g mesh_part%u\nusemtl material%u\ns %s\n", block, block % kMaterials,
                     block % 2 ? "off" : "1");
    };
    for (uint32_t row = 0; row + 1 < size.side; ++row)
        for (uint32_t col = 0; col + 1 < size.side; ++col) {
            const uint32_t a = row * size.side + col + 1, b = a + 1, c = a + size.side, d = c + 1;
            // One cell in ten as two triangles, the others as one quad.
            if ((row * 7 + col) % 10 == 0) {
                const uint32_t halves[2][3] = {{a, b, d}, {a, d, c}};
                for (const uint32_t* t : halves) {
                    if (faces % kFacesPerBlock == 0)
                        startBlock();
                    std::fprintf(file, "f %u/%u/%u %u/%u/%u %u/%u/%u\n", t[0], t[0], t[0], t[1], t[1], t[1], t[2],
                                 t[2], t[2]);
                    ++faces;
                }
            } else {
                if (faces % kFacesPerBlock == 0)
                    startBlock();
                // The quad lists a, b, d, c, going round the cell in the same direction as the
                // triangles.
                std::fprintf(file, "f %u/%u/%u %u/%u/%u %u/%u/%u %u/%u/%u\n", a, a, a, b, b, b, d, d, d, c, c, c);
                // faces counts face lines, not triangles, so a quad moves the block boundary by
                // one.
                ++faces;
            }
        }
    return std::fclose(file) == 0;
}

}  // namespace glmbench
