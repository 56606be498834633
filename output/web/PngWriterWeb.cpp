#include "output/PngEncoder.h"
#include "output/PngWriter.h"

#include <cerrno>
#include <cstring>

// The browser build has no libpng: the same pixels in a PNG of stored blocks.
bool writePng(std::FILE* out, int width, int height, const unsigned char* rgb, std::string& error)
{
    const std::vector<std::uint8_t> file = encodePngStored(width, height, rgb);
    if (std::fwrite(file.data(), 1, file.size(), out) != file.size()) {
        error = std::strerror(errno);
        return false;
    }
    return true;
}
