// What differs between systems, seen from the code above it: links and read-only files in an output
// folder, a file another program holds, paths with a backslash or in another case, and where the
// settings file goes. Each case runs on the system it means something on and says why elsewhere.

#include "base/atomicfile.h"
#include "base/terror.h"
#include "device/download.h"
#include "model/tlcdlist.h"
#include "output/animation.h"
#include "output/folders.h"
#include "output/generate.h"
#include "output/splash.h"
#include "platform/folders.h"
#include "platform/paths.h"
#include "testutil.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <thread>
#ifdef _WIN32
#include <windows.h>
#endif

namespace {

// A link to a folder as the system makes it: a symbolic link, or on Windows an NTFS junction.
bool MakeFolderLink(const QString& target, const QString& at)
{
    if (testutil::kLinux)
        return QFile::link(target, at);
    QProcess cmd;
    cmd.start(QStringLiteral("cmd"), {QStringLiteral("/c"), QStringLiteral("mklink"), QStringLiteral("/J"),
                                      QDir::toNativeSeparators(at), QDir::toNativeSeparators(target)});
    return cmd.waitForFinished(30000) && cmd.exitCode() == 0 && QFileInfo(at).isDir();
}

} // namespace

TEST(Platform, ClearingAFolderRemovesALinkButNeverWhatItLeadsTo)
{
    QTemporaryDir dir;
    const QDir d(dir.path());
    ASSERT_TRUE(d.mkpath("out/sub") && d.mkpath("victim"));
    testutil::WriteAll(d.filePath("victim/keep.txt"), "the user's");
    testutil::WriteAll(d.filePath("out/sub/old.bin"), "old");
    if (!MakeFolderLink(d.filePath("victim"), d.filePath("out/link")))
        GTEST_SKIP() << "this system made no junction (mklink /J)";
    ASSERT_TRUE(Platform::IsLink(QFileInfo(d.filePath("out/link"))));

    const QStringList files = FolderFiles(d.filePath("out"));
    EXPECT_TRUE(files.contains(d.filePath("out/link"))) << files.join(' ').toStdString();
    EXPECT_FALSE(files.contains(d.filePath("out/link/keep.txt"))) << files.join(' ').toStdString();
    ClearFolderFiles(d.filePath("out"));
    EXPECT_EQ(testutil::ReadAll(d.filePath("victim/keep.txt")), QByteArray("the user's"));
    EXPECT_FALSE(QFileInfo::exists(d.filePath("out/link")) || QFileInfo(d.filePath("out/link")).isSymLink());
    EXPECT_FALSE(QFileInfo::exists(d.filePath("out/sub/old.bin")));
}

// Linux removes a read-only file from a folder the user may write; Windows refuses unless the
// attribute is cleared first. An output folder is cleared, and a file replaced, alike on both.
TEST(Platform, ReadOnlyFilesAreClearedAndReplacedAsAnyOther)
{
    QTemporaryDir dir;
    const QDir d(dir.path());
    ASSERT_TRUE(d.mkpath("out"));
    testutil::WriteAll(d.filePath("out/old.bin"), "old");
    testutil::WriteAll(d.filePath("out/kept.bin"), "old");
    ASSERT_TRUE(QFile::setPermissions(d.filePath("out/old.bin"), QFile::ReadOwner));
    ASSERT_TRUE(QFile::setPermissions(d.filePath("out/kept.bin"), QFile::ReadOwner));

    WriteFileAtomic(d.filePath("out/kept.bin"), "new");
    EXPECT_EQ(testutil::ReadAll(d.filePath("out/kept.bin")), QByteArray("new"));
    TFileSet set;
    set.Write(d.filePath("out/kept.bin"), "newer");
    set.Remove(d.filePath("out/old.bin"));
    set.Commit();
    EXPECT_EQ(testutil::ReadAll(d.filePath("out/kept.bin")), QByteArray("newer"));
    EXPECT_FALSE(QFileInfo::exists(d.filePath("out/old.bin")));

    testutil::WriteAll(d.filePath("out/again.bin"), "old");
    ASSERT_TRUE(QFile::setPermissions(d.filePath("out/again.bin"), QFile::ReadOwner));
    ClearFolderFiles(d.filePath("out"));
    EXPECT_TRUE(FolderFiles(d.filePath("out")).isEmpty()) << FolderFiles(d.filePath("out")).join(' ').toStdString();
}

// A virus scanner or Explorer's preview holds a file for a moment: the replace waits for it, for a
// bounded time, and a file held for longer keeps its bytes and is named in the error.
TEST(Platform, AFileAnotherProgramHoldsIsReplacedOnceItLetsGo)
{
#ifndef _WIN32
    GTEST_SKIP() << "Windows only: there an open file cannot be replaced; Linux replaces the name at once";
#else
    QTemporaryDir dir;
    const QString file = QDir(dir.path()).filePath("held.bin");
    testutil::WriteAll(file, "old");
    const auto hold = [&] {
        // No delete sharing: the name cannot be replaced while this handle is open.
        return ::CreateFileW(QDir::toNativeSeparators(file).toStdWString().c_str(), GENERIC_READ, FILE_SHARE_READ,
                             nullptr, OPEN_EXISTING, 0, nullptr);
    };

    HANDLE held = hold();
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    std::thread release([held] {
        ::Sleep(300);
        ::CloseHandle(held);
    });
    EXPECT_NO_THROW(WriteFileAtomic(file, "new"));
    release.join();
    EXPECT_EQ(testutil::ReadAll(file), QByteArray("new"));

    held = hold();
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    try {
        WriteFileAtomic(file, "never");
        ADD_FAILURE() << "replaced a file that stayed held";
    } catch (const TError& e) {
        EXPECT_TRUE(e.Message().contains(QDir::toNativeSeparators(file))) << e.what();
    }
    ::CloseHandle(held);
    EXPECT_EQ(testutil::ReadAll(file), QByteArray("new"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("held.bin")});
#endif
}

// A backslash separates folders on Windows and is an ordinary character of a name on Linux; the
// panel takes it as a separator, so a name with one is sent only where it is one.
TEST(Platform, ABackslashIsAFolderSeparatorOnlyWhereTheSystemSaysSo)
{
    QString why;
    const QByteArray name = TDownload::PanelName(QStringLiteral("01\\01bkg.bin"), 120, &why);
    if (Platform::BackslashSeparates()) {
        EXPECT_EQ(name, QByteArray("01\\01bkg.bin")) << why.toStdString();
        QTemporaryDir dir;
        QDir().mkpath(QDir(dir.path()).filePath("01"));
        WriteFileAtomic(QDir::toNativeSeparators(QDir(dir.path()).filePath("01/x.bin")), "bytes");
        EXPECT_EQ(testutil::ReadAll(QDir(dir.path()).filePath("01/x.bin")), QByteArray("bytes"));
    } else {
        EXPECT_TRUE(name.isEmpty());
        EXPECT_TRUE(why.contains(QLatin1String("backslash"))) << why.toStdString();
    }
}

// The output-folder checks compare paths as the system does: on Windows "PROJ" is the project's own
// folder "proj"; on Linux it is another folder.
TEST(Platform, TheOutputFolderChecksCompareNamesAsTheSystemDoes)
{
    QTemporaryDir dir;
    const QDir d(dir.path());
    ASSERT_TRUE(d.mkpath("work/proj"));
    TLCDList screens;
    screens.AddScreen(240, 320);
    TLCD powerFail;
    TSplash splash;
    TAnimation animation;
    TGenerateJob job;
    job.Screens = &screens;
    job.PowerFail = &powerFail;
    job.Splash = &splash;
    job.Animation = &animation;
    job.ProjectFile = d.filePath("work/proj/demo.lcd");
    job.OutputFolder = d.filePath("work/PROJ");
    job.Force = true;
    bool refused = false;
    try {
        CheckOutputFolder(job, job.OutputFolder);
    } catch (const TError& e) {
        refused = true;
        EXPECT_TRUE(e.Message().contains(QLatin1String("project's own folder"))) << e.what();
    }
    EXPECT_EQ(refused, Platform::FileNameCase() == Qt::CaseInsensitive);
}

// Program Files is shared by every user even where this user may write to it; a portable copy
// anywhere else keeps its settings beside it.
TEST(Platform, OnlyTheSystemsProgramFolderIsShared)
{
    QTemporaryDir dir;
    const QString programs = QDir(dir.path()).filePath("Program Files");
    ASSERT_TRUE(QDir().mkpath(programs + "/Tarvolt"));
    const QByteArray saved = qgetenv("ProgramFiles");
    qputenv("ProgramFiles", QDir::toNativeSeparators(programs).toLocal8Bit());
    const bool shared = Platform::IsSharedProgramFolder(programs + "/Tarvolt");
    const bool elsewhere = Platform::IsSharedProgramFolder(dir.path());
    qputenv("ProgramFiles", saved);
    EXPECT_EQ(shared, !testutil::kLinux);
    EXPECT_FALSE(elsewhere);
    EXPECT_TRUE(Platform::CanCreateFilesIn(dir.path()));
    EXPECT_FALSE(Platform::CanCreateFilesIn(QDir(dir.path()).filePath("gone")));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("Program Files")});
}
