// Conversion of one panel screen (240 x 320) to RGB565, and the picture loading and stretching
// that precede it.

#include "base/picturefile.h"
#include "base/picturepixels.h"
#include "base/urgb.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Builds a 24-bit picture whose channels wrap at 256 as they climb with x and y; pixel (10, 2),
// for example, is red 70, green 10 and blue 30 + 22 = 52.
QImage Pattern(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB888);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, qRgb((x * 7) & 0xFF, (y * 5) & 0xFF, (x * 3 + y * 11) & 0xFF));
    return img;
}

void BM_BitmapTo16bitArray(benchmark::State& state)
{
    const QImage picture = Pattern(240, 320);
    // Filled again on every iteration, so the timing includes no first allocation beyond the first
    // pass.
    T16bitArray array;
    for (auto _ : state) {
        BitmapTo16bitArray(picture, array);
        benchmark::DoNotOptimize(array.data());
    }
    // Counts pixels, 240 × 320 = 76,800 per iteration.
    state.SetItemsProcessed(state.iterations() * 240 * 320);
}
BENCHMARK(BM_BitmapTo16bitArray);

// Writes the pattern once, at quality 90, then times only the reading; a failed write skips the
// benchmark before any timing.
void LoadFile(benchmark::State& state, const char* name, const char* format)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QString::fromLatin1(name));
    if (!Pattern(240, 320).save(path, format, 90)) {
        state.SkipWithError("cannot write the picture");
        return;
    }
    for (auto _ : state) {
        QImage picture = LoadPictureFile(path);
        benchmark::DoNotOptimize(picture.constBits());
    }
    state.SetItemsProcessed(state.iterations() * 240 * 320);
}

void BM_LoadJpeg(benchmark::State& state)
{
    LoadFile(state, "screen.jpg", "JPEG");
}
BENCHMARK(BM_LoadJpeg);

void BM_LoadBmp(benchmark::State& state)
{
    LoadFile(state, "screen.bmp", "BMP");
}
BENCHMARK(BM_LoadBmp);

void BM_ScaledCopyHalf(benchmark::State& state)
{
    // Twice the screen size on each axis, so ScaledCopy halves both.
    const QImage picture = Pattern(480, 640);
    for (auto _ : state) {
        QImage scaled = ScaledCopy(picture, 240, 320);
        benchmark::DoNotOptimize(scaled.constBits());
    }
}
BENCHMARK(BM_ScaledCopyHalf);

} // namespace
