// SPDX-License-Identifier: MIT
// The control gallery: on the desktop, or with `--png FILE` painted on a
// headless display and saved as a picture.
#include "tools/gallery/GalleryForm.h"

#include "platform/Display.h"
#include "platform/headless/HeadlessDisplay.h"

#include <cstdio>
#include <cstring>
#include <exception>
#include <string>
#include "toolkit/Toolkit.h"

namespace {

// The form is shown, pending messages are processed and it is painted at once, so the surface
// holds a finished picture before saving. Returns 1 if there is no surface or the write fails.
int SavePicture(const std::string& path)
{
    GalleryForm->Show();
    Application->ProcessMessages();
    GalleryForm->PaintNow();
    if (!GalleryForm->Surface() || !GalleryForm->Surface()->SavePng(path)) {
        std::fprintf(stderr, "gallery: cannot write %s\n", path.c_str());
        return 1;
    }
    return 0;
}

}   // namespace

int main(int argc, char** argv)
{
    std::string png;
    for (int i = 1; i < argc; ++i) {
        // Only "--png FILE" is accepted. Any other argument, or a trailing "--png" without a file,
        // prints the usage and exits with 2.
        if (std::strcmp(argv[i], "--png") == 0 && i + 1 < argc) {
            png = argv[++i];
        } else {
            std::fprintf(stderr, "usage: gallery [--png FILE]\n");
            return 2;
        }
    }
    try {
        if (png.empty())
            InitializeToolkit(platform::CreateSdlDisplay());
        else
            InitializeToolkit(std::make_unique<platform::HeadlessDisplay>());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "gallery: %s\n", e.what());
        return 1;
    }
    // Stays 1 if form creation or the run throws, so failures never report success.
    int exitCode = 1;
    try {
        Application->CreateForm(GalleryForm);
        if (png.empty()) {
            Application->Run();
            exitCode = Application->ExitCode();
        } else {
            exitCode = SavePicture(png);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "gallery: %s\n", e.what());
    }
    // Reached on both the success and the exception path.
    FinalizeToolkit();
    return exitCode;
}
