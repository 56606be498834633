// Feeds arbitrary bytes to the BMP decoder: it must either refuse them with a reason or return
// exactly width x height x 3 bytes, never reading outside the input.
#include "objects/BmpDecoder.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    BmpInfoHeader header;
    std::string error;
    const std::unique_ptr<unsigned char[]> pixels = decodeBmp(data, size, header, error);
    if (!pixels) {
        if (error.empty())
            std::abort();
        return 0;
    }
    if (header.width <= 0 || header.height <= 0 || header.width > 16384 || header.height > 16384)
        std::abort();
    // Touch every byte the decoder claims to have written, so the sanitiser sees a short buffer.
    const size_t bytes = static_cast<size_t>(header.width) * static_cast<size_t>(header.height) * 3;
    volatile unsigned sum = 0;
    for (size_t i = 0; i < bytes; ++i)
        sum = sum + pixels[i];
    return 0;
}
