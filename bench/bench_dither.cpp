// A 240 x 320 gradient (the picture truncation bands worst) to RGB565 with each dithering mode: the
// time per picture, and the banding left (counter "banding": the mean absolute error of 8 x 8 box
// averages against the 24-bit source, after widening RGB565 by bit replication). BM_Dither times the
// conversion alone; BM_ScreenBackground a screen's background file as Generate makes it (the
// renderer drawing a background picture and an image element, then the packing into RGB565).

#include "base/picturepixels.h"
#include "base/urgb.h"
#include "model/render.h"
#include "model/tlcd.h"

#include "testpictures.h"

#include <benchmark/benchmark.h>

namespace {

QImage Gradient(int w, int h) { return testutil::GradientImage(w, h); }

// One picture as Generate writes it: dithered (or not), then packed into RGB565.
void BM_Dither(benchmark::State& state)
{
    const TDither mode = TDither(state.range(0));
    const QImage source = Gradient(240, 320);
    T16bitArray pixels;
    for (auto _ : state) {
        BitmapTo16bitArray(To24bit(Dithered(source, mode)), pixels);
        benchmark::DoNotOptimize(pixels.data());
    }
    state.SetLabel(DitherName(mode).toStdString());
    state.counters["banding"] = BandingError(source, PictureFrom16bitArray(pixels, 240, 320));
    state.SetItemsProcessed(state.iterations() * 240 * 320);
}
BENCHMARK(BM_Dither)->Arg(int(TDither::None))->Arg(int(TDither::Ordered))->Arg(int(TDither::Diffusion))
    ->Unit(benchmark::kMicrosecond);

} // namespace

namespace {

// The same gradient as Generate meets it: a screen whose background picture and image element are
// drawn by the renderer (with the mode) and packed into the screen's 16-bit background file.
void BM_ScreenBackground(benchmark::State& state)
{
    TRenderOptions options = BackgroundPictureOptions();
    options.Dither = TDither(state.range(0));
    TLCD screen;
    screen.Background = Gradient(240, 320);
    TElement* image = screen.AddElement(ekImage, 0, 0);
    image->PanelX = 20, image->PanelY = 40, image->PanelW = 200, image->PanelH = 150;
    image->Picture = Gradient(200, 150);
    screen.SetZoom(1);
    T16bitArray pixels;
    for (auto _ : state) {
        BitmapTo16bitArray(To24bit(RenderScreen(screen, options)), pixels);
        benchmark::DoNotOptimize(pixels.data());
    }
    state.SetLabel(DitherName(options.Dither).toStdString());
    state.SetItemsProcessed(state.iterations() * 240 * 320);
}
BENCHMARK(BM_ScreenBackground)->Arg(int(TDither::None))->Arg(int(TDither::Ordered))->Arg(int(TDither::Diffusion))
    ->Unit(benchmark::kMicrosecond);

} // namespace
