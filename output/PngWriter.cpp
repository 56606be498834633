/*
 * Writes the image to an open stdio stream through libpng. libpng's error callback stores the
 * message in the caller's string and jumps back into writePng, which frees libpng's structures and
 * returns false. A table of row pointers hands libpng the bottom-first rows in top-first order
 * without copying any pixels.
 */
#include "output/PngWriter.h"

#include <csetjmp>
#include <png.h>
#include <vector>

namespace {

// The error pointer is the caller's `error` string, passed to png_create_write_struct; png_longjmp
// never returns and lands at the setjmp in writePng.
void onPngError(png_structp png, png_const_charp message)
{
    auto* error = static_cast<std::string*>(png_get_error_ptr(png));
    if (error)
        *error = message;
    png_longjmp(png, 1);
}

// An empty handler, so warnings print nothing.
void onPngWarning(png_structp, png_const_charp) {}

}  // namespace

bool writePng(std::FILE* out, int width, int height, const unsigned char* rgb, std::string& error)
{
    if (width <= 0 || height <= 0 || !rgb) {
        error = "empty image";
        return false;
    }
    // Row pointers from the top, set up before the jump buffer so nothing is allocated after it.
    std::vector<png_bytep> rows(static_cast<size_t>(height));
    // Row r points at input row height - 1 - r: with a height of 3, row 0 is input row 2.
    for (int r = 0; r < height; ++r)
        rows[static_cast<size_t>(r)] = const_cast<png_bytep>(
            rgb + static_cast<size_t>(height - 1 - r) * static_cast<size_t>(width) * 3);

    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &error, onPngError,
                                              onPngWarning);
    if (!png) {
        error = "cannot start libpng";
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        error = "cannot start libpng";
        return false;
    }
    // Nonzero only when onPngError jumps back here; by then `error` holds libpng's message unless
    // that was empty.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        if (error.empty())
            error = "libpng failed";
        return false;
    }
    png_init_io(png, out);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}
