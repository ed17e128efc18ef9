// Generate beside copying its own output durably. A 10-screen project with 200 elements (50 DROs,
// 50 LEDs, 50 bars, 50 texts), a 30-frame 64 x 64 animation and the splash clock is generated into an
// empty folder, and the finished folder is copied with `cp -r` and flushed with `sync -f`, in
// alternating runs on the same disk. The disk is shared and noisy, so the fastest run of each counts:
// the counters say both and their ratio (Generate / copy). A second benchmark generates over an
// identical earlier output, where every file already holds its bytes. A third runs the same project,
// saved as a file, through `tarvolt-cli generate` as a whole process: loading included.
//
// The folders are made under $TARVOLT_BENCH_DIR, or else the current folder (a real disk, unlike a
// tmpfs /tmp).

#include "benchprojects.h"
#include "model/tlcdlist.h"
#include "output/animation.h"
#include "output/digits.h"
#include "output/generate.h"
#include "output/splash.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <functional>
#include <limits>

namespace {

QString BenchRoot()
{
    return benchprojects::Root();
}

struct TCopyProject
{
    QTemporaryDir dir{BenchRoot() + QStringLiteral("/bench-generate-XXXXXX")};
    TLCDList list;
    TLCD powerFail;
    TSplash splash;
    TAnimation animation;

    TCopyProject()
    {
        QDir::setCurrent(dir.path()); // the screen listing "_a.txt" lands here
        benchprojects::MakeTenScreens(list, powerFail);
        splash.SetClockShown(true);
        QDir().mkpath(dir.filePath("res"));
        WriteDigitFiles(dir.filePath("res"));

        const QString gifFile = dir.filePath("anim.gif");
        benchprojects::WriteAnimation(gifFile);
        animation.LoadAnimation(gifFile);
        animation.SetPosition({80, 120});
        // The same project as a file, for the whole-process round.
        benchprojects::WriteProject(dir.filePath("ten.lcd"), false);
    }

    TGenerateJob Job(const QString& output)
    {
        TGenerateJob job;
        job.ProjectFile = dir.filePath("large.lcd");
        job.OutputFolder = output;
        job.ResFolder = dir.filePath("res");
        job.Screens = &list;
        job.PowerFail = &powerFail;
        job.Splash = &splash;
        job.Animation = &animation;
        return job;
    }
};

TCopyProject& Project()
{
    static TCopyProject p;
    return p;
}

double Seconds(const QElapsedTimer& t)
{
    return double(t.nsecsElapsed()) * 1e-9;
}

bool Run(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    return p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

void Report(benchmark::State& state, double fastestGenerate, double fastestCopy)
{
    state.counters["generate_ms"] = fastestGenerate * 1e3;
    state.counters["cp_sync_ms"] = fastestCopy * 1e3;
    state.counters["ratio"] = fastestGenerate / fastestCopy;
}

// One round: `generate` into `out` (false: it failed), then `cp -r` of it to `copy` and `sync -f` of
// the copy, each timed; false when any of them failed.
bool GenerateThenCopy(const std::function<bool()>& generate, const QString& out, const QString& copy,
                      double* generated, double* copied)
{
    QElapsedTimer t;
    t.start();
    if (!generate())
        return false;
    *generated = Seconds(t);
    t.restart();
    if (!Run(QStringLiteral("cp"), {QStringLiteral("-r"), out, copy}) ||
        !Run(QStringLiteral("sync"), {QStringLiteral("-f"), copy}))
        return false;
    *copied = Seconds(t);
    return true;
}

// Each iteration: `generate` into the empty folder `out`, then `cp -r` of the result and `sync -f`
// of the copy. The iteration's time is the generation's.
void IntoEmptyFolder(benchmark::State& state, const QString& out, const QString& copy,
                     const std::function<bool()>& generate)
{
    double fastestGenerate = std::numeric_limits<double>::max();
    double fastestCopy = std::numeric_limits<double>::max();
    qint64 files = 0;
    for (auto _ : state) {
        QDir(out).removeRecursively();
        QDir(copy).removeRecursively();
        Run(QStringLiteral("sync"), {}); // neither starts with the other's dirty data

        double generated = 0, copied = 0;
        if (!GenerateThenCopy(generate, out, copy, &generated, &copied)) {
            state.SkipWithError("the generation, cp -r or sync -f failed");
            break;
        }

        state.SetIterationTime(generated);
        fastestGenerate = std::min(fastestGenerate, generated);
        fastestCopy = std::min(fastestCopy, copied);
        files = 0;
        for (QDirIterator it(out, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();
             it.next())
            ++files;
    }
    Report(state, fastestGenerate, fastestCopy);
    state.counters["files"] = double(files);
}

void BM_GenerateBesideCopy(benchmark::State& state)
{
    TCopyProject& p = Project();
    const QString out = p.dir.filePath("out");
    IntoEmptyFolder(state, out, p.dir.filePath("copy"), [&] {
        Generate(p.Job(out));
        return true;
    });
}
BENCHMARK(BM_GenerateBesideCopy)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);

// The whole process: `tarvolt-cli generate` of the same project saved as a file; the program's start,
// the open and Generate are all in its time.
// Its processor time is counted too: a busy machine disturbs it far less than the time taken.
void BM_CliGenerateBesideCopy(benchmark::State& state)
{
    TCopyProject& p = Project();
    const QString out = p.dir.filePath("cli-out");
    double fastestCpu = std::numeric_limits<double>::max();
    IntoEmptyFolder(state, out, p.dir.filePath("cli-copy"), [&] {
        const double before = benchprojects::ChildCpuSeconds();
        const bool ok = Run(QStringLiteral(TARVOLT_CLI), {QStringLiteral("generate"), p.dir.filePath("ten.lcd"),
                                                          QStringLiteral("--res"), p.dir.filePath("res"),
                                                          QStringLiteral("--output"), out});
        fastestCpu = std::min(fastestCpu, benchprojects::ChildCpuSeconds() - before);
        return ok;
    });
    state.counters["generate_cpu_ms"] = fastestCpu * 1e3;
}
BENCHMARK(BM_CliGenerateBesideCopy)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);

// Generate over its own earlier output: the files already hold their bytes and stay.
void BM_GenerateAgainBesideCopy(benchmark::State& state)
{
    TCopyProject& p = Project();
    const QString out = p.dir.filePath("again");
    const QString copy = p.dir.filePath("again-copy");
    Generate(p.Job(out));
    double fastestGenerate = std::numeric_limits<double>::max();
    double fastestCopy = std::numeric_limits<double>::max();
    for (auto _ : state) {
        QDir(copy).removeRecursively();
        Run(QStringLiteral("sync"), {});

        double generate = 0, copied = 0;
        if (!GenerateThenCopy([&] { Generate(p.Job(out)); return true; }, out, copy, &generate, &copied)) {
            state.SkipWithError("cp -r or sync -f failed");
            break;
        }

        state.SetIterationTime(generate);
        fastestGenerate = std::min(fastestGenerate, generate);
        fastestCopy = std::min(fastestCopy, copied);
    }
    Report(state, fastestGenerate, fastestCopy);
}
BENCHMARK(BM_GenerateAgainBesideCopy)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);

} // namespace
