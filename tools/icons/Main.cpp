// SPDX-License-Identifier: MIT
// Writes the two program icons.
//   makeicons SETTINGS.ico TESTPANEL.ico
#include "tools/icons/IcoWriter.h"
#include "tools/icons/IconArt.h"

#include <cstdio>
#include <fstream>

namespace {

bool Write(const char* path, const std::vector<uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.close();
    // Testing after close catches a failed open as well as write and flush errors.
    if (!out)
        std::fprintf(stderr, "makeicons: cannot write %s\n", path);
    return static_cast<bool>(out);
}

}   // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s SETTINGS.ico TESTPANEL.ico\n", argv[0]);
        return 2;
    }
    bool ok = Write(argv[1], EncodeIco(SettingsIcon()));
    // The second icon is written even when the first failed, and "&& ok" keeps that earlier
    // failure; usage errors exit 2, write failures 1.
    ok = Write(argv[2], EncodeIco(TestPanelIcon())) && ok;
    return ok ? 0 : 1;
}
