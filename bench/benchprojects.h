#pragma once

// The projects the benchmarks measure, built the same way wherever they are used: the 10-screen
// project of 200 elements with a 30-frame 64 x 64 animation and the splash clock, and the largest
// project the file can hold (255 work screens of 255 elements each).

#include "gifwriter.h"
#include "model/tlcdlist.h"
#include "output/animation.h"
#include "output/splash.h"
#include "project/lcdfile.h"

#include <QDir>
#include <QString>
#if __has_include(<sys/resource.h>)
#include <sys/resource.h>
#endif

namespace benchprojects {

// Folders are made under $TARVOLT_BENCH_DIR, or else the current folder (a real disk, unlike a
// tmpfs /tmp).
inline QString Root()
{
    const QByteArray env = qgetenv("TARVOLT_BENCH_DIR");
    return env.isEmpty() ? QDir::currentPath() : QString::fromLocal8Bit(env);
}

// The processor time (user and system, in seconds) of the child processes that have ended so far.
inline double ChildCpuSeconds()
{
#if !__has_include(<sys/resource.h>)
    return 0; // not counted here
#else
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    const auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) * 1e-6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
#endif
}

// Every kind in turn, spread over the screen, so that every record kind is read and drawn.
inline void FillScreen(TLCD& screen, int elements)
{
    const quint8 kinds[] = {ekDRO, ekLED, ekBar, ekText};
    for (int i = 0; i < elements; ++i)
        screen.AddElement(kinds[i % 4], (i * 37) % 200, (i * 53) % 280);
}

// The 10-screen project: 5 elements of each kind on each screen, 50 of each in all.
inline void MakeTenScreens(TLCDList& list, TLCD& powerFail)
{
    for (int s = 0; s < 10; ++s) {
        TLCD* screen = list.AddScreen(240, 320);
        const quint8 kinds[] = {ekDRO, ekLED, ekBar, ekText};
        for (int k = 0; k < 4; ++k)
            for (int i = 0; i < 5; ++i)
                screen->AddElement(kinds[k], i * 46, k * 75);
    }
    powerFail.AddElement(ekDRO, 10, 20);
}

inline void MakeLargest(TLCDList& list, TLCD& powerFail)
{
    for (int s = 0; s < 255; ++s)
        FillScreen(*list.AddScreen(240, 320), 255);
    FillScreen(powerFail, 255);
}

// The 30-frame 64 x 64 animation of four colours, written to `file`.
inline void WriteAnimation(const QString& file)
{
    gifwriter::Gif gif;
    gif.Width = gif.Height = 64;
    gif.GlobalMap = {qRgb(255, 255, 255), qRgb(0, 0, 0), qRgb(255, 0, 0), qRgb(0, 255, 0)};
    for (int f = 0; f < 30; ++f)
        gif.Frames.push_back(gifwriter::SolidFrame(0, 0, 64, 64, quint8(f % 4)));
    gifwriter::WriteGif(file, gif);
}

// Writes the 10-screen project (with "anim.gif" beside it and the clock shown) or the largest one
// (no animation) as `file`.
inline void WriteProject(const QString& file, bool largest)
{
    TLCDList list;
    TLCD powerFail;
    SplashSettings splash;
    if (largest) {
        MakeLargest(list, powerFail);
    } else {
        MakeTenScreens(list, powerFail);
        const QString gif = QFileInfo(file).dir().filePath(QStringLiteral("anim.gif"));
        WriteAnimation(gif);
        splash.GifLoaded = true;
        splash.GifFile = QStringLiteral("anim.gif");
        splash.GifLeft = 80;
        splash.GifTop = 120;
        splash.ClockShown = true;
    }
    SaveProject(file, list, powerFail, splash);
}

} // namespace benchprojects
