// SPDX-License-Identifier: MIT
// The card photograph: decoding it, and painting a window whose board image
// stretches it.
#include "controls/SetupCtrls.h"
#include "testing/Robot.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

namespace {

const std::string& BoardPhoto()
{
    static const std::string bytes = [] {
        std::ifstream file(BOARD_PHOTO_PATH, std::ios::binary);
        if (!file)
            throw std::runtime_error("cannot read " BOARD_PHOTO_PATH);
        std::ostringstream out;
        out << file.rdbuf();
        return out.str();
    }();
    return bytes;
}

void BM_BoardJpegDecode(benchmark::State& state)
{
    const std::string& bytes = BoardPhoto();
    for (auto _ : state) {
        TJPEGImage image;
        image.LoadFromBytes(bytes);
        benchmark::DoNotOptimize(image.Width());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_BoardJpegDecode)->Unit(benchmark::kMillisecond);

// A maximised window on a 1024 x 768 screen whose board image stretches the
// 600 x 639 photograph over 700 x 600 pixels: one invalidation and paint pass.
void BM_FormStretchJpeg(benchmark::State& state)
{
    TRobot robot;
    auto* form = new TForm(Application);
    form->SetPosition(poDesigned);
    form->SetBounds(0, 0, 1024, 768);
    auto* image = new TBoardImage(form);
    image->SetAutoSize(false);
    image->SetStretch(true);
    image->SetBounds(0, 0, 700, 600);
    image->Picture()->LoadFromBytes(BoardPhoto());
    image->SetParent(form);
    form->Show();
    robot.RunUntilIdle();
    for (auto _ : state) {
        image->Invalidate();
        form->PaintNow();
    }
    state.counters["paints"] = image->PaintCount();
}
BENCHMARK(BM_FormStretchJpeg)->Unit(benchmark::kMillisecond);

}   // namespace
