// SPDX-License-Identifier: MIT
// Writes the program icons into an icon-theme tree, at every size the desktop
// asks for, drawn at that size above 32 pixels:  themeicons FOLDER SETTINGS-NAME TESTPANEL-NAME
// gives FOLDER/hicolor/NxN/apps/NAME.png.
#include "tools/icons/IconArt.h"
#include "tools/icons/IconScale.h"
#include "tools/icons/RgbaPng.h"

#include <cstdio>
#include <filesystem>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s FOLDER SETTINGS-NAME TESTPANEL-NAME\n", argv[0]);
        return 2;
    }
    const struct {
        TIconImage Art;
        TIconDrawing Drawing;
        const char* Name;
    } icons[] = {{SettingsIcon(), SettingsDrawing(), argv[2]}, {TestPanelIcon(), TestPanelDrawing(), argv[3]}};
    bool ok = true;
    for (int size : {16, 32, 48, 64, 128, 256}) {
        const std::string sizeName = std::to_string(size) + "x" + std::to_string(size);
        const std::filesystem::path folder = std::filesystem::path(argv[1]) / "hicolor" / sizeName / "apps";
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        for (const auto& icon : icons) {
            const std::string path = (folder / (std::string(icon.Name) + ".png")).string();
            if (!WriteRgbaPng(path, ThemeIcon(icon.Art, icon.Drawing, size))) {
                std::fprintf(stderr, "themeicons: cannot write %s\n", path.c_str());
                ok = false;
            }
        }
    }
    return ok ? 0 : 1;
}
