// The one writer of every file: a file is replaced in one step, never written in place, and a set of
// files is put in place together.

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QTemporaryDir>
#include <functional>
#include <cstring>
#include <iostream>
#ifndef _WIN32
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>
#endif

#include "base/atomicfile.h"
#include "gifwriter.h"
#include "base/terror.h"
#include "model/tlcdlist.h"
#include "output/animation.h"
#include "output/clockrecord.h"
#include "output/screenfiles.h"
#include "output/splash.h"
#include "base/urgb.h"
#include "project/lcdfile.h"
#include "testutil.h"

namespace {

// Names left behind in a folder tree that are no final name: temporary files of the writer.
QStringList Leftovers(const QString& folder)
{
    // Only names ending in ".tmp" count, searched through subfolders; QDir::Hidden also lists
    // names that begin with a dot, so a hidden temporary file is still caught. An empty list means
    // the writer removed everything it made.
    QStringList found;
    for (QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
         it.hasNext();) {
        // Only the bare file name is kept, so a failing check prints short names.
        const QString name = QFileInfo(it.next()).fileName();
        if (name.endsWith(QLatin1String(".tmp")))
            found << name;
    }
    return found;
}

} // namespace

// A writer that truncated the file in place would also change every other name of the same file (a
// hard link, which a user's copy of an output may be); replacing it leaves them as they were.
TEST(AtomicFile, EveryWriterReplacesTheFileInsteadOfWritingIntoIt)
{
    TARVOLT_LINUX_ONLY("a second name of the same file is made with link(); see Platform.* for Windows");
#ifndef _WIN32
    QTemporaryDir dir;
    TSplash splash;
    // The clock is shown so that the clock settings writer has something to put in tm.bin.
    splash.SetClockShown(true);
    TAnimation animation;
    // A one-frame 8×8 GIF is written and loaded, so the animation has frames for anime.bin and
    // a00.bin.
    gifwriter::Gif gif;
    gif.Width = gif.Height = 8;
    gif.GlobalMap = {qRgb(255, 255, 255), qRgb(0, 0, 0)};
    gif.Frames.push_back(gifwriter::SolidFrame(0, 0, 8, 8, 1));
    ASSERT_TRUE(gifwriter::WriteGif(dir.filePath("a.gif"), gif));
    animation.LoadAnimation(dir.filePath("a.gif"));
    TLCDList list;
    // The project needs one screen of 240×320 for SaveProject to have something to write.
    list.AddScreen(240, 320);
    TLCD powerFail;

    struct Case
    {
        const char* name;
        std::function<void(const QString& file)> write;
    };
    // Both animation cases call the same writer, which writes into the folder of the given name.
    // Each case checks a different one of the files that writer produces.
    const Case cases[] = {
        {"tm.bin", [&](const QString& f) { WriteClockSettings(splash, f); }},
        {"anime.bin", [&](const QString& f) { animation.WriteAnimationFiles(QFileInfo(f).path(), splash); }},
        {"a00.bin", [&](const QString& f) { animation.WriteAnimationFiles(QFileInfo(f).path(), splash); }},
        {"logo.bin", [&](const QString& f) { Save16bitArray(T16bitArray(4, 0x1234), f); }},
        {"lcdconfig", [&](const QString& f) { WriteFileBytes(f, "\x01"); }},
        {"any.bin", [&](const QString& f) { WriteFileAtomic(f, "new"); }},
        {"demo.lcd", [&](const QString& f) { SaveProject(f, list, powerFail, SplashSettings{}); }},
    };
    // For each case, "user-copy" holds known bytes and the final name is made a hard link to it,
    // so both names share one file before the writer runs.
    for (const Case& c : cases) {
        const QString file = dir.filePath(QString::fromLatin1(c.name));
        const QString other = dir.filePath(QStringLiteral("user-copy"));
        // link() fails when the new name already exists, and the previous case left both names
        // behind, so both are removed first.
        QFile::remove(file);
        QFile::remove(other);
        testutil::WriteAll(other, "the user's bytes");
        ASSERT_EQ(::link(QFile::encodeName(other).constData(), QFile::encodeName(file).constData()), 0);

        c.write(file);

        // Had the writer truncated and rewritten in place, "user-copy" would show the new bytes
        // too. It keeps the old bytes only if the final name was pointed at a new file.
        EXPECT_EQ(testutil::ReadAll(other), QByteArray("the user's bytes")) << c.name;
        EXPECT_NE(testutil::ReadAll(file), QByteArray("the user's bytes")) << c.name;
        EXPECT_EQ(Leftovers(dir.path()), QStringList()) << c.name;
    }
#endif
}

TEST(AtomicFile, AFailureNamesTheFileWithTheSystemsReasonAndKeepsTheOldBytes)
{
    QTemporaryDir dir;
    struct Case
    {
        QString file;
        const char* reason;
    };
    // "plain" is a regular file, so a path below it is not a directory. "folder" is a directory,
    // so writing to its own name must fail. "missing" is never made.
    testutil::WriteAll(dir.filePath("plain"), "x");
    QDir().mkpath(dir.filePath("folder"));
    const Case cases[] = {
        {dir.filePath("missing/a.bin"), "No such file or directory"},
        {dir.filePath("plain/a.bin"), "Not a directory"},
        {dir.filePath("folder"), "Is a directory"},
    };
    for (const Case& c : cases) {
        try {
            // Each write must throw. Reaching the next line means a file was created where none
            // can be.
            WriteFileAtomic(c.file, "bytes");
            ADD_FAILURE() << "wrote " << c.file.toStdString();
        } catch (const TError& e) {
            // The path is expected in native separators, so on Windows the message carries
            // backslashes.
            EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Cannot create file \"%1\".")
                                                   .arg(QDir::toNativeSeparators(c.file))))
                << e.what();
            // Windows words the missing folders its own way (and in its own language); a folder is
            // named as on Linux.
            if (testutil::kLinux || QLatin1String(c.reason) == QLatin1String("Is a directory"))
                EXPECT_TRUE(e.Message().contains(QLatin1String(c.reason))) << e.what();
            else
                EXPECT_GT(e.Message().size(), QStringLiteral("Cannot create file \"%1\". ").arg(QDir::toNativeSeparators(c.file)).size() + 3) << e.what();
        }
    }
    // None of the failures touched the existing file or the folder, and no temporary file stayed
    // behind.
    EXPECT_EQ(testutil::ReadAll(dir.filePath("plain")), QByteArray("x"));
    EXPECT_TRUE(QFileInfo(dir.filePath("folder")).isDir());
    EXPECT_EQ(Leftovers(dir.path()), QStringList());
}

TEST(AtomicFile, AReplacedFileKeepsItsPermissions)
{
    TARVOLT_LINUX_ONLY("POSIX permission bits; see Platform.* for a read-only file on Windows");
#ifndef _WIN32
    QTemporaryDir dir;
    const QString file = dir.filePath("a.bin");
    testutil::WriteAll(file, "old");
    // The old file gets a mode that a new file would not normally get, so keeping 0640 shows the
    // bits were carried over.
    ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), 0640), 0);
    WriteFileAtomic(file, "new");
    struct stat st{};
    ASSERT_EQ(::stat(QFile::encodeName(file).constData(), &st), 0);
    // The mask keeps the permission bits together with the setuid, setgid and sticky bits, and
    // drops the file type.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
#endif
}

TEST(FileSet, NothingChangesUnderAFinalNameBeforeTheCommit)
{
    QTemporaryDir dir;
    const QString a = dir.filePath("a.bin"), b = dir.filePath("b.bin"), gone = dir.filePath("gone.bin");
    testutil::WriteAll(a, "old a");
    testutil::WriteAll(gone, "stale");
    {
        TFileSet set;
        set.Write(a, "new a");
        set.Write(b, "new b");
        set.Remove(gone);
        EXPECT_EQ(testutil::ReadAll(a), QByteArray("old a"));
        EXPECT_FALSE(QFileInfo::exists(b));
        EXPECT_TRUE(QFileInfo::exists(gone));
        // Each Write stages one temporary file and Remove stages none, so two temporary files
        // exist before the commit.
        EXPECT_EQ(Leftovers(dir.path()).size(), 2);
        // Destroyed without a commit: as if it had never been.
    }
    // The set went out of scope without Commit. Its temporary files are gone and every final name
    // is as it was.
    EXPECT_EQ(testutil::ReadAll(a), QByteArray("old a"));
    EXPECT_FALSE(QFileInfo::exists(b));
    EXPECT_TRUE(QFileInfo::exists(gone));
    EXPECT_EQ(Leftovers(dir.path()), QStringList());

    TFileSet set;
    set.Write(a, "first");
    set.Write(a, "new a"); // the name given again replaces its bytes
    set.Write(b, "new b");
    set.Remove(gone);
    set.Remove(b); // a file of the set is never removed
    set.Commit();
    EXPECT_EQ(testutil::ReadAll(a), QByteArray("new a"));
    EXPECT_EQ(testutil::ReadAll(b), QByteArray("new b"));
    EXPECT_FALSE(QFileInfo::exists(gone));
    EXPECT_EQ(Leftovers(dir.path()), QStringList());
    // The written names come back as FileSetKey forms. a is listed once although it was written
    // twice, and the removed name is not listed.
    EXPECT_EQ(set.Files(), (QStringList{FileSetKey(a), FileSetKey(b)}));
}

TEST(FileSet, AFileThatHoldsItsBytesIsLeftAsItIs)
{
    QTemporaryDir dir;
    const QString same = dir.filePath("same.bin"), other = dir.filePath("other.bin");
    const QString longer = dir.filePath("longer.bin");
    testutil::WriteAll(same, "bytes");
    testutil::WriteAll(other, "bytez");
    testutil::WriteAll(longer, "bytes and more");
    // File identities are taken before the commit, so a rewrite shows up as a new identity even
    // when the bytes match.
    const quint64 sameInode = testutil::FileId(same), otherInode = testutil::FileId(other), longerInode = testutil::FileId(longer);

    TFileSet set;
    set.Write(same, "bytes");
    set.Write(other, "bytes");
    set.Write(longer, "bytes");
    set.Commit();
    // Only "same" keeps its identity. "other" differs in its last byte and "longer" starts with
    // the new bytes, so the comparison covers the whole contents, not the length or a prefix.
    EXPECT_EQ(testutil::FileId(same), sameInode);
    EXPECT_NE(testutil::FileId(other), otherInode);
    EXPECT_NE(testutil::FileId(longer), longerInode);
    EXPECT_EQ(testutil::ReadAll(other), QByteArray("bytes"));
    EXPECT_EQ(testutil::ReadAll(longer), QByteArray("bytes"));
    EXPECT_EQ(set.Written(), 2);
    EXPECT_EQ(set.Unchanged(), 1);
}

TEST(FileSet, ACopyReadsOnlyRegularFilesAndAByProductMayFail)
{
    QTemporaryDir dir;
    testutil::WriteAll(dir.filePath("digit"), "glyph");
    TARVOLT_LINUX_ONLY("named pipes in the file system");
    ASSERT_TRUE(testutil::MakeFifo(dir.filePath("fifo")));
    // A folder under the name the first WriteIfPossible targets makes that write impossible.
    QDir().mkpath(dir.filePath("in-the-way"));

    TFileSet set;
    EXPECT_TRUE(set.Copy(dir.filePath("digit"), dir.filePath("n0.bin")));
    QString why;
    // A pipe would block the read for ever; it is refused at once.
    EXPECT_FALSE(set.Copy(dir.filePath("fifo"), dir.filePath("n1.bin"), &why));
    EXPECT_FALSE(why.isEmpty());
    // A source that does not exist returns false without throwing. No reason string is asked for
    // here.
    EXPECT_FALSE(set.Copy(dir.filePath("none"), dir.filePath("n2.bin")));
    // Neither write is possible: one name is a folder, the other lies in a folder that does not
    // exist. These by-products are dropped, and Commit must still succeed.
    set.WriteIfPossible(dir.filePath("in-the-way"), "listing");
    set.WriteIfPossible(dir.filePath("missing/listing"), "listing");
    EXPECT_NO_THROW(set.Commit());
    EXPECT_EQ(testutil::ReadAll(dir.filePath("n0.bin")), QByteArray("glyph"));
    // A refused copy stages nothing, so no file appears under either target name.
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("n1.bin")));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("n2.bin")));
    EXPECT_TRUE(QFileInfo(dir.filePath("in-the-way")).isDir());
    EXPECT_EQ(Leftovers(dir.path()), QStringList());
}

TEST(FileSet, ACommitThatFailsNamesTheFileAndLeavesNoTemporaryFile)
{
    QTemporaryDir dir;
    const QString a = dir.filePath("a.bin");
    TFileSet set;
    // The three names are staged while b.bin is still free, so Write accepts all of them.
    set.Write(a, "a");
    set.Write(dir.filePath("b.bin"), "b");
    set.Write(dir.filePath("c.bin"), "c");
    // A folder where the file should go, made after the set looked (Write refuses one it sees): only
    // the rename fails.
    QDir().mkpath(dir.filePath("b.bin"));
    try {
        // Commit puts a.bin in place, then fails on b.bin's rename and throws before c.bin is
        // placed.
        set.Commit();
        ADD_FAILURE() << "committed";
    } catch (const TError& e) {
        EXPECT_TRUE(e.Message().contains(QLatin1String("b.bin"))) << e.what();
    }
    EXPECT_EQ(testutil::ReadAll(a), QByteArray("a")); // put in place before the failure
    // c.bin was staged after the failing name and never appears. Its temporary file is removed
    // along with b.bin's.
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("c.bin")));
    EXPECT_EQ(Leftovers(dir.path()), QStringList());
}

// What each kind of name gets from both writers: a link is followed and stays a link, a pipe or a
// device takes the bytes as it is, a folder or a socket is refused with the name; nothing is ever
// left a regular file where something else was.
TEST(AtomicFile, EachKindOfNameIsWrittenThroughOrRefused)
{
    TARVOLT_LINUX_ONLY("symbolic links, FIFOs, device nodes and sockets; see Platform.* for junctions");
#ifndef _WIN32
    // Replaced means a regular file with the new bytes. ThroughLink means the link stays and its
    // target gets the bytes. Streamed means the node keeps its kind and receives the bytes.
    // Refused means an error and nothing changed.
    enum class TExpect { Replaced, ThroughLink, Streamed, Refused };
    struct Case
    {
        const char* name;
        // Makes the name under dir; returns a path that must hold the new bytes afterwards (empty: none).
        std::function<QString(const QDir&)> make;
        TExpect expect;
        // The reason is only compared for Refused cases.
        const char* reason = "";
    };
    // The target text is stored as given, so a relative target resolves from the folder holding
    // the link.
    const auto link = [](const QString& to, const QString& at) {
        return ::symlink(QFile::encodeName(to).constData(), QFile::encodeName(at).constData()) == 0;
    };
    const Case cases[] = {
        {"absent", [](const QDir& d) { return d.filePath("out"); }, TExpect::Replaced},
        {"a regular file",
         [](const QDir& d) {
             testutil::WriteAll(d.filePath("out"), "old");
             return d.filePath("out");
         },
         TExpect::Replaced},
        {"a link to a file beside it",
         [&](const QDir& d) {
             testutil::WriteAll(d.filePath("real.json"), "old");
             EXPECT_TRUE(link("real.json", d.filePath("out")));
             return d.filePath("real.json");
         },
         TExpect::ThroughLink},
        {"a link to a link to a file in another folder",
         [&](const QDir& d) {
             d.mkpath("synced/projects");
             testutil::WriteAll(d.filePath("synced/projects/p.json"), "old");
             EXPECT_TRUE(link(d.filePath("synced/projects/p.json"), d.filePath("mid")));
             // "out" points to "mid", which points to an absolute path in a subfolder, so the
             // writer must follow two links.
             EXPECT_TRUE(link("mid", d.filePath("out")));
             return d.filePath("synced/projects/p.json");
         },
         TExpect::ThroughLink},
        {"a link to a file not there yet",
         [&](const QDir& d) {
             // The link dangles, so writing through it has to create "later.json" beside the link.
             EXPECT_TRUE(link("later.json", d.filePath("out")));
             return d.filePath("later.json");
         },
         TExpect::ThroughLink},
        {"a named pipe",
         [](const QDir& d) {
             EXPECT_EQ(::mkfifo(QFile::encodeName(d.filePath("out")).constData(), 0600), 0);
             return QString();
         },
         TExpect::Streamed},
        {"a character device",
         [](const QDir& d) {
             // The null device's numbers, made here so that no device of the machine is at stake.
             if (::mknod(QFile::encodeName(d.filePath("out")).constData(), S_IFCHR | 0600, makedev(1, 3)) != 0)
                 return QStringLiteral("no mknod");
             return QString();
         },
         TExpect::Streamed},
        {"a folder",
         [](const QDir& d) {
             d.mkpath("out");
             return QString();
         },
         TExpect::Refused, "Is a directory"},
        {"a link to a folder",
         [&](const QDir& d) {
             d.mkpath("folder");
             EXPECT_TRUE(link("folder", d.filePath("out")));
             return QString();
         },
         TExpect::Refused, "Is a directory"},
        {"a socket",
         [](const QDir& d) {
             // Binding a Unix socket to the path leaves a socket node named "out", which stays
             // after the descriptor is closed.
             const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
             sockaddr_un address{};
             address.sun_family = AF_UNIX;
             const QByteArray path = QFile::encodeName(d.filePath("out"));
             // At most size−1 bytes are copied into the zeroed struct, so the path stays
             // terminated.
             std::strncpy(address.sun_path, path.constData(), sizeof address.sun_path - 1);
             EXPECT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
             ::close(fd);
             return QString();
         },
         TExpect::Refused, "It is neither a file, a pipe nor a device."},
        {"a link in a loop",
         [&](const QDir& d) {
             // The link names itself, so resolving it never ends.
             EXPECT_TRUE(link("out", d.filePath("out")));
             return QString();
         },
         TExpect::Refused, "Too many levels of symbolic links"},
    };
    const QByteArray bytes = "{\"version\":1}";
    // Every case runs once through WriteFileAtomic and once through a one-file TFileSet, so both
    // writers are held to the same outcome.
    for (const bool set : {false, true}) {
        for (const Case& c : cases) {
            const std::string what = std::string(c.name) + (set ? " (set)" : " (one file)");
            // A fresh folder per run keeps one case's nodes away from the next.
            QTemporaryDir tmp;
            const QDir dir(tmp.path());
            const QString expectedFile = c.make(dir);
            if (expectedFile == QLatin1String("no mknod")) {
                std::cout << "[   NOTE   ] " << what << ": no device can be made here\n";
                continue;
            }
            const QString out = dir.filePath("out");
            // Zero-initialised, so for an absent name (lstat fails) the mode stays 0. lstat
            // describes the name itself, not a link's target.
            struct stat before{};
            ::lstat(QFile::encodeName(out).constData(), &before);
            // A reader is on the pipe first, so that the write finds it open.
            int reader = -1;
            // With O_NONBLOCK this open returns at once, although no writer exists yet.
            if (S_ISFIFO(before.st_mode))
                reader = ::open(QFile::encodeName(out).constData(), O_RDONLY | O_NONBLOCK);
            QString error;
            // A TError becomes its message, so an empty string below means the write succeeded.
            try {
                if (set) {
                    TFileSet files;
                    files.Write(out, bytes);
                    files.Commit();
                } else {
                    WriteFileAtomic(out, bytes);
                }
            } catch (const TError& e) {
                error = e.Message();
            }
            struct stat after{};
            ::lstat(QFile::encodeName(out).constData(), &after);
            switch (c.expect) {
            case TExpect::Replaced:
                EXPECT_EQ(error, QString()) << what;
                EXPECT_TRUE(S_ISREG(after.st_mode)) << what;
                EXPECT_EQ(testutil::ReadAll(out), bytes) << what;
                break;
            // The name is still a link with the same inode, so the link itself was not recreated.
            // The bytes are read from the file it leads to.
            case TExpect::ThroughLink:
                EXPECT_EQ(error, QString()) << what;
                EXPECT_TRUE(S_ISLNK(after.st_mode)) << what << ": the link was replaced";
                EXPECT_EQ(after.st_ino, before.st_ino) << what;
                EXPECT_EQ(testutil::ReadAll(expectedFile), bytes) << what;
                break;
            // The same file type and device numbers show the node was written into, not swapped
            // for a regular file.
            case TExpect::Streamed:
                EXPECT_EQ(error, QString()) << what;
                EXPECT_EQ(after.st_mode & S_IFMT, before.st_mode & S_IFMT) << what << ": it was replaced";
                EXPECT_EQ(after.st_rdev, before.st_rdev) << what;
                if (reader >= 0) {
                    // The buffer is ten bytes larger than expected, so extra output would show as
                    // a mismatch. A failed read (n < 0) compares as empty.
                    QByteArray got(bytes.size() + 10, '\0');
                    const ssize_t n = ::read(reader, got.data(), size_t(got.size()));
                    EXPECT_EQ(got.left(int(std::max<ssize_t>(n, 0))), bytes) << what;
                }
                break;
            case TExpect::Refused:
                // The path is formatted as is, with no native separators, because this test only
                // runs where _WIN32 is undefined.
                EXPECT_TRUE(error.startsWith(QStringLiteral("Cannot create file \"%1\".").arg(out)))
                    << what << ": " << error.toStdString();
                EXPECT_TRUE(error.contains(QLatin1String(c.reason))) << what << ": " << error.toStdString();
                // lstat sees the name, so for the folder link the link itself must remain, with
                // its inode unchanged.
                EXPECT_EQ(after.st_mode & S_IFMT, before.st_mode & S_IFMT) << what;
                EXPECT_EQ(after.st_ino, before.st_ino) << what;
                break;
            }
            if (reader >= 0)
                ::close(reader);
            // Whatever the outcome, no temporary file may remain in the case's folder.
            EXPECT_EQ(Leftovers(dir.path()), QStringList()) << what;
        }
    }
#endif
}
