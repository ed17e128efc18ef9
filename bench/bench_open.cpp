// Opening a project, measured against reading its file. Two projects: the 10-screen project of 200
// elements with a 30-frame 64 x 64 animation, and the largest one the file can hold (255 screens of
// 255 elements). Each is opened in-process (TProject::Open, the way the designer and the headless
// tool open a file) and as a whole process (`tarvolt-cli info`, with `tarvolt-cli --help` beside it
// for the program's own start); the counters give the time per element beyond reading the file, and
// for the whole process its processor time per element too (the machine may be busy).
//
// TARVOLT_BENCH_KEEP=1 keeps the folder with both project files (its path is printed), so that
// the designer can be measured with them.

#include "benchprojects.h"
#include "document/tproject.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

struct TProjects
{
    QTemporaryDir dir{benchprojects::Root() + QStringLiteral("/bench-open-XXXXXX")};
    QString ten = dir.filePath(QStringLiteral("ten.lcd"));
    QString largest = dir.filePath(QStringLiteral("largest.lcd"));

    TProjects()
    {
        benchprojects::WriteProject(ten, false);
        benchprojects::WriteProject(largest, true);
        if (!qgetenv("TARVOLT_BENCH_KEEP").isEmpty()) {
            dir.setAutoRemove(false);
            std::fprintf(stderr, "projects kept in %s\n", qPrintable(dir.path()));
        }
    }
    const QString& File(bool big) const { return big ? largest : ten; }
};

TProjects& Projects()
{
    static TProjects p;
    return p;
}

int ElementsOf(bool largest)
{
    return largest ? 256 * 255 : 201;
}

// The fastest time of reading the file whole, in seconds: the floor under any open.
double ReadSeconds(const QString& file)
{
    double best = 1e9;
    for (int i = 0; i < 5; ++i) {
        QElapsedTimer t;
        t.start();
        QFile f(file);
        if (f.open(QIODevice::ReadOnly))
            benchmark::DoNotOptimize(f.readAll());
        best = std::min(best, double(t.nsecsElapsed()) * 1e-9);
    }
    return best;
}

void BM_OpenInProcess(benchmark::State& state)
{
    const bool largest = state.range(0) != 0;
    const QString file = Projects().File(largest);
    const double read = ReadSeconds(file);
    double best = 1e9;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        TProject project;
        const TProject::TOpenResult result = project.Open(file);
        benchmark::DoNotOptimize(result.Form);
        best = std::min(best, double(t.nsecsElapsed()) * 1e-9);
    }
    state.counters["read_ms"] = read * 1e3;
    state.counters["open_ms"] = best * 1e3;
    state.counters["us_per_element"] = (best - read) * 1e6 / ElementsOf(largest);
}
BENCHMARK(BM_OpenInProcess)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

// One run of tarvolt-cli; `cpu` gets the processor time it used (user and system, in seconds), which
// a busy machine disturbs far less than the time it took.
bool Run(const QStringList& args, double* cpu = nullptr)
{
    const double before = benchprojects::ChildCpuSeconds();
    QProcess p;
    p.setStandardOutputFile(QProcess::nullDevice());
    p.start(QStringLiteral(TARVOLT_CLI), args);
    const bool ok = p.waitForFinished(120000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    if (cpu)
        *cpu = benchprojects::ChildCpuSeconds() - before;
    return ok;
}

// The fastest of `runs` runs, in time taken and in processor time.
bool FastestRun(const QStringList& args, int runs, double* time, double* cpu)
{
    *time = *cpu = 1e9;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        double used = 0;
        if (!Run(args, &used))
            return false;
        *time = std::min(*time, double(t.nsecsElapsed()) * 1e-9);
        *cpu = std::min(*cpu, used);
    }
    return true;
}

// `tarvolt-cli info`, whose work beyond the start is the open and the printing of what was read. The
// per-element figures leave out the program's start and the file's read, in time taken and in
// processor time.
void BM_InfoWholeProcess(benchmark::State& state)
{
    const bool largest = state.range(0) != 0;
    const QString file = Projects().File(largest);
    const double read = ReadSeconds(file);
    double start = 0, startCpu = 0;
    if (!FastestRun({QStringLiteral("--help")}, 5, &start, &startCpu)) {
        state.SkipWithError("tarvolt-cli --help failed");
        return;
    }
    double best = 1e9, bestCpu = 1e9;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        double cpu = 0;
        if (!Run({QStringLiteral("info"), file}, &cpu)) {
            state.SkipWithError("tarvolt-cli info failed");
            break;
        }
        const double s = double(t.nsecsElapsed()) * 1e-9;
        state.SetIterationTime(s);
        best = std::min(best, s);
        bestCpu = std::min(bestCpu, cpu);
    }
    state.counters["start_ms"] = start * 1e3;
    state.counters["info_ms"] = best * 1e3;
    state.counters["us_per_element"] = (best - start - read) * 1e6 / ElementsOf(largest);
    state.counters["start_cpu_ms"] = startCpu * 1e3;
    state.counters["info_cpu_ms"] = bestCpu * 1e3;
    state.counters["cpu_us_per_element"] = (bestCpu - startCpu - read) * 1e6 / ElementsOf(largest);
}
BENCHMARK(BM_InfoWholeProcess)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
