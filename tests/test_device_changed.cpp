// "Write changed": only the files whose bytes differ from what the record says this panel's card holds
// go, whatever folder put it there, and the card ends up as the folder is.

#include "device/download.h"
#include "device/sentrecord.h"
#include "model/tlcdlist.h"
#include "output/animation.h"
#include "output/generate.h"
#include "output/splash.h"
#include "test_device_support.h"
#include "testutil.h"

#include <QDirIterator>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

using devtest::Pattern;
using devtest::TPanelRig;

namespace {

QMap<QString, QByteArray> Tree(const QString& root)
{
    QMap<QString, QByteArray> tree;
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        tree.insert(QDir(root).relativeFilePath(path), testutil::ReadAll(path));
    }
    return tree;
}

// A panel, a folder like an output folder and the records in a folder of the test's own.
struct TChangedRig : TPanelRig
{
    QTemporaryDir records;
    TDownload download{&link};
    QStringList log;

    explicit TChangedRig(TVirtualPanel::Options options = {}) : TPanelRig(options)
    {
        download.SetRecordFolder(records.path());
        QObject::connect(&download, &TDownload::LogLine, [this](const QString& line, bool) { log << line; });
        WriteOut(QStringLiteral("lcdconfig"), Pattern(1));
        WriteOut(QStringLiteral("logo.bin"), Pattern(450, 1));
        WriteOut(QStringLiteral("00/01.elm"), Pattern(52, 2));
        WriteOut(QStringLiteral("00/01bkg.bin"), Pattern(300, 3));
        WriteOut(QStringLiteral("01/01.elm"), Pattern(95, 4));
        WriteOut(QStringLiteral("01/01bkg.bin"), Pattern(300, 5));
    }

    // Runs one command and returns what the panel was sent, in the words of devtest::Exchanges.
    QString Changed(TDownload::TOutcome expected = TDownload::TOutcome::Done)
    {
        panel->ClearReports();
        log.clear();
        EXPECT_EQ(download.WriteChanged(out.path()), expected);
        return Received();
    }
    QString RecordFile() const { return TSentRecord::FileFor(records.path(), panel->Info()); }
};

} // namespace

TEST(WriteChanged, WithoutARecordEverythingGoesThenOnlyWhatChanged)
{
    TChangedRig rig;
    EXPECT_FALSE(rig.download.WrittenInFull(rig.out.path()).isValid());
    const QString first = rig.Changed();
    EXPECT_EQ(
        rig.log.first(),
        QStringLiteral("No record of an earlier download to this panel: writing every file"));
    EXPECT_EQ(first.count(QStringLiteral("82:")), 6);
    EXPECT_EQ(Tree(rig.sd.path()), Tree(rig.out.path()));
    EXPECT_TRUE(rig.download.WrittenInFull(rig.out.path()).isValid());

    // Nothing changed: nothing but the transfer's frame.
    EXPECT_EQ(rig.Changed(), QStringLiteral("80 85 31"));
    EXPECT_EQ(rig.log, (QStringList{"Done", "6 file(s) unchanged and skipped"}));

    // One screen's table edited, a new screen folder with a file, one file gone from the folder.
    rig.WriteOut(QStringLiteral("01/01.elm"), Pattern(95, 40));
    rig.WriteOut(QStringLiteral("02/01.elm"), Pattern(9, 6));
    QFile::remove(rig.OutPath(QStringLiteral("logo.bin")));
    EXPECT_EQ(rig.Changed(),
              QStringLiteral("80 81:01 82:\\01\\01.elm 84:95 83 81:02 82:\\02\\01.elm 84:9 83 85 31"));
    EXPECT_EQ(rig.log, (QStringList{"Not on the PC any more, still on the card: \\logo.bin", "Create dir: 01",
                                    "Save file: \\01\\01.elm", "Create dir: 02", "Save file: \\02\\01.elm",
                                    "Done", "4 file(s) unchanged and skipped"}));
    auto card = Tree(rig.sd.path());
    EXPECT_EQ(card.take(QStringLiteral("logo.bin")), Pattern(450, 1)); // the panel cannot delete
    EXPECT_EQ(card, Tree(rig.out.path()));
    EXPECT_EQ(rig.Changed(), QStringLiteral("80 85 31"));
}

TEST(WriteChanged, AFileAnsweredWithStatusZeroIsSentAgainNextTime)
{
    TChangedRig rig;
    rig.Changed();
    rig.WriteOut(QStringLiteral("00/01bkg.bin"), Pattern(300, 30));
    rig.WriteOut(QStringLiteral("01/01bkg.bin"), Pattern(300, 50));
    // The second data report of 00/01bkg.bin is answered with status 0.
    int data = 0;
    rig.panel->SetOnReport([&](const QByteArray& r) {
        if (quint8(r.at(1)) == panel::cmdFileData)
            rig.panel->SetAnswerStatusZero(++data == 1);
    });
    rig.Changed();
    EXPECT_TRUE(rig.log.contains(QStringLiteral("write error")));
    EXPECT_EQ(rig.download.Problems(), 1);
    rig.panel->SetOnReport({});
    rig.panel->SetAnswerStatusZero(false);
    // The file that did not reach the panel whole goes again; the one that did, does not.
    EXPECT_EQ(rig.Changed(), QStringLiteral("80 81:00 82:\\00\\01bkg.bin 84:100 84:100 84:100 83 85 31"));
    EXPECT_EQ(Tree(rig.sd.path()), Tree(rig.out.path()));
}

TEST(WriteChanged, ACancelLeavesTheUnfinishedFilesToTheNextWrite)
{
    TChangedRig rig;
    int opened = 0;
    rig.panel->SetOnReport([&](const QByteArray& r) {
        if (quint8(r.at(1)) == panel::cmdOpenFile && ++opened == 3)
            rig.download.Cancel();
    });
    rig.Changed(TDownload::TOutcome::Cancelled);
    rig.panel->SetOnReport({});
    EXPECT_EQ(rig.log.last(), QStringLiteral("Cancelled"));
    EXPECT_FALSE(rig.download.WrittenInFull(rig.out.path()).isValid());
    // Three files went whole; the other three go now, and then the card is the folder.
    EXPECT_EQ(rig.Changed().count(QStringLiteral("82:")), 3);
    EXPECT_EQ(rig.log.last(), QStringLiteral("3 file(s) unchanged and skipped"));
    EXPECT_EQ(Tree(rig.sd.path()), Tree(rig.out.path()));
}

TEST(WriteChanged, ARecordThatIsDamagedOrOfAnotherPanelSendsEverything)
{
    struct Case
    {
        const char* name;
        std::function<void(QByteArray&)> damage;
    };
    const Case cases[] = {
        {"cut short", [](QByteArray& b) { b.chop(20); }},
        {"a byte changed", [](QByteArray& b) { b[b.indexOf("file ") + 5] = '9'; }},
        {"another version", [](QByteArray& b) { b.replace("sent-record 2", "sent-record 3"); }},
        {"empty", [](QByteArray& b) { b.clear(); }},
    };
    for (const Case& c : cases) {
        TChangedRig rig;
        rig.Changed();
        QByteArray bytes = testutil::ReadAll(rig.RecordFile());
        c.damage(bytes);
        testutil::WriteAll(rig.RecordFile(), bytes);
        EXPECT_EQ(rig.Changed().count(QStringLiteral("82:")), 6) << c.name;
        EXPECT_TRUE(rig.log.first().startsWith(QStringLiteral("Warning: the record of earlier downloads")))
            << c.name << ": " << rig.log.first().toStdString();
        // The complete write that followed left a good record again.
        EXPECT_EQ(rig.Changed(), QStringLiteral("80 85 31")) << c.name;
    }

    // Write all keeps the record too, and another panel (another card) has a record of its own.
    TChangedRig rig;
    ASSERT_EQ(rig.download.WriteAll(rig.out.path()), TDownload::TOutcome::Done);
    EXPECT_EQ(rig.Changed(), QStringLiteral("80 85 31"));
    QTemporaryDir otherCard;
    rig.layer.Unplug(rig.panel);
    rig.panel = rig.layer.Plug(otherCard.path());
    devtest::Settle();
    EXPECT_EQ(rig.Changed().count(QStringLiteral("82:")), 6);
    EXPECT_EQ(Tree(otherCard.path()), Tree(rig.out.path()));
}

TEST(WriteChanged, WriteSelectedUpdatesTheRecordOfWhatItSent)
{
    TChangedRig rig;
    rig.Changed();
    // Sent by "Write selected", the new bytes are what the card holds; bringing the old bytes back
    // must send them again.
    const QByteArray old = testutil::ReadAll(rig.OutPath(QStringLiteral("logo.bin")));
    rig.WriteOut(QStringLiteral("logo.bin"), Pattern(450, 9));
    ASSERT_EQ(rig.download.WriteSelected(rig.out.path(), {rig.OutPath(QStringLiteral("logo.bin"))}),
              TDownload::TOutcome::Done);
    EXPECT_EQ(rig.Changed(), QStringLiteral("80 85 31"));
    rig.WriteOut(QStringLiteral("logo.bin"), old);
    EXPECT_EQ(rig.Changed(), QStringLiteral("80 82:\\logo.bin 84:100 84:100 84:100 84:100 84:50 83 85 31"));
    EXPECT_EQ(Tree(rig.sd.path()), Tree(rig.out.path()));
}

TEST(WriteChanged, AfterAGenerateOnlyTheEditedScreensFilesGo)
{
    TPanelRig rig;
    QTemporaryDir records, work;
    TDownload download(&rig.link);
    download.SetRecordFolder(records.path());
    const QString previous = QDir::currentPath();
    QDir::setCurrent(work.path()); // the screen listing lands here
    TLCDList list;
    TLCD powerFail;
    TSplash splash;
    TAnimation animation;
    list.AddScreen(240, 320)->AddElement(ekDRO, 10, 10);
    TElement* dro = list.AddScreen(240, 320)->AddElement(ekDRO, 10, 10);
    list.Items(1)->AddElement(ekText, 10, 100);
    TGenerateJob job;
    job.ProjectFile = work.filePath(QStringLiteral("demo.lcd"));
    job.Screens = &list;
    job.PowerFail = &powerFail;
    job.Splash = &splash;
    job.Animation = &animation;
    const QString out = Generate(job);
    ASSERT_EQ(download.WriteChanged(out), TDownload::TOutcome::Done);

    struct Case
    {
        const char* name;
        std::function<void()> edit;
        const char* sent;
    };
    TElement* text = list.Items(1)->Item(1);
    const Case cases[] = {
        {"a readout moved", [&] { dro->PanelX += 8; }, "82:\\01\\01.elm"},
        {"a text moved", [&] { text->PanelY += 8; }, "82:\\01\\01bkg.bin 82:\\01\\01bkg.bmp"},
        {"nothing", [] {}, ""},
    };
    for (const Case& c : cases) {
        c.edit();
        for (const auto& e : list.Items(1)->Elements())
            e->ApplyZoom();
        Generate(job);
        rig.panel->ClearReports();
        ASSERT_EQ(download.WriteChanged(out), TDownload::TOutcome::Done) << c.name;
        QStringList opened;
        for (const QString& word : rig.Received().split(' '))
            if (word.startsWith(QLatin1String("82:")))
                opened << word;
        EXPECT_EQ(opened.join(' '), QLatin1String(c.sent)) << c.name;
    }
    QDir::setCurrent(previous);
}

// Folder A, then folder B, then A by "Write changed": the record describes the card, not a folder, so
// every file where B's bytes differ from A's goes again, however B got there.
TEST(WriteChanged, AnotherFolderWrittenInBetweenIsOnTheCard)
{
    struct Case
    {
        const char* name;
        std::function<TDownload::TOutcome(TChangedRig&, const QString&)> writeB;
        QStringList sentAgain; // of A's files
    };
    const Case cases[] = {
        {"Write all", [](TChangedRig& r, const QString& b) { return r.download.WriteAll(b); },
         {"82:\\00\\01bkg.bin", "82:\\lcdconfig"}},
        {"Write changed", [](TChangedRig& r, const QString& b) { return r.download.WriteChanged(b); },
         {"82:\\00\\01bkg.bin", "82:\\lcdconfig"}},
        {"Write selected",
         [](TChangedRig& r, const QString& b) {
             return r.download.WriteSelected(b, {b + QStringLiteral("/00/01BKG.BIN")});
         },
         {"82:\\00\\01bkg.bin"}},
    };
    for (const Case& c : cases) {
        TChangedRig rig;
        QTemporaryDir b;
        const auto put = [&b](const QString& name, const QByteArray& bytes) {
            QDir().mkpath(QFileInfo(b.filePath(name)).path());
            testutil::WriteAll(b.filePath(name), bytes);
        };
        put(QStringLiteral("lcdconfig"), Pattern(2));
        put(QStringLiteral("logo.bin"), Pattern(450, 1)); // the same as A's
        // Another spelling of A's file: one file on the card.
        put(QStringLiteral("00/01BKG.BIN"), Pattern(300, 33));
        put(QStringLiteral("02/01.elm"), Pattern(20, 7));
        ASSERT_EQ(rig.download.WriteAll(rig.out.path()), TDownload::TOutcome::Done) << c.name;
        ASSERT_EQ(c.writeB(rig, b.path()), TDownload::TOutcome::Done) << c.name;

        QStringList opened;
        for (const QString& word : rig.Changed().split(' '))
            if (word.startsWith(QLatin1String("82:")))
                opened << word;
        opened.sort();
        EXPECT_EQ(opened, c.sentAgain) << c.name;
        auto card = Tree(rig.sd.path());
        card.remove(QStringLiteral("02/01.elm")); // B's own file stays: the panel cannot delete
        if (std::string(c.name) != "Write selected") {
            EXPECT_TRUE(rig.log.contains(QStringLiteral("Not on the PC any more, still on the card: \\02\\01.elm")))
                << c.name;
        }
        // The virtual card keeps both spellings as two files; the real one has one.
        card.remove(QStringLiteral("00/01BKG.BIN"));
        EXPECT_EQ(card, Tree(rig.out.path())) << c.name;
        EXPECT_FALSE(rig.download.WrittenInFull(rig.out.path()).isValid()) << c.name;
        EXPECT_EQ(rig.Changed(), QStringLiteral("80 85 31")) << c.name;
    }
}

// A command that ends without updating the record (the program killed, the PC off) leaves the files it
// had begun to send marked: even with its old bytes back, such a file goes again.
TEST(WriteChanged, AFileWhoseSendNeverEndedIsNeverSkipped)
{
    TChangedRig rig;
    rig.Changed();
    const QByteArray old = testutil::ReadAll(rig.OutPath(QStringLiteral("00/01bkg.bin")));
    rig.WriteOut(QStringLiteral("00/01bkg.bin"), Pattern(300, 30));
    // The record as it stands on the disk while the new bytes are half sent.
    QByteArray midway;
    int data = 0;
    rig.panel->SetOnReport([&](const QByteArray& r) {
        if (quint8(r.at(1)) == panel::cmdFileData && ++data == 1)
            midway = testutil::ReadAll(rig.RecordFile());
    });
    rig.Changed();
    rig.panel->SetOnReport({});
    ASSERT_FALSE(midway.isEmpty());
    testutil::WriteAll(rig.RecordFile(), midway);
    // The card is as if the transfer had stopped after the first data report.
    QByteArray half = Pattern(300, 30).left(100);
    testutil::WriteAll(rig.sd.filePath(QStringLiteral("00/01bkg.bin")), half);
    rig.WriteOut(QStringLiteral("00/01bkg.bin"), old);
    EXPECT_EQ(rig.Changed(), QStringLiteral("80 81:00 82:\\00\\01bkg.bin 84:100 84:100 84:100 83 85 31"));
    EXPECT_EQ(Tree(rig.sd.path()), Tree(rig.out.path()));
}

// A panel without a serial number cannot be told from another of its kind: the log says whose record
// it goes by before anything is sent.
TEST(WriteChanged, APanelWithoutASerialNumberNamesTheRecordItAssumes)
{
    TVirtualPanel::Options options;
    options.NoSerialNumber = true;
    TChangedRig rig(options);
    EXPECT_EQ(rig.Changed().count(QStringLiteral("82:")), 6);
    EXPECT_EQ(rig.log.first(), QStringLiteral("No record of an earlier download to this panel: writing every file"));
    rig.WriteOut(QStringLiteral("logo.bin"), Pattern(450, 8));
    EXPECT_EQ(rig.Changed().count(QStringLiteral("82:")), 1);
    const QString first = rig.log.first();
    EXPECT_TRUE(first.startsWith(QStringLiteral("This panel reports no serial number, so it cannot be told from "
                                                "another 20a0:4122: assuming it is the panel last written with "
                                                "these ids, on ")))
        << first.toStdString();
    EXPECT_TRUE(first.endsWith(QStringLiteral(" from \"%1\"").arg(QDir::toNativeSeparators(CanonicalPath(rig.out.path())))))
        << first.toStdString();
    // Before anything was sent.
    EXPECT_LT(rig.log.indexOf(first), rig.log.indexOf(QStringLiteral("Save file: \\logo.bin")));

    // A panel with a serial number says nothing of the kind.
    TChangedRig serial;
    serial.Changed();
    serial.Changed();
    EXPECT_FALSE(serial.log.join('\n').contains(QStringLiteral("serial number")));
}

// A folder that changes while it is sent, or a panel that stops answering, ends the command (with an
// error where the bytes cannot be sent as they were listed) and leaves a record from which the next
// "Write changed" makes the card the folder.
TEST(WriteChanged, WhatChangesDuringTheSendEndsWithARecordThatStillHolds)
{
    struct Case
    {
        const char* name;
        std::function<void(TChangedRig&)> during; // at the first data report of 00/01bkg.bin
        TDownload::TOutcome outcome;
        const char* error; // in LastError; empty for none
    };
    const Case cases[] = {
        {"the file grows", [](TChangedRig& r) { r.WriteOut("00/01bkg.bin", Pattern(900, 31)); },
         TDownload::TOutcome::Done, ""},
        // What was read before it shrank goes, and is what the record keeps.
        {"the file shrinks", [](TChangedRig& r) { r.WriteOut("00/01bkg.bin", Pattern(20, 31)); },
         TDownload::TOutcome::Done, ""},
        {"a later file goes", [](TChangedRig& r) { QFile::remove(r.OutPath("01/01bkg.bin")); },
         TDownload::TOutcome::Failed, "Cannot open file"},
        {"a later file becomes a pipe",
         [](TChangedRig& r) {
             QFile::remove(r.OutPath("01/01bkg.bin"));
             ASSERT_TRUE(testutil::MakeFifo(r.OutPath("01/01bkg.bin")));
         },
         TDownload::TOutcome::Done, ""},
        {"the panel stops answering", [](TChangedRig& r) { r.panel->SetSilent(true); },
         TDownload::TOutcome::Failed, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!testutil::kLinux && std::string(c.name) == "a later file becomes a pipe")
            continue; // named pipes in the file system: Linux only
        TChangedRig rig;
        rig.Changed();
        rig.WriteOut("00/01bkg.bin", Pattern(300, 30));
        rig.WriteOut("01/01bkg.bin", Pattern(300, 50));
        bool done = false;
        rig.panel->SetOnReport([&](const QByteArray& r) {
            if (!done && quint8(r.at(1)) == panel::cmdFileData && rig.Received().contains("82:\\00\\01bkg.bin")) {
                done = true;
                c.during(rig);
            }
        });
        rig.Changed(c.outcome);
        rig.panel->SetOnReport({});
        rig.panel->SetSilent(false);
        EXPECT_TRUE(rig.download.LastError().contains(QLatin1String(c.error))) << rig.download.LastError().toStdString();
        // A pipe is no file of the set now: the card keeps what it had there.
        QFileInfo pipe(rig.OutPath("01/01bkg.bin"));
        if (pipe.exists() && !pipe.isFile())
            QFile::remove(pipe.filePath());
        rig.Changed();
        auto card = Tree(rig.sd.path());
        if (!QFileInfo::exists(rig.OutPath("01/01bkg.bin")))
            card.remove("01/01bkg.bin");
        EXPECT_EQ(card, Tree(rig.out.path()));
        EXPECT_EQ(rig.Changed(), QStringLiteral("80 85 31"));
    }
}
