/*
 * Drives TDownload against a virtual panel rig and against the built tarvolt-cli program. Each
 * case checks the exact sequence of reports the panel receives, the log, warning and progress
 * signals, and what ends up on the virtual card. The in-process cases build a fresh TPanelRig and
 * write files under its out folder. They attach a TRun through Watch, call WriteAll, WriteSelected
 * or WriteChanged, and compare rig.Received() and the card's Tree with the expected values. In the
 * received strings, 80, 81, 82, 84, 83, 85 and 31 are the begin, make-dir, open, data, close, end
 * and finish codes, with a name or a data count after a colon. The command-line cases pass
 * --virtual-panel so that a folder acts as the card, then read the exit code, standard output and
 * standard error.
 */
#include "device/download.h"
#include "test_device_support.h"
#include "testutil.h"

#include <QDirIterator>
#include <QProcess>
#include <csignal>
#include <gtest/gtest.h>
#ifndef _WIN32
#include <unistd.h>
#endif

using devtest::Pattern;
using devtest::Settle;
using devtest::TPanelRig;

namespace {

// Collects everything one TDownload emits, in emission order, so a case can compare whole
// sequences; steps only counts ProgressStep signals instead of storing them.
struct TRun
{
    QStringList log;
    QStringList warnings;
    QList<int> ranges;
    int steps = 0;
    QList<bool> visible;
};

// Every lambda captures run by reference, so run must outlive any signal d can still emit; the
// bool argument of LogLine is dropped and only the text is kept.
void Watch(TDownload& d, TRun& run)
{
    QObject::connect(&d, &TDownload::LogLine, [&run](const QString& line, bool) { run.log.append(line); });
    QObject::connect(&d, &TDownload::Warning, [&run](const QString& t) { run.warnings.append(t); });
    QObject::connect(&d, &TDownload::ProgressRange, [&run](int max) { run.ranges.append(max); });
    QObject::connect(&d, &TDownload::ProgressStep, [&run] { ++run.steps; });
    QObject::connect(&d, &TDownload::ProgressVisible, [&run](bool v) { run.visible.append(v); });
}

// A file to place under a download folder, with its length in bytes; the cases fill it with
// Pattern(size, size), so files of different sizes also differ in content.
struct TFile
{
    const char* path; // under the download folder, '/' separated
    int size;
};

// Relative path -> contents of every file under root.
QMap<QString, QByteArray> Tree(const QString& root)
{
    // Hidden and system entries are included so dot-files such as .hidden are compared too;
    // folders map to "<dir>", so an empty folder present on one side only makes two trees unequal,
    // and QMap keeps keys sorted for comparison with sorted lists.
    QMap<QString, QByteArray> tree;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString rel = QDir(root).relativeFilePath(path);
        tree.insert(rel, it.fileInfo().isDir() ? QByteArray("<dir>") : testutil::ReadAll(path));
    }
    return tree;
}

} // namespace

TEST(DeviceDownload, WriteAllExchangeOrder)
{
    struct Case
    {
        const char* name;
        std::vector<TFile> files;
        const char* received;
        int writeErrors;
    };
    // Data goes in reports of at most 100 bytes: 250 bytes gives 100, 100, 50, and 300 gives
    // exactly three full reports with no empty fourth; an empty file gets open and close with no
    // data report. The expected sequences follow name order, so 00/01.elm goes before logo.bin.
    const Case cases[] = {
        {"empty folder", {}, "80 85 31", 0},
        {"empty file", {{"a.bin", 0}}, "80 82:\\a.bin 83 85 31", 0},
        {"250 bytes", {{"a.bin", 250}}, "80 82:\\a.bin 84:100 84:100 84:50 83 85 31", 0},
        {"300 bytes", {{"a.bin", 300}}, "80 82:\\a.bin 84:100 84:100 84:100 83 85 31", 0},
        {"hidden file", {{".hidden", 1}}, "80 82:\\.hidden 84:1 83 85 31", 0},
        {"one folder level, as Generate writes",
         {{"00/01.elm", 43}, {"logo.bin", 7}},
         "80 81:00 82:\\00\\01.elm 84:43 83 82:\\logo.bin 84:7 83 85 31",
         0},
        // A folder is announced by its own name only; the panel makes it at its root, so the file two
        // levels down finds no folder of its path there and each of its data reports fails.
        {"nested folders", {{"01/02/c.bin", 5}}, "80 81:01 81:02 82:\\01\\02\\c.bin 84:5 83 85 31", 1},
    };
    for (const Case& c : cases) {
        // A fresh rig per case, so no report or card file from an earlier case is counted.
        TPanelRig rig;
        for (const TFile& f : c.files)
            rig.WriteOut(QString::fromLatin1(f.path), Pattern(f.size, f.size));
        TDownload download(&rig.link);
        TRun run;
        Watch(download, run);
        EXPECT_EQ(download.WriteAll(rig.out.path()), TDownload::TOutcome::Done) << c.name;
        EXPECT_EQ(rig.Received(), QString::fromLatin1(c.received)) << c.name;
        EXPECT_EQ(run.log.last(), QStringLiteral("Done")) << c.name;
        // Problems() must equal the number of "write error" lines, so each failed data report is
        // counted exactly once.
        EXPECT_EQ(run.log.count(QStringLiteral("write error")), c.writeErrors) << c.name;
        EXPECT_EQ(download.Problems(), c.writeErrors) << c.name;
        EXPECT_TRUE(run.warnings.isEmpty()) << c.name;
        // Progress is shown once at the start and hidden once at the end, even for an empty
        // folder.
        EXPECT_EQ(run.visible, (QList<bool>{true, false})) << c.name;
        for (const TFile& f : c.files) {
            // The card contents are only checked when no write failed, since the nested file has
            // nowhere to land.
            if (c.writeErrors == 0) {
                EXPECT_EQ(testutil::ReadAll(rig.sd.path() + QLatin1Char('/') + QLatin1String(f.path)),
                          Pattern(f.size, f.size))
                    << c.name << ' ' << f.path;
            }
        }
        // The link must be free again once WriteAll returns.
        EXPECT_FALSE(rig.link.Busy());
    }
}

TEST(DeviceDownload, ReportBytesOfTheTransferCommands)
{
    TPanelRig rig;
    rig.WriteOut(QStringLiteral("01/b.bin"), Pattern(150));
    // Filling with 0xEE makes any byte the download does not clear stand out in the reports
    // checked below.
    rig.link.ReportBuffer().fill('\xEE'); // what a cleared buffer must not show
    TDownload download(&rig.link);
    ASSERT_EQ(download.WriteAll(rig.out.path()), TDownload::TOutcome::Done);
    const QList<QByteArray>& r = rig.panel->Reports();
    ASSERT_EQ(rig.Received(), QStringLiteral("80 81:01 82:\\01\\b.bin 84:100 84:50 83 85 31"));
    // Every report has the panel's full output length and starts with 0x01; byte 1 holds the
    // command code and the payload starts at byte 2.
    const int L = rig.panel->OutputReportLength();
    for (const QByteArray& report : r) {
        ASSERT_EQ(report.size(), L);
        EXPECT_EQ(report.at(0), '\x01');
    }
    // Cleared: begin, make-dir and open have zeroes behind their names.
    EXPECT_EQ(r[0].mid(2), QByteArray(L - 2, '\0'));
    EXPECT_EQ(r[1].mid(2), QByteArray("01") + QByteArray(L - 4, '\0'));
    // L - 11 because the 9-byte name and the two header bytes take 11 bytes.
    EXPECT_EQ(r[2].mid(2), QByteArray("\\01\\b.bin") + QByteArray(L - 11, '\0'));
    // Data: count, then the file's bytes in order; the short report keeps the rest of the one before.
    EXPECT_EQ(quint8(r[3].at(2)), 100);
    EXPECT_EQ(r[3].mid(3, 100), Pattern(150).left(100));
    EXPECT_EQ(quint8(r[4].at(2)), 50);
    EXPECT_EQ(r[4].mid(3, 50), Pattern(150).mid(100));
    // Worked out: r[3] held file bytes 0..99 at offsets 3..102; r[4] overwrites offsets 3..52 with
    // bytes 100..149, so offsets 53..102 still hold bytes 50..99 from r[3].
    EXPECT_EQ(r[4].mid(53, 50), Pattern(150).mid(50, 50));
    // Not cleared: close, end and finish carry the last data report behind their code.
    for (int i = 5; i < 8; ++i)
        EXPECT_EQ(r[i].mid(2), r[4].mid(2)) << i;
    EXPECT_EQ(quint8(r[5].at(1)), 0x83);
    EXPECT_EQ(quint8(r[6].at(1)), 0x85);
    EXPECT_EQ(quint8(r[7].at(1)), 0x31);
}

TEST(DeviceDownload, LogAndProgress)
{
    TPanelRig rig;
    rig.WriteOut(QStringLiteral("01/b.bin"), Pattern(250));
    rig.WriteOut(QStringLiteral("e.bin"), {});
    TDownload download(&rig.link);
    TRun run;
    Watch(download, run);
    // The folder gets its own "Create dir" line, and the empty file still gets its "Save file"
    // line.
    ASSERT_EQ(download.WriteAll(rig.out.path()), TDownload::TOutcome::Done);
    EXPECT_EQ(run.log,
              (QStringList{"Create dir: 01", "Save file: \\01\\b.bin", "Save file: \\e.bin", "Done"}));
    // The range is set to the file count, 2, counting the empty file, then to 0; one step is
    // emitted per file and none for the folder.
    EXPECT_EQ(run.ranges, (QList<int>{2, 0}));
    EXPECT_EQ(run.steps, 2);
}

TEST(DeviceDownload, FolderTextEndingInASeparator)
{
    TPanelRig rig;
    rig.WriteOut(QStringLiteral("a.bin"), Pattern(3));
    rig.WriteOut(QStringLiteral("01/b.bin"), Pattern(3));
    TDownload download(&rig.link);
    // A trailing separator on the folder text leaves no leading backslash on the names, giving
    // 82:01\b.bin and 82:a.bin; RelativeNames checks the same case.
    ASSERT_EQ(download.WriteAll(rig.out.path() + QLatin1Char('/')), TDownload::TOutcome::Done);
    EXPECT_EQ(rig.Received(), QStringLiteral("80 81:01 82:01\\b.bin 84:3 83 82:a.bin 84:3 83 85 31"));
}

TEST(DeviceDownload, MissingFolderSendsLikeAnEmptyOne)
{
    TPanelRig rig;
    TDownload download(&rig.link);
    // A folder that does not exist is not refused: the panel still gets begin, end and finish, and
    // the outcome is Done.
    ASSERT_EQ(download.WriteAll(rig.out.path() + QStringLiteral("/none")), TDownload::TOutcome::Done);
    EXPECT_EQ(rig.Received(), QStringLiteral("80 85 31"));
}

TEST(DeviceDownload, EmptyFolderTextIsRefused)
{
    struct Case
    {
        int language;
        const char* text;
    };
    // The language id selects which text the warning uses.
    const Case cases[] = {{0, "Please select a directory with downloading files"},
                          {1049, "Выберите папку с загружаемыми файлами"}};
    for (const Case& c : cases) {
        TPanelRig rig;
        TDownload download(&rig.link);
        download.SetLanguageId(c.language);
        TRun run;
        Watch(download, run);
        EXPECT_EQ(download.WriteAll(QString()), TDownload::TOutcome::Refused);
        EXPECT_EQ(run.warnings, QStringList{QString::fromUtf8(c.text)});
        // The refusal happens before any report reaches the panel.
        EXPECT_TRUE(rig.panel->Reports().isEmpty());
    }
}

TEST(DeviceDownload, WriteSelected)
{
    // A file in a separate temporary folder, to check a path outside the download folder.
    QTemporaryDir elsewhere;
    const QString outside = elsewhere.path() + QStringLiteral("/x.bin");
    testutil::WriteAll(outside, Pattern(2));
    QString outsideName = outside;
    // The panel name of that file is its absolute path with every '/' turned into '\'.
    outsideName.replace(QLatin1Char('/'), QLatin1Char('\\'));

    struct Case
    {
        const char* name;
        QStringList files;
        QString received;
    };
    // WriteSelected sends only the listed files and never a make-dir report, even for 01/b.bin,
    // whose folder WriteAll would announce.
    const Case cases[] = {
        {"nothing selected", {}, QStringLiteral("80 85 31")},
        {"files in the folder, no folders made",
         {QStringLiteral("01/b.bin"), QStringLiteral("a.bin")},
         QStringLiteral("80 82:\\01\\b.bin 84:4 83 82:\\a.bin 84:1 83 85 31")},
        {"a file outside the folder keeps its full path",
         {outside},
         QStringLiteral("80 82:") + outsideName + QStringLiteral(" 84:2 83 85 31")},
    };
    for (const Case& c : cases) {
        TPanelRig rig;
        rig.WriteOut(QStringLiteral("a.bin"), Pattern(1));
        rig.WriteOut(QStringLiteral("01/b.bin"), Pattern(4));
        QStringList paths;
        for (const QString& f : c.files)
            paths.append(QDir::isAbsolutePath(f) ? f : rig.OutPath(f));
        TDownload download(&rig.link);
        TRun run;
        Watch(download, run);
        EXPECT_EQ(download.WriteSelected(rig.out.path(), paths), TDownload::TOutcome::Done) << c.name;
        EXPECT_EQ(rig.Received(), c.received) << c.name;
        EXPECT_EQ(run.log.last(), QStringLiteral("Done")) << c.name;
    }
}

TEST(DeviceDownload, StatusZeroAnswersAreLoggedAndTheTransferGoesOn)
{
    TPanelRig rig;
    // Every answer now carries status zero; the download logs "write error" for each data report
    // and carries on, so the outcome stays Done.
    rig.panel->SetAnswerStatusZero(true);
    rig.WriteOut(QStringLiteral("a.bin"), Pattern(250));
    rig.WriteOut(QStringLiteral("b.bin"), Pattern(1));
    TDownload download(&rig.link);
    TRun run;
    Watch(download, run);
    EXPECT_EQ(download.WriteAll(rig.out.path()), TDownload::TOutcome::Done);
    EXPECT_EQ(rig.Received(),
              QStringLiteral("80 82:\\a.bin 84:100 84:100 84:50 83 82:\\b.bin 84:1 83 85 31"));
    EXPECT_EQ(run.log, (QStringList{"Save file: \\a.bin", "write error", "write error", "write error",
                                    "Save file: \\b.bin", "write error", "Done"}));
    // Four problems: three data reports for the 250-byte a.bin and one for b.bin.
    EXPECT_EQ(download.Problems(), 4);
}

TEST(DeviceDownload, TheTransferEndsWhenThePanelStopsWorking)
{
    enum Fault { FailWrites, Silent, Unplug };
    struct Case
    {
        const char* name;
        Fault fault;
        int afterReports;     // the fault starts once the panel has taken this many reports
        const char* received; // what the panel got in all
        const char* lastLine; // the log's last line
        bool warned;
    };
    const Case cases[] = {
        {"failed first write", FailWrites, 0, "", "Save file: \\a.bin", true},
        {"failed data write", FailWrites, 3, "80 82:\\a.bin 84:100", "Save file: \\a.bin", true},
        {"no answer at once", Silent, 0, "80", "no answer from the panel", false},
        {"no answer to data", Silent, 2, "80 82:\\a.bin 84:100", "no answer from the panel", false},
        {"unplugged during data", Unplug, 4, "80 82:\\a.bin 84:100 84:100",
         "no answer from the panel: it was unplugged", false},
    };
    for (const Case& c : cases) {
        TPanelRig rig;
        // A short reply timeout keeps the silent cases from waiting long.
        rig.link.SetReplyTimeout(100);
        rig.WriteOut(QStringLiteral("a.bin"), Pattern(250));
        TVirtualPanel* panel = rig.panel;
        auto apply = [&] {
            switch (c.fault) {
            case FailWrites:
                panel->SetFailWrites(true);
                break;
            case Silent:
                panel->SetSilent(true);
                break;
            case Unplug:
                rig.layer.Unplug(panel);
                break;
            }
        };
        // A fault at zero reports is set before the transfer starts; Unplug always goes through
        // the report callback, which applies the fault when the panel's report count equals
        // afterReports.
        if (c.afterReports == 0 && c.fault != Unplug)
            apply();
        else
            panel->SetOnReport([&](const QByteArray&) {
                if (panel->Reports().size() == c.afterReports)
                    apply();
            });
        TDownload download(&rig.link);
        TRun run;
        Watch(download, run);
        EXPECT_EQ(download.WriteAll(rig.out.path()), TDownload::TOutcome::Failed) << c.name;
        EXPECT_EQ(rig.Received(), QString::fromLatin1(c.received)) << c.name;
        // With failing writes the last log line is not checked; the warning is checked instead.
        if (c.fault != FailWrites) {
            ASSERT_FALSE(run.log.isEmpty()) << c.name;
            EXPECT_EQ(run.log.last(), QString::fromLatin1(c.lastLine)) << c.name;
        }
        // Only failed writes raise a warning; silence and unplugging end with a log line.
        EXPECT_EQ(!run.warnings.isEmpty(), c.warned) << c.name;
        EXPECT_FALSE(run.log.contains(QStringLiteral("Done"))) << c.name;
        // Every failure leaves a non-empty LastError.
        EXPECT_FALSE(download.LastError().isEmpty()) << c.name;
        EXPECT_FALSE(rig.link.Busy()) << c.name;
        // Settle lets pending events run, so the link can notice the unplugged panel before its
        // device text is read.
        Settle();
        if (c.fault == Unplug) {
            EXPECT_EQ(rig.link.DeviceText(), QStringLiteral("no device"));
        }
    }
}

TEST(DeviceDownload, AFileThatCannotBeOpenedEndsTheTransferBeforeThePanelOpensIt)
{
    TARVOLT_LINUX_ONLY("a file that cannot be opened is made as a dangling symbolic link");
#ifndef _WIN32
    TPanelRig rig;
    rig.WriteOut(QStringLiteral("a.bin"), Pattern(5));
    // A link to nowhere cannot be opened, whoever runs the test.
    ASSERT_EQ(
        ::symlink("/nonexistent/target", rig.OutPath(QStringLiteral("b.bin")).toLocal8Bit().constData()), 0);
    rig.WriteOut(QStringLiteral("c.bin"), Pattern(5));
    TDownload download(&rig.link);
    TRun run;
    Watch(download, run);
    EXPECT_EQ(download.WriteAll(rig.out.path()), TDownload::TOutcome::Failed);
    // a.bin goes whole, then end and finish follow without any open for b.bin, and c.bin is never
    // sent; the outcome is Failed although the panel got a clean ending.
    EXPECT_EQ(rig.Received(), QStringLiteral("80 82:\\a.bin 84:5 83 85 31"));
    ASSERT_EQ(run.warnings.size(), 1);
    // The warning starts with the quoted local path of the file; the text after it is not checked.
    EXPECT_TRUE(run.warnings.first().startsWith(QStringLiteral("Cannot open file \"") + rig.OutPath("b.bin") +
                                                QStringLiteral("\". ")))
        << run.warnings.first().toStdString();
    EXPECT_FALSE(run.log.contains(QStringLiteral("Done")));
    EXPECT_EQ(testutil::ReadAll(rig.sd.path() + QStringLiteral("/a.bin")), Pattern(5));
    // Nothing named b.bin is made on the card.
    EXPECT_FALSE(QFile::exists(rig.sd.path() + QStringLiteral("/b.bin")));

    // The same for a selected file that has gone.
    rig.panel->ClearReports();
    EXPECT_EQ(download.WriteSelected(rig.out.path(), {rig.OutPath(QStringLiteral("gone.bin"))}),
              TDownload::TOutcome::Failed);
    // A selected file that no longer exists also ends the transfer before any open report.
    EXPECT_EQ(rig.Received(), QStringLiteral("80 85 31"));
#endif
}

TEST(DeviceDownload, NamesThePanelCannotTakeAreRefusedAndTheRestIsSent)
{
    TARVOLT_LINUX_ONLY("a backslash as a character of a file name, and a named pipe; see Platform.* for a backslash path");
#ifndef _WIN32
    TPanelRig rig; // output reports of 129 bytes: names of at most 126 bytes
    const QString longest = QString(122, QLatin1Char('n')) + QStringLiteral(".b"); // "\" + 124 = 125 bytes
    const QString tooLong = QString(130, QLatin1Char('m'));
    rig.WriteOut(longest, Pattern(1));
    rig.WriteOut(tooLong, Pattern(1));
    // Four of these are skipped: the 130-character name, the name with a backslash, the name with
    // 中, and the named pipe made below.
    rig.WriteOut(QStringLiteral("back\\slash"), Pattern(1));
    rig.WriteOut(QStringLiteral("\u4E2D.bin"), Pattern(1));
    rig.WriteOut(QStringLiteral("Экран.bin"), Pattern(1));
    ASSERT_EQ(::mkfifo(rig.OutPath(QStringLiteral("fifo")).toLocal8Bit().constData(), 0600), 0);
    TDownload download(&rig.link);
    TRun run;
    Watch(download, run);
    // Skipped names leave the outcome Done; each one is counted in Problems and logged as "Skipped
    // file".
    EXPECT_EQ(download.WriteAll(rig.out.path()), TDownload::TOutcome::Done);
    EXPECT_EQ(download.Problems(), 4);
    const QString received = rig.Received();
    EXPECT_TRUE(received.contains(QStringLiteral("82:\\") + longest)) << received.toStdString();
    EXPECT_TRUE(received.contains(QStringLiteral("82:\\Экран.bin"))) << received.toStdString();
    // Only two open reports go out: the longest name that fits, and the Cyrillic one.
    EXPECT_EQ(received.count(QStringLiteral("82:")), 2) << received.toStdString();
    EXPECT_EQ(run.log.filter(QStringLiteral("Skipped file")).size(), 4) << run.log.join('\n').toStdString();
    // The Cyrillic name travels in the one-byte code page.
    bool found = false;
    for (const QByteArray& r : rig.panel->Reports())
        found = found || r.mid(2).startsWith(QByteArray("\\\xDD\xEA\xF0\xE0\xED.bin\0", 11));
    EXPECT_TRUE(found);
    // On the card the file is stored under the Cyrillic name again.
    EXPECT_EQ(testutil::ReadAll(rig.sd.path() + QStringLiteral("/Экран.bin")), Pattern(1));
#endif
}

TEST(DeviceDownload, ASecondCommandWhileOneRunsIsRefused)
{
    TPanelRig rig;
    rig.WriteOut(QStringLiteral("a.bin"), Pattern(150));
    TDownload download(&rig.link);
    // A second TDownload on the same link, started from inside the first one's report callback.
    TDownload second(&rig.link);
    TRun run;
    Watch(second, run);
    TDownload::TOutcome inner = TDownload::TOutcome::Done;
    bool refreshed = true;
    rig.panel->SetOnReport([&](const QByteArray& r) {
        // Fires once, during the first data report of a.bin, while the first download holds the
        // link.
        if (quint8(r.at(1)) == panel::cmdFileData && rig.panel->Reports().size() == 3) {
            inner = second.WriteAll(rig.out.path());
            refreshed = rig.link.Refresh();
        }
    });
    EXPECT_EQ(download.WriteAll(rig.out.path()), TDownload::TOutcome::Done);
    EXPECT_EQ(inner, TDownload::TOutcome::Refused);
    // Refresh on the busy link returns false as well.
    EXPECT_FALSE(refreshed);
    // The refused command only logs the link's busy text and sends nothing, so the received
    // sequence is the first download's alone.
    EXPECT_EQ(run.log, QStringList{linktext::Busy()});
    EXPECT_EQ(rig.Received(), QStringLiteral("80 82:\\a.bin 84:100 84:50 83 85 31"));
}

TEST(DeviceDownload, RelativeNames)
{
    struct Case
    {
        const char* folder;
        const char* path;
        const char* relative;
    };
    // Traced: folder /w/proj cut out of /w/proj/01/b.bin leaves /01/b.bin; with a trailing '/',
    // the separator goes too and a.bin remains. A path without the folder text comes back whole,
    // as does any path when the folder text is empty.
    const Case cases[] = {
        {"/w/proj", "/w/proj/01/b.bin", "/01/b.bin"},
        {"/w/proj/", "/w/proj/a.bin", "a.bin"},
        {"/w/proj", "/x/a.bin", "/x/a.bin"},
        {"proj", "/w/proj/a.bin", "/a.bin"},           // first occurrence, wherever it is
        // Case counts where the system's names differ by it; on Windows "Proj" is the folder "proj".
        {"/w/Proj", "/w/proj/a.bin", testutil::kLinux ? "/w/proj/a.bin" : "/a.bin"},
        {"", "/w/a.bin", "/w/a.bin"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TDownload::RelativeName(QString::fromLatin1(c.folder), QString::fromLatin1(c.path)),
                  QString::fromLatin1(c.relative))
            << c.folder << ' ' << c.path;
}

// A realistic set: a 153600-byte logo, root and screen-folder files, an empty file, a hidden file
// and an empty folder. The command-line download must leave a card equal to the folder, entry for
// entry.
TEST(DeviceDownloadCli, DownloadMakesTheSdTreeEqualTheFolder)
{
    QTemporaryDir work;
    const QString out = work.path() + QStringLiteral("/OUT");
    const QString sd = work.path() + QStringLiteral("/SD");
    const std::vector<TFile> files = {{"logo.bin", 153600}, {"lcdconfig", 1}, {"00/01bkg.bin", 250},
                                      {"00/01.elm", 43},    {"01/01.elm", 0}, {".hidden", 300},
                                      {"01/bar1.bin", 999}, {"tm.bin", 100}};
    for (const TFile& f : files) {
        const QString path = out + QLatin1Char('/') + QLatin1String(f.path);
        QDir().mkpath(QFileInfo(path).path());
        testutil::WriteAll(path, Pattern(f.size, f.size));
    }
    QDir().mkpath(out + QStringLiteral("/02")); // an empty screen folder

    QProcess cli;
    cli.start(QStringLiteral(TARVOLT_BIN_DIR "/tarvolt-cli"),
              {QStringLiteral("download"), out, QStringLiteral("--virtual-panel"), sd});
    // Sixty seconds at most for the whole run; a hang fails the case.
    ASSERT_TRUE(cli.waitForFinished(60000));
    EXPECT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().toStdString();
    const QStringList lines = QString::fromUtf8(cli.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    EXPECT_EQ(lines.last(), QStringLiteral("Done"));
    EXPECT_TRUE(lines.contains(QStringLiteral("Save file: \\00\\01bkg.bin")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Create dir: 02")));
    // Tree marks folders as "<dir>", so the empty 02 folder must exist on the card too.
    EXPECT_EQ(Tree(sd), Tree(out));
}

// Each case must exit with code 1 and put its reason on standard error.
TEST(DeviceDownloadCli, FailuresExitWithOneAndAReason)
{
    TARVOLT_LINUX_ONLY("a file that cannot be opened is made as a dangling symbolic link");
#ifndef _WIN32
    QTemporaryDir work;
    const QString out = work.path() + QStringLiteral("/OUT");
    QDir().mkpath(out);
    testutil::WriteAll(out + QStringLiteral("/a.bin"), Pattern(5));
    ASSERT_EQ(::symlink("/nonexistent", (out + QStringLiteral("/b.bin")).toLocal8Bit().constData()), 0);
    const QString sd = work.path() + QStringLiteral("/SD");
    struct Case
    {
        QStringList args;
        const char* reason;
    };
    // The reasons are an unopenable b.bin, a vendor id no virtual panel has, a folder that does
    // not exist, a timeout that is not a number, an interval above 65535, a time not in the stated
    // format, and a product id that matches nothing. The command line refuses a missing folder,
    // although WriteAll treats one as empty.
    const Case cases[] = {
        {{"download", out, "--virtual-panel", sd}, "Cannot open file"},
        {{"download", out, "--virtual-panel", sd, "--vid", "1234"}, "no device matches vendor id 1234"},
        {{"download", work.path() + "/none", "--virtual-panel", sd}, "is not a folder"},
        {{"download", out, "--virtual-panel", sd, "--timeout", "x"}, "--timeout"},
        {{"device", "set-interval", "65536", "--virtual-panel", sd}, "0 to 65535"},
        {{"device", "set-time", "9 March", "--virtual-panel", sd}, "YYYY-MM-DDTHH:MM:SS"},
        {{"device", "get-interval", "--virtual-panel", sd, "--pid", "1"}, "no device matches"},
    };
    for (const Case& c : cases) {
        QProcess cli;
        cli.start(QStringLiteral(TARVOLT_BIN_DIR "/tarvolt-cli"), c.args);
        ASSERT_TRUE(cli.waitForFinished(60000));
        EXPECT_EQ(cli.exitCode(), 1) << c.args.join(' ').toStdString();
        const QString err = QString::fromUtf8(cli.readAllStandardError());
        EXPECT_TRUE(err.contains(QLatin1String(c.reason))) << err.toStdString();
    }
#endif
}

TEST(DeviceDownloadCli, DeviceCommands)
{
    QTemporaryDir sd;
    struct Case
    {
        QStringList args;
        const char* output;
    };
    // A fresh card reads an interval of 60; set-interval prints nothing, and set-time prints back
    // the time it set.
    const Case cases[] = {
        {{"device", "get-interval", "--virtual-panel", sd.path()}, "60\n"},
        {{"device", "set-interval", "120", "--virtual-panel", sd.path()}, ""},
        {{"device", "set-time", "2011-03-09T14:05:30", "--virtual-panel", sd.path()},
         "2011-03-09T14:05:30\n"},
    };
    for (const Case& c : cases) {
        QProcess cli;
        cli.start(QStringLiteral(TARVOLT_BIN_DIR "/tarvolt-cli"), c.args);
        ASSERT_TRUE(cli.waitForFinished(60000));
        EXPECT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().toStdString();
        EXPECT_EQ(QString::fromUtf8(cli.readAllStandardOutput()), QString::fromLatin1(c.output));
    }
}

TEST(DeviceDownload, ProgressCountsTheWholeSet)
{
    TPanelRig rig;
    rig.WriteOut(QStringLiteral("01/b.bin"), Pattern(250));
    rig.WriteOut(QStringLiteral("a.bin"), Pattern(100));
    rig.WriteOut(QStringLiteral("e.bin"), {});
    TDownload download(&rig.link);
    std::vector<TDownloadProgress> seen;
    QObject::connect(&download, &TDownload::Progress, [&](const TDownloadProgress& p) { seen.push_back(p); });
    ASSERT_EQ(download.WriteAll(rig.out.path()), TDownload::TOutcome::Done);

    // Per file: one word as it opens, one per data report, one as it is closed.
    QStringList words;
    // Total is 350, the bytes of all three files (250 + 100 + 0), and FilesTotal is 3 in every
    // report from the first one on. Done keeps counting across files, so a.bin starts at 250.
    for (const TDownloadProgress& p : seen) {
        EXPECT_EQ(p.Total, 350);
        EXPECT_EQ(p.FilesTotal, 3);
        words << QStringLiteral("%1 %2%3").arg(p.File).arg(p.Done).arg(
            p.FileFinished ? QStringLiteral(" closed") : QString());
    }
    EXPECT_EQ(words, (QStringList{"\\01\\b.bin 0", "\\01\\b.bin 100", "\\01\\b.bin 200", "\\01\\b.bin 250",
                                  "\\01\\b.bin 250 closed", "\\a.bin 250", "\\a.bin 350",
                                  "\\a.bin 350 closed", "\\e.bin 350", "\\e.bin 350 closed"}));
    // FilesDone reaches 3 only at the last close.
    EXPECT_EQ(seen.back().FilesDone, 3);
}

TEST(DeviceDownload, ProgressText)
{
    struct Case
    {
        qint64 done, total;
        double rate;
        qint64 left;
        const char* text;
    };
    // Sizes use 1024-based units with one decimal: 4400000 / 1048576 = 4.196 gives 4.2 MB, 25907 /
    // 1024 = 25.3 kB/s, and 100000000 / 1048576 = 95.37 gives 95.4 MB. Time left is m:ss or
    // h:mm:ss, so 129 s is 2:09 and 3725 s is 1:02:05. With rate 0 and left -1 only the byte
    // counts appear.
    const Case cases[] = {
        {0, 4400000, 0, -1, "\\00\\01bkg.bin: 0 bytes of 4.2 MB"},
        {1258291, 4613734, 25907, 129, "\\00\\01bkg.bin: 1.2 MB of 4.4 MB, 25.3 kB/s, 2:09 left"},
        {10, 100000000, 10, 3725, "\\00\\01bkg.bin: 10 bytes of 95.4 MB, 10 bytes/s, 1:02:05 left"},
    };
    for (const Case& c : cases) {
        TDownloadProgress p;
        p.File = QStringLiteral("\\00\\01bkg.bin");
        p.Done = c.done;
        p.Total = c.total;
        p.BytesPerSecond = c.rate;
        p.SecondsLeft = c.left;
        EXPECT_EQ(DownloadProgressText(p).toStdString(), std::string(c.text));
    }
}

TEST(DeviceDownload, CancelFinishesTheFileBeingSentThenEndsTheTransfer)
{
    TPanelRig rig;
    // a.bin takes two data reports (100 + 50) and b.bin ten, so the fifth data report is b.bin's
    // third.
    const std::vector<TFile> files = {{"a.bin", 150}, {"b.bin", 1000}, {"c.bin", 20}, {"d/e.bin", 5}};
    for (const TFile& f : files)
        rig.WriteOut(QString::fromLatin1(f.path), Pattern(f.size, f.size));
    TDownload download(&rig.link);
    TRun run;
    Watch(download, run);
    // Cancel while b.bin is half sent.
    int dataReports = 0;
    rig.panel->SetOnReport([&](const QByteArray& r) {
        // Cancel is called from inside the transfer, during that report.
        if (quint8(r.at(1)) == panel::cmdFileData && ++dataReports == 5)
            download.Cancel();
    });
    EXPECT_EQ(download.WriteAll(rig.out.path()), TDownload::TOutcome::Cancelled);
    // No line for c.bin or d/e.bin and no "Create dir" for d: nothing after b.bin is started.
    EXPECT_EQ(run.log, (QStringList{"Save file: \\a.bin", "Save file: \\b.bin", "Cancelled"}));
    EXPECT_TRUE(rig.Received().endsWith(QStringLiteral("82:\\b.bin 84:100 84:100 84:100 84:100 84:100 84:100 "
                                                       "84:100 84:100 84:100 84:100 83 85 31")))
        << rig.Received().toStdString();
    // The card holds exactly the files finished before the cancel, byte for byte.
    auto sd = Tree(rig.sd.path());
    // There is no d folder on the card, and b.bin is complete, because the cancel waited for its
    // last seven data reports.
    EXPECT_EQ(sd.keys(), (QStringList{"a.bin", "b.bin"}));
    EXPECT_EQ(sd.value("a.bin"), Pattern(150, 150));
    EXPECT_EQ(sd.value("b.bin"), Pattern(1000, 1000));
    EXPECT_FALSE(run.visible.isEmpty());
    EXPECT_FALSE(run.visible.last());
    EXPECT_FALSE(download.Running());

    // The next command starts afresh: a cancel asked for before it does not carry over.
    rig.panel->SetOnReport({});
    // This Cancel comes with nothing running.
    download.Cancel();
    EXPECT_EQ(download.WriteAll(rig.out.path()), TDownload::TOutcome::Done);
    // The card then equals the out folder, c.bin and d/e.bin included.
    EXPECT_EQ(Tree(rig.sd.path()), Tree(rig.out.path()));
}

TEST(DeviceDownloadCli, CtrlCFinishesTheFileBeingSentThenEndsTheTransfer)
{
    TARVOLT_LINUX_ONLY("SIGINT sent with kill(); a console control event reaches only a program of the same console");
#ifndef _WIN32
    QTemporaryDir work;
    const QString out = work.path() + QStringLiteral("/OUT");
    const QString sd = work.path() + QStringLiteral("/SD");
    QDir().mkpath(out);
    testutil::WriteAll(out + QStringLiteral("/a.bin"), Pattern(300, 1));
    // Large enough that the interrupt arrives while it is sent: tens of thousands of exchanges.
    testutil::WriteAll(out + QStringLiteral("/b.bin"), Pattern(5'000'000, 2));
    testutil::WriteAll(out + QStringLiteral("/c.bin"), Pattern(10, 3));

    QProcess cli;
    cli.start(QStringLiteral(TARVOLT_BIN_DIR "/tarvolt-cli"),
              {QStringLiteral("download"), out, QStringLiteral("--virtual-panel"), sd});
    QByteArray printed;
    // Standard output is read until b.bin's open line appears, so the interrupt arrives while
    // b.bin is being sent.
    while (!printed.contains("Save file: \\b.bin\n") && cli.waitForReadyRead(60000))
        printed += cli.readAllStandardOutput();
    ASSERT_TRUE(printed.contains("Save file: \\b.bin\n")) << printed.toStdString();
    ::kill(pid_t(cli.processId()), SIGINT);
    ASSERT_TRUE(cli.waitForFinished(120000));
    printed += cli.readAllStandardOutput();
    EXPECT_EQ(cli.exitStatus(), QProcess::NormalExit);
    // 130 is 128 plus SIGINT's number 2, the usual exit code for an interrupted program;
    // NormalExit shows the program handled the signal and returned.
    EXPECT_EQ(cli.exitCode(), 130) << cli.readAllStandardError().toStdString();

    const QStringList lines = QString::fromUtf8(printed).split('\n', Qt::SkipEmptyParts);
    EXPECT_EQ(lines.last(), QStringLiteral("Cancelled"));
    EXPECT_FALSE(lines.contains(QStringLiteral("Save file: \\c.bin")));
    // Without a terminal, one plain progress line per file sent.
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const QString& l) {
        // 4.8 MB is the whole set, not a.bin alone: 300 + 5000000 + 10 = 5000310 bytes, / 1048576
        // = 4.77.
        return l.startsWith(QStringLiteral("\\a.bin: 300 bytes of 4.8 MB"));
    })) << printed.toStdString();
    const QMap<QString, QByteArray> card = Tree(sd);
    // c.bin never reaches the card; b.bin is there in full.
    EXPECT_EQ(card.keys(), (QStringList{"a.bin", "b.bin"}));
    EXPECT_EQ(card.value("a.bin"), Pattern(300, 1));
    EXPECT_EQ(card.value("b.bin"), Pattern(5'000'000, 2));
#endif
}

TEST(DeviceDownloadCli, ChangedSendsWhatDiffersFromTheLastDownload)
{
    QTemporaryDir work;
    const QString out = work.path() + QStringLiteral("/OUT");
    const QString sd = work.path() + QStringLiteral("/SD");
    QDir().mkpath(out + QStringLiteral("/00"));
    testutil::WriteAll(out + QStringLiteral("/00/01.elm"), Pattern(52, 1));
    testutil::WriteAll(out + QStringLiteral("/logo.bin"), Pattern(300, 2));
    // Each call runs the command line with --changed on the same out and card folders, so the
    // second run can see what the first one recorded.
    const auto run = [&] {
        QProcess cli;
        cli.start(QStringLiteral(TARVOLT_BIN_DIR "/tarvolt-cli"),
                  {QStringLiteral("download"), out, QStringLiteral("--changed"),
                   QStringLiteral("--virtual-panel"), sd});
        EXPECT_TRUE(cli.waitForFinished(60000));
        EXPECT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().toStdString();
        QStringList lines = QString::fromUtf8(cli.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
        // The progress lines (a file's name, then how far) aside.
        lines.removeIf(
            [](const QString& l) { return l.startsWith('\\') && l.contains(QLatin1String(" of ")); });
        return lines;
    };
    // With no earlier record, the first run says so and sends everything.
    EXPECT_EQ(
        run().first(),
        QStringLiteral("No record of an earlier download to this panel: writing every file"));
    // Only logo.bin changes; 00/01.elm stays as it was.
    testutil::WriteAll(out + QStringLiteral("/logo.bin"), Pattern(300, 3));
    // The second run opens only logo.bin, makes no folder, and reports the one unchanged file
    // after Done.
    EXPECT_EQ(run(), (QStringList{"Save file: \\logo.bin", "Done", "1 file(s) unchanged and skipped"}));
    EXPECT_EQ(Tree(sd), Tree(out));
}

// A set that cannot go to the card as it is goes nowhere: refused with both names before anything is
// sent or written, by the command line and by the download itself.
TEST(DeviceDownloadCli, ASetThatCannotGoToTheCardIsRefusedBeforeAnythingIsWritten)
{
    // Each case gives the set, the card folder relative to the work folder, and text the refusal
    // must contain.
    struct Case
    {
        const char* name;
        std::vector<TFile> files;
        const char* card; // --virtual-panel, under the work folder
        QString reason;
    };
    const std::vector<TFile> set = {{"lcdconfig", 1}, {"00/01.elm", 43}};
    // The first two cases put the card at or inside the folder being sent. The others have names
    // that differ only in case, including a folder Zz against a file ZZ, and the refusal quotes
    // both names.
    const Case cases[] = {
        {"the folder itself", set, "OUT", "cannot be sent to the virtual panel whose card is the folder"},
        {"a panel inside it", set, "OUT/00/card", "cannot be sent to the virtual panel whose card is the folder"},
        {"lcdconfig and LCDCONFIG", {{"lcdconfig", 1}, {"LCDCONFIG", 1}}, "SD",
         "\"LCDCONFIG\" and \"lcdconfig\" would be one file on the panel's card"},
        {"00/01.elm and 00/01.ELM", {{"00/01.elm", 43}, {"00/01.ELM", 43}}, "SD",
         "\"00/01.ELM\" and \"00/01.elm\" would be one file on the panel's card"},
        {"a folder and a file", {{"00/01.elm", 43}, {"Zz/x", 1}, {"ZZ", 2}}, "SD",
         "\"ZZ\" and \"Zz\" would be one file on the panel's card"},
    };
    for (const Case& c : cases) {
        // Names that differ only in case are one file on Windows as on the card: they cannot be made.
        if (!testutil::kLinux && c.reason.contains(QLatin1String("would be one file")))
            continue;
        QTemporaryDir work;
        const QString out = work.filePath(QStringLiteral("OUT"));
        for (const TFile& f : c.files) {
            const QString path = out + QLatin1Char('/') + QLatin1String(f.path);
            QDir().mkpath(QFileInfo(path).path());
            testutil::WriteAll(path, Pattern(f.size, f.size));
        }
        // A snapshot of the whole work folder, to show the refused command changes nothing beside
        // the SD card folder.
        const auto before = Tree(work.path());
        QProcess cli;
        cli.start(QStringLiteral(TARVOLT_BIN_DIR "/tarvolt-cli"),
                  {QStringLiteral("download"), out, QStringLiteral("--virtual-panel"),
                   work.filePath(QLatin1String(c.card))});
        ASSERT_TRUE(cli.waitForFinished(60000));
        EXPECT_EQ(cli.exitCode(), 1) << c.name;
        const QString err = QString::fromUtf8(cli.readAllStandardError());
        EXPECT_TRUE(err.contains(c.reason)) << c.name << ": " << err.toStdString();
        // Nothing goes to standard output: no "Save file" or "Create dir" line is printed.
        EXPECT_EQ(QString::fromUtf8(cli.readAllStandardOutput()), QString()) << c.name;
        auto after = Tree(work.path());
        after.remove(QStringLiteral("SD")); // the virtual panel's empty card
        EXPECT_EQ(after, before) << c.name;

        // The download itself, on a panel already there.
        TVirtualHIDLayer layer;
        // The card folder has to exist before Plug.
        QDir().mkpath(work.filePath(QLatin1String(c.card)));
        TVirtualPanel* panel = layer.Plug(work.filePath(QLatin1String(c.card)));
        TPanelLink link(&layer);
        layer.Start();
        Settle();
        TDownload download(&link);
        QTemporaryDir records;
        // A record folder is set so the test can check that a refused set leaves no record behind.
        download.SetRecordFolder(records.path());
        TRun run;
        Watch(download, run);
        // WriteAll and WriteChanged are refused the same way. Warnings pile up across both calls,
        // so the count goes 1 then 2, one per call.
        for (const bool changed : {false, true}) {
            EXPECT_EQ(changed ? download.WriteChanged(out) : download.WriteAll(out), TDownload::TOutcome::Refused)
                << c.name;
            EXPECT_EQ(panel->Reports().size(), 0) << c.name;
            ASSERT_EQ(run.warnings.size(), changed ? 2 : 1) << c.name;
            EXPECT_TRUE(run.warnings.last().contains(c.reason)) << c.name;
            EXPECT_EQ(QDir(records.path()).entryList(QDir::Files), QStringList()) << c.name;
        }
        // A refused call leaves the download not running.
        EXPECT_FALSE(download.Running());
    }
}

// What an interrupted save left beside its file is none of the set: the download passes it by and says
// so, and the rest goes as usual.
TEST(DeviceDownload, TemporaryFilesOfAnInterruptedSaveAreSkipped)
{
    TPanelRig rig;
    rig.WriteOut(QStringLiteral("lcdconfig"), Pattern(1));
    rig.WriteOut(QStringLiteral("00/01.elm"), Pattern(43));
    rig.WriteOut(QStringLiteral("00/.01.elm.4242-0.tmp"), Pattern(20));
    rig.WriteOut(QStringLiteral(".lcdconfig.17-3.tmp"), Pattern(1));
    rig.WriteOut(QStringLiteral("notes.tmp"), Pattern(3)); // not a name of ours: sent
    TDownload download(&rig.link);
    QTemporaryDir records;
    download.SetRecordFolder(records.path());
    TRun run;
    Watch(download, run);
    // Skipping these does not count as a problem: Problems stays 0 and the outcome is Done.
    EXPECT_EQ(download.WriteAll(rig.out.path()), TDownload::TOutcome::Done);
    EXPECT_EQ(download.Problems(), 0);
    EXPECT_TRUE(run.log.contains(QStringLiteral("Skipped a temporary file that an interrupted save left: \\.lcdconfig.17-3.tmp")))
        << run.log.join('\n').toStdString();
    EXPECT_TRUE(run.log.contains(QStringLiteral("Skipped a temporary file that an interrupted save left: \\00\\.01.elm.4242-0.tmp")));
    auto out = Tree(rig.out.path());
    // With the two temporary files removed, the card must equal the out folder, which shows
    // notes.tmp was sent.
    out.remove(QStringLiteral("00/.01.elm.4242-0.tmp"));
    out.remove(QStringLiteral(".lcdconfig.17-3.tmp"));
    EXPECT_EQ(Tree(rig.sd.path()), out);
}
