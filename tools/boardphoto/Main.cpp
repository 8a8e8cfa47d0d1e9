// SPDX-License-Identifier: MIT
// Writes the photograph of the I/O card the set-up assistant shows.
//   boardphoto OUTPUT.jpg
#include "tools/boardphoto/Card.h"
#include "tools/boardphoto/JpegWriter.h"

#include <cstdio>
#include <exception>
#include <fstream>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.jpg\n", argv[0]);
        return 2;
    }
    try {
        const uint64_t seed = 0x51A7E5EEDull;   // fixed, so that the file is reproducible
        TRaster picture = RenderCard(seed);
        std::vector<unsigned char> jpeg = EncodeJpeg(picture.ToRgb8(), picture.Width(), picture.Height(), {});
        std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(jpeg.data()), static_cast<std::streamsize>(jpeg.size()));
        out.close();
        if (!out) {
            std::fprintf(stderr, "boardphoto: cannot write %s\n", argv[1]);
            return 1;
        }
        std::printf("%s: %d x %d, %zu bytes\n", argv[1], picture.Width(), picture.Height(), jpeg.size());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "boardphoto: %s\n", e.what());
        return 1;
    }
    return 0;
}
