/*
 * Drives the download window against a virtual HID panel whose storage is a temporary folder, and
 * checks discovery, refused claims, writing all, selected or changed files, the tools page, clicks
 * during a run, progress and cancel. TFormRig builds the panel, plugs it into the layer, routes
 * the window's messages into a list and starts discovery. Each test then clicks buttons by object
 * name and reads the log list LB or the reports the panel recorded. Settle lets queued device
 * notices be handled before a check. Files are written into out, the folder chosen for download,
 * and compared with what lands in sd, the panel's side.
 */
#include "device/download.h"
#include "dialogs/udownload.h"
#include "test_device_support.h"

#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

using devtest::Pattern;
using devtest::Settle;

namespace {

// Members are built in declaration order, and that order is needed: panel is plugged into layer
// with sd as its storage, and form takes &layer, so out, sd and layer must exist first.
struct TFormRig
{
    QTemporaryDir out;
    QTemporaryDir sd;
    TVirtualHIDLayer layer;
    TVirtualPanel* panel = layer.Plug(sd.path());
    TDownloadForm form{&layer};
    QStringList messages;

    // failure: what claiming the panel fails with, when its text is not empty.
    explicit TFormRig(THIDOpenError failure = {})
    {
        // The failure is set before Start, so the first discovery already meets it; messages the
        // window would show go into messages instead.
        panel->SetOpenFailure(std::move(failure));
        form.SetMessageHandler([this](const QString& text) { messages.append(text); });
        form.Link().SetReplyTimeout(300);
        layer.Start();
        // Settle lets the discovery run so the window shows the panel before a test reads it.
        Settle();
    }

    template <typename T> T* Find(const char* name) const
    {
        T* w = form.findChild<T*>(QLatin1String(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    void Click(const char* name) const { QTest::mouseClick(Find<QPushButton>(name), Qt::LeftButton); }
    QStringList Log() const
    {
        // The lines of the log list LB, top to bottom.
        QStringList lines;
        const auto* lb = Find<QListWidget>("LB");
        for (int i = 0; i < lb->count(); ++i)
            lines.append(lb->item(i)->text());
        return lines;
    }
    void WriteOut(const QString& rel, const QByteArray& bytes) const
    {
        // Parent folders are made first, so a relative path such as 00/01bkg.bin can be written
        // under out.
        QDir().mkpath(QFileInfo(out.path() + '/' + rel).path());
        QFile f(out.path() + '/' + rel);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
};

} // namespace

TEST(DialogsDownload, WindowAndDiscovery)
{
    TFormRig rig;
    EXPECT_EQ(rig.form.windowTitle(), QStringLiteral("Download"));
    EXPECT_EQ(rig.form.size(), QSize(621, 539));
    EXPECT_EQ(rig.Find<QLineEdit>("eDev")->text(), rig.panel->Info().ProductString);
    EXPECT_TRUE(rig.Find<QPushButton>("btStart")->isEnabled());
    EXPECT_TRUE(rig.Find<QPushButton>("btStartSelected")->isEnabled());
    EXPECT_FALSE(rig.Find<QProgressBar>("PB")->isVisibleTo(&rig.form));

    // The id boxes take hexadecimal digits only.
    auto* vid = rig.Find<QLineEdit>("eVID");
    vid->clear();
    // Of 20g0G the letters g and G are refused, leaving 200.
    QTest::keyClicks(vid, QStringLiteral("20g0G"));
    EXPECT_EQ(vid->text(), QStringLiteral("200"));

    // Refresh with ids that match nothing: "no device", but the panel stays current.
    vid->setText(QStringLiteral("1234"));
    // A line put in first shows that Refresh clears the log.
    rig.Find<QListWidget>("LB")->addItem(QStringLiteral("old line"));
    rig.Click("btRefresh");
    EXPECT_EQ(rig.Find<QLineEdit>("eDev")->text(), QStringLiteral("no device"));
    EXPECT_TRUE(rig.Find<QPushButton>("btStart")->isEnabled());
    EXPECT_TRUE(rig.Log().isEmpty());

    // Unplugging: the notice's pass leaves no device and disables the write buttons.
    vid->setText(QStringLiteral("20a0"));
    // No button is clicked here: only the unplug notice, handled during Settle, clears the device
    // and the write buttons.
    rig.layer.Unplug(rig.panel);
    Settle();
    EXPECT_EQ(rig.Find<QLineEdit>("eDev")->text(), QStringLiteral("no device"));
    EXPECT_FALSE(rig.Find<QPushButton>("btStart")->isEnabled());
    EXPECT_FALSE(rig.Find<QPushButton>("btStartSelected")->isEnabled());
    rig.Click("btGetInterval");
    ASSERT_EQ(rig.messages.size(), 1);
    EXPECT_TRUE(rig.messages.first().contains(QStringLiteral("no device")));
    EXPECT_TRUE(rig.panel->Reports().isEmpty());
}

TEST(DialogsDownload, APanelThisUserMayNotOpenIsNamedWithWhatToDo)
{
    // The failure text names /dev/hidraw3, which the first line of the advice must repeat.
    TFormRig rig({QStringLiteral("no permission to read and write /dev/hidraw3"), true});
    const QString product = rig.panel->Info().ProductString;
    auto* dev = rig.Find<QLineEdit>("eDev");
    EXPECT_EQ(dev->text(), product + QStringLiteral(": no permission to open it"));
    EXPECT_FALSE(rig.Find<QPushButton>("btStart")->isEnabled());
    EXPECT_FALSE(rig.Find<QPushButton>("btStartSelected")->isEnabled());
    const QStringList advice = rig.form.Link().ClaimAdvice();
    // ClaimAdvice gives two lines, written to the log one by one and joined by newlines in the
    // tooltip of eDev.
    ASSERT_EQ(advice.size(), 2);
    EXPECT_TRUE(advice[0].contains(QStringLiteral("/dev/hidraw3")));
    EXPECT_EQ(rig.Log(), advice);
    EXPECT_EQ(dev->toolTip(), advice.join('\n'));

    // Another notice meets the panel again: the log says it once.
    QTemporaryDir sd2;
    TVirtualPanel::Options other;
    // A second panel with another vendor id only causes a new device notice; neither that notice
    // nor Refresh may log the advice again.
    other.VendorId = 0x1234;
    rig.layer.Plug(sd2.path(), other);
    Settle();
    EXPECT_EQ(rig.Log(), advice);
    rig.Click("btRefresh");
    EXPECT_EQ(rig.Log(), advice);

    // The rule installed: Refresh claims the panel.
    rig.panel->SetOpenFailure({});
    rig.Click("btRefresh");
    // With the failure gone, Refresh claims the panel and drops the name's suffix, the tooltip and
    // the advice.
    EXPECT_EQ(dev->text(), product);
    EXPECT_TRUE(dev->toolTip().isEmpty());
    EXPECT_TRUE(rig.Log().isEmpty());
    EXPECT_TRUE(rig.Find<QPushButton>("btStart")->isEnabled());
}

TEST(DialogsDownload, WriteAllAndWriteSelected)
{
    TFormRig rig;
    rig.WriteOut(QStringLiteral("00/01bkg.bin"), Pattern(250));
    rig.WriteOut(QStringLiteral("logo.bin"), Pattern(300));
    rig.WriteOut(QStringLiteral("lcdconfig"), Pattern(1));

    rig.Click("btStart");
    // No folder chosen yet: the window only shows a message and sends nothing.
    EXPECT_EQ(rig.messages, QStringList{QStringLiteral("Please select a directory with downloading files")});
    EXPECT_TRUE(rig.panel->Reports().isEmpty());

    rig.form.SetDownloadFolder(rig.out.path());
    EXPECT_EQ(rig.Find<QLineEdit>("cxDIR")->text(), rig.out.path());
    rig.Click("btStart");
    // Folders are created before files, paths use backslashes from the folder's root, the files
    // follow in name order, 00\01bkg.bin, lcdconfig, logo.bin, and Done ends the log on row 4.
    EXPECT_EQ(rig.Log(), (QStringList{"Create dir: 00", "Save file: \\00\\01bkg.bin",
                                      "Save file: \\lcdconfig", "Save file: \\logo.bin", "Done"}));
    EXPECT_EQ(rig.Find<QListWidget>("LB")->currentRow(), 4);
    EXPECT_FALSE(rig.Find<QProgressBar>("PB")->isVisibleTo(&rig.form));
    for (const char* rel : {"00/01bkg.bin", "logo.bin", "lcdconfig"}) {
        QFile a(rig.out.path() + '/' + rel), b(rig.sd.path() + '/' + rel);
        ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly)) << rel;
        EXPECT_EQ(a.readAll(), b.readAll()) << rel;
    }

    // Write selected: the selected files of FileList, in list order, no folders.
    auto* list = rig.Find<QTreeWidget>("FileList");
    ASSERT_EQ(list->topLevelItemCount(), 2); // files only, sorted by name
    EXPECT_EQ(list->topLevelItem(0)->text(0), QStringLiteral("lcdconfig"));
    // Item 1 is logo.bin, the only file selected, and the expected exchange names it alone.
    list->topLevelItem(1)->setSelected(true);
    rig.panel->ClearReports();
    rig.Click("btStartSelected");
    EXPECT_EQ(rig.Log().last(), QStringLiteral("Done"));
    EXPECT_EQ(devtest::Exchanges(rig.panel->Reports()),
              QStringLiteral("80 82:\\logo.bin 84:100 84:100 84:100 83 85 31"));
    rig.Click("btClear");
    EXPECT_TRUE(rig.Log().isEmpty());
}

TEST(DialogsDownload, ToolsPage)
{
    TFormRig rig;
    // The panel's interval is read into cxInterval, then 120 is sent back and found on the panel.
    rig.panel->SetInterval(300);
    rig.Click("btGetInterval");
    EXPECT_EQ(rig.Find<QSpinBox>("cxInterval")->value(), 300);
    rig.Find<QSpinBox>("cxInterval")->setValue(120);
    rig.Click("btSetInterval");
    EXPECT_EQ(rig.panel->Interval(), 120);

    // An empty date-time box sends nothing.
    rig.panel->ClearReports();
    rig.Click("btSetDateTime");
    EXPECT_EQ(rig.messages.size(), 1);
    EXPECT_TRUE(rig.panel->Reports().isEmpty());

    auto* edit = rig.Find<QDateTimeEdit>("cxDateEdit1");
    rig.Click("btNow");
    // Now fills the box with the current time; 60 seconds of slack allow for a slow run.
    EXPECT_LE(qAbs(edit->dateTime().secsTo(QDateTime::currentDateTime())), 60);
    edit->setDateTime(QDateTime(QDate(2011, 12, 31), QTime(23, 59, 59)));
    rig.Click("btSetDateTime");
    EXPECT_EQ(rig.panel->LastDateTime(), QDateTime(QDate(2011, 12, 31), QTime(23, 59, 59)));
    // Still the one message from the empty box: a valid date sends without a complaint.
    EXPECT_EQ(rig.messages.size(), 1);
}

TEST(DialogsDownload, RefreshAndClosingWaitForTheRunningCommand)
{
    TFormRig rig;
    rig.WriteOut(QStringLiteral("a.bin"), Pattern(500));
    rig.form.SetDownloadFolder(rig.out.path());
    rig.form.show();
    // Delaying the answers keeps the run waiting on the panel, so clicks can arrive during it.
    rig.panel->SetAnswerDelay(2);
    bool tried = false;
    rig.panel->SetOnReport([&](const QByteArray& r) {
        // The byte at index 1 is compared with cmdFileData; only the first such report sets up the
        // clicks.
        if (quint8(r.at(1)) == panel::cmdFileData && !tried) {
            tried = true;
            // Clicked while the panel's answer is awaited.
            QTimer::singleShot(0, &rig.form, [&] {
                rig.Click("btRefresh");
                rig.form.close();
                rig.Click("btStart");
            });
        }
    });
    rig.Click("btStart");
    EXPECT_TRUE(tried);
    EXPECT_TRUE(rig.form.isVisible());
    const QStringList log = rig.Log();
    // Each of the three clicks, Refresh, close and Start, logs Busy once, the close is refused so
    // the form stays visible, and the run still ends with Done.
    EXPECT_EQ(log.count(linktext::Busy()), 3) << log.join('\n').toStdString();
    EXPECT_EQ(log.last(), QStringLiteral("Done"));
    // The Start clicked mid-run added no second 80 to the exchanges.
    EXPECT_EQ(devtest::Exchanges(rig.panel->Reports()).count(QStringLiteral("80")), 1);
    rig.form.close();
    EXPECT_FALSE(rig.form.isVisible());
}

TEST(DialogsDownload, ProgressOverTheWholeSetAndCancel)
{
    TFormRig rig;
    rig.WriteOut(QStringLiteral("a.bin"), Pattern(300));
    rig.WriteOut(QStringLiteral("b.bin"), Pattern(700));
    rig.WriteOut(QStringLiteral("c.bin"), Pattern(50));
    rig.form.SetDownloadFolder(rig.out.path());
    auto* cancel = rig.Find<QPushButton>("btCancel");
    auto* bar = rig.Find<QProgressBar>("PB");
    auto* text = rig.Find<QLabel>("lbProgress");
    EXPECT_FALSE(cancel->isEnabled());

    // Looked at while b.bin is being sent.
    int dataReports = 0;
    bool cancelEnabled = false;
    int value = -1;
    QString line;
    rig.panel->SetOnReport([&](const QByteArray& r) {
        // Only the sixth data report acts; the expected text names b.bin, so it comes after
        // a.bin's 300 bytes were sent.
        if (quint8(r.at(1)) != panel::cmdFileData || ++dataReports != 6)
            return;
        cancelEnabled = cancel->isEnabled();
        // The bar and the line are read on the next pass of the event loop, and Cancel is clicked
        // there.
        QTimer::singleShot(0, &rig.form, [&] {
            value = bar->value();
            line = text->text();
            rig.Click("btCancel");
        });
    });
    rig.Click("btStart");
    EXPECT_TRUE(cancelEnabled);
    // The bar runs to 1000 whatever the byte total; the set is 300 + 700 + 50 = 1050 bytes.
    EXPECT_EQ(bar->maximum(), 1000);
    // The bar and the line say the same: the bytes of the set sent so far, of 1050. A download that
    // has run for a while (a slow machine) also names the rate and the time left.
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("^\\\\b\\.bin: (\\d+) bytes of 1\\.0 kB(, [^,]+/s, [0-9:]+ left)?$"))
            .match(line);
    ASSERT_TRUE(m.hasMatch()) << line.toStdString();
    const int done = m.captured(1).toInt();
    EXPECT_TRUE(done > 300 && done < 1000) << done;
    // Scaled to 1000: with 600 bytes done the bar would stand at 600 * 1000 / 1050 = 571.
    EXPECT_EQ(value, done * 1000 / 1050);
    EXPECT_EQ(rig.Log(), (QStringList{"Save file: \\a.bin", "Save file: \\b.bin", "Cancelled"}));
    EXPECT_FALSE(cancel->isEnabled());
    EXPECT_FALSE(bar->isVisibleTo(&rig.form));
    EXPECT_FALSE(text->isVisibleTo(&rig.form));
    // b.bin, being sent at the cancel, exists on the panel; c.bin was never started.
    EXPECT_TRUE(QFileInfo::exists(rig.sd.path() + QStringLiteral("/b.bin")));
    EXPECT_FALSE(QFileInfo::exists(rig.sd.path() + QStringLiteral("/c.bin")));
}

TEST(DialogsDownload, WriteChangedAndWhenTheFolderWasLastWrittenInFull)
{
    TFormRig rig;
    QTemporaryDir records;
    // Records of earlier downloads go to a temporary folder so the first run finds none.
    rig.form.Download().SetRecordFolder(records.path());
    rig.WriteOut(QStringLiteral("00/01.elm"), Pattern(52));
    rig.WriteOut(QStringLiteral("logo.bin"), Pattern(300));
    rig.form.SetDownloadFolder(rig.out.path());
    auto* last = rig.Find<QLabel>("lbLastFull");
    EXPECT_EQ(last->text(), QStringLiteral("Not yet written in full to this panel"));
    EXPECT_TRUE(rig.Find<QPushButton>("btStartChanged")->isEnabled());

    rig.Click("btStartChanged");
    // The first changed-only write finds no record, writes every file and sets the last-full
    // label.
    EXPECT_EQ(
        rig.Log().first(),
        QStringLiteral("No record of an earlier download to this panel: writing every file"));
    EXPECT_TRUE(last->text().startsWith(QStringLiteral("Last written in full to this panel: ")))
        << last->text().toStdString();

    // Only 00/01.elm gets new contents, so the second run sends it alone, creating its folder, and
    // counts logo.bin as skipped.
    rig.WriteOut(QStringLiteral("00/01.elm"), Pattern(52, 1));
    rig.Click("btClear");
    rig.panel->ClearReports();
    rig.Click("btStartChanged");
    EXPECT_EQ(rig.Log(), (QStringList{"Create dir: 00", "Save file: \\00\\01.elm", "Done",
                                      "1 file(s) unchanged and skipped"}));
    EXPECT_EQ(devtest::Exchanges(rig.panel->Reports()),
              QStringLiteral("80 81:00 82:\\00\\01.elm 84:52 83 85 31"));

    rig.layer.Unplug(rig.panel);
    Settle();
    EXPECT_FALSE(rig.Find<QPushButton>("btStartChanged")->isEnabled());
    EXPECT_TRUE(last->text().isEmpty());
}
