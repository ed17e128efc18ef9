/*
 * Tests for the panel link. They cover discovery by vendor and product id texts, claiming and
 * opening a panel, and the command cycle. They also cover the 128-byte reply area, the accepted
 * output report lengths, advice after a panel fails to open, hidraw permission messages, the
 * reports built by TDeviceTools, and parsing of the link's command-line options. Most tests build
 * a TPanelRig, which holds the link, the layer and a virtual panel, and call Settle so that queued
 * plug notices are handled. A command always runs in the same order: BeginCommand, fill
 * ReportBuffer, SendCommand, AwaitReply, EndCommand. The last test drives THidapiLayer through
 * TFakeHid, whose handles die when a node is plugged in again.
 */
#include "base/terror.h"
#include "device/devicetools.h"
#include "device/hidapilayer.h"
#include "device/linksession.h"
#include "test_device_support.h"
#include "testutil.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <condition_variable>
#include <deque>
#include <gtest/gtest.h>
#include <map>
#include <mutex>
#ifndef _WIN32
#include <grp.h>
#include <linux/capability.h>
#include <pwd.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

using devtest::Settle;
using devtest::TPanelRig;

namespace {

// Fills in only the ids and the product string, so every other option keeps its default.
TVirtualPanel::Options Ids(quint16 vid, quint16 pid, const char* product)
{
    TVirtualPanel::Options o;
    o.VendorId = vid;
    o.ProductId = pid;
    o.ProductString = QString::fromLatin1(product);
    return o;
}

} // namespace

// The cases show that id texts are compared as hexadecimal numbers. Case does not matter and
// leading zeros are accepted. A non-hex digit or an empty text matches nothing, and "120A0" is a
// different number. The true cases show that the rig's panel answers to 20A0/4122.
TEST(DeviceLink, DiscoveryMatchesIdTexts)
{
    struct Case
    {
        const char* vid;
        const char* pid;
        bool matches;
    };
    const Case cases[] = {
        {"20A0", "4122", true},  {"20a0", "4122", true}, {"020A0", "4122", true}, {"20A0", "04122", true},
        {"20G0", "4122", false}, {"", "4122", false},    {"20A0", "4123", false}, {"120A0", "4122", false},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh rig. The signal is connected after construction, so the rig's own
        // start-up discovery is not counted and only this DeviceChange is.
        TPanelRig rig;
        std::vector<bool> done;
        QObject::connect(&rig.link, &TPanelLink::DiscoveryDone, [&](bool has) { done.push_back(has); });
        rig.link.SetIdentity(QString::fromLatin1(c.vid), QString::fromLatin1(c.pid));
        // DeviceChange discovers synchronously: exactly one DiscoveryDone has fired by the next
        // line.
        rig.link.DeviceChange();
        ASSERT_EQ(done.size(), 1);
        EXPECT_EQ(done.front(), c.matches) << c.vid << ' ' << c.pid;
        EXPECT_EQ(rig.link.CurrentDevice() == rig.panel, c.matches) << c.vid << ' ' << c.pid;
        // When nothing matches, the device text falls back to "no device".
        EXPECT_EQ(rig.link.DeviceText(),
                  c.matches ? rig.panel->Info().ProductString : QStringLiteral("no device"));
    }
}

TEST(DeviceLink, NoDevicePresent)
{
    // As the checks below show, with false as the second argument the rig has no matching panel to
    // claim.
    TPanelRig rig({}, false);
    std::vector<bool> done;
    QObject::connect(&rig.link, &TPanelLink::DiscoveryDone, [&](bool has) { done.push_back(has); });
    rig.link.DeviceChange();
    ASSERT_EQ(done.size(), 1);
    EXPECT_FALSE(done.front());
    EXPECT_EQ(rig.link.DeviceText(), QStringLiteral("no device"));
    EXPECT_EQ(rig.link.CurrentDevice(), nullptr);
    // No report buffer exists without a claimed device.
    EXPECT_FALSE(rig.link.HasReportBuffer());
}

TEST(DeviceLink, StartUpNoticeClaimsThePanel)
{
    TPanelRig rig; // the layer's first notice has run
    EXPECT_EQ(rig.link.CurrentDevice(), rig.panel);
    EXPECT_TRUE(rig.panel->IsOpen());
    // The buffer is 251 zero bytes, which is the largest output length the link accepts (see
    // ReportLengthsOutsideTheProtocolAreRefused).
    EXPECT_EQ(rig.link.ReportBuffer(), QByteArray(251, '\0'));
}

// Of two matching panels, the one plugged in later becomes current. The panel with a different
// vendor id is never opened.
TEST(DeviceLink, LastMatchingDeviceWinsAndOthersAreSkipped)
{
    TPanelRig rig(Ids(0x20A0, 0x4122, "first"));
    QTemporaryDir sd2, sd3;
    TVirtualPanel* other = rig.layer.Plug(sd2.path(), Ids(0x1234, 0x4122, "other"));
    TVirtualPanel* second = rig.layer.Plug(sd3.path(), Ids(0x20A0, 0x4122, "second"));
    Settle();
    EXPECT_EQ(rig.link.CurrentDevice(), second);
    EXPECT_EQ(rig.link.DeviceText(), QStringLiteral("second"));
    EXPECT_FALSE(other->IsOpen());
}

// Refresh rescans but keeps the device it holds, even though the new identity no longer matches:
// the text already says "no device" while CurrentDevice is still the panel. Only DeviceChange
// drops it.
TEST(DeviceLink, RefreshKeepsTheCurrentDeviceADeviceChangeForgetsIt)
{
    TPanelRig rig;
    rig.link.SetIdentity(QStringLiteral("1111"), QStringLiteral("2222"));
    EXPECT_TRUE(rig.link.Refresh());
    EXPECT_EQ(rig.link.CurrentDevice(), rig.panel);
    EXPECT_EQ(rig.link.DeviceText(), QStringLiteral("no device"));
    rig.link.DeviceChange();
    EXPECT_EQ(rig.link.CurrentDevice(), nullptr);
}

// Unplugging gives exactly one DiscoveryDone(false), and the unplugged panel refuses writes.
TEST(DeviceLink, UnplugLeavesNoCurrentDevice)
{
    TPanelRig rig;
    std::vector<bool> done;
    QObject::connect(&rig.link, &TPanelLink::DiscoveryDone, [&](bool has) { done.push_back(has); });
    rig.layer.Unplug(rig.panel);
    Settle();
    ASSERT_EQ(done.size(), 1);
    EXPECT_FALSE(done.front());
    EXPECT_EQ(rig.link.DeviceText(), QStringLiteral("no device"));
    QString error;
    EXPECT_FALSE(rig.panel->Write(QByteArray(129, '\1'), &error));
}

// The reply area is always 128 bytes. The first byte of the report (its id) is dropped, then at
// most 128 data bytes are kept and the rest is zero. For example, 129 bytes keep bytes 1..128; 3
// bytes keep 2 and leave 126 zeros; 1 byte keeps nothing.
TEST(DeviceLink, ReplyAreaKeepsAtMost128DataBytes)
{
    struct Case
    {
        int reportLength;
        int kept;
    };
    const Case cases[] = {{129, 128}, {200, 128}, {3, 2}, {1, 0}};
    for (const Case& c : cases) {
        TPanelRig rig;
        const QByteArray report = devtest::Pattern(c.reportLength, 1);
        QString why, error;
        ASSERT_TRUE(rig.link.BeginCommand(&why));
        // The panel is silenced so that it does not answer by itself. The test's own report is
        // emitted after SendCommand, because SendCommand forgets any earlier answer.
        rig.panel->SetSilent(true);
        ASSERT_TRUE(rig.link.SendCommand(rig.link.ReportBuffer(), &error)) << error.toStdString();
        emit rig.panel->ReportReceived(report);
        ASSERT_EQ(rig.link.AwaitReply(), TPanelLink::TReply::Answered);
        rig.link.EndCommand();
        const QByteArray area = rig.link.ReplyArea();
        ASSERT_EQ(area.size(), 128);
        EXPECT_EQ(area.left(c.kept), report.mid(1, c.kept)) << c.reportLength;
        EXPECT_EQ(area.mid(c.kept), QByteArray(128 - c.kept, '\0')) << c.reportLength;
    }
}

// A report that arrives outside a command sets the reply flag. SendCommand clears that flag, so
// AwaitReply does not take the stale answer and times out after 50 ms. Once the command has timed
// out, the link refuses further sends within it: the panel keeps only the first report.
TEST(DeviceLink, AnEarlierAnswerIsForgottenBySendCommand)
{
    TPanelRig rig;
    rig.link.SetReplyTimeout(50);
    rig.panel->SetSilent(true);
    emit rig.panel->ReportReceived(QByteArray("\x01\x07\x07", 3)); // a late answer to something before
    EXPECT_TRUE(rig.link.ReplyFlag());
    QString why, error;
    ASSERT_TRUE(rig.link.BeginCommand(&why));
    ASSERT_TRUE(rig.link.SendCommand(rig.link.ReportBuffer(), &error));
    EXPECT_FALSE(rig.link.ReplyFlag());
    EXPECT_EQ(rig.link.AwaitReply(), TPanelLink::TReply::TimedOut);
    // The command has lost its answer: it sends nothing more.
    EXPECT_FALSE(rig.link.SendCommand(rig.link.ReportBuffer(), &error));
    EXPECT_EQ(rig.panel->Reports().size(), 1);
    rig.link.EndCommand();
}

// The single-shot timer can only fire while AwaitReply waits, so AwaitReply must process events.
// The unplug then ends the wait with Removed.
TEST(DeviceLink, AwaitEndsWhenThePanelIsUnplugged)
{
    TPanelRig rig;
    rig.link.SetReplyTimeout(60000); // the unplug, not the timeout, must end the wait
    rig.panel->SetSilent(true);
    QString why, error;
    ASSERT_TRUE(rig.link.BeginCommand(&why));
    ASSERT_TRUE(rig.link.SendCommand(rig.link.ReportBuffer(), &error));
    QTimer::singleShot(10, &rig.layer, [&rig] { rig.layer.Unplug(rig.panel); });
    EXPECT_EQ(rig.link.AwaitReply(), TPanelLink::TReply::Removed);
    rig.link.EndCommand();
}

// Output lengths from 103 to 251 inclusive are accepted and sent at the panel's full length. 64,
// 102 and 252 are refused, and nothing reaches the panel.
TEST(DeviceLink, ReportLengthsOutsideTheProtocolAreRefused)
{
    struct Case
    {
        int length;
        bool accepted;
    };
    const Case cases[] = {{102, false}, {103, true}, {251, true}, {252, false}, {64, false}};
    for (const Case& c : cases) {
        TVirtualPanel::Options o;
        o.OutputLength = c.length;
        TPanelRig rig(o);
        QString why, error;
        ASSERT_TRUE(rig.link.BeginCommand(&why));
        EXPECT_EQ(rig.link.SendCommand(rig.link.ReportBuffer(), &error), c.accepted) << c.length;
        rig.link.EndCommand();
        EXPECT_EQ(rig.panel->Reports().size(), c.accepted ? 1 : 0) << c.length;
        if (c.accepted) {
            EXPECT_EQ(rig.panel->Reports().first().size(), c.length);
        }
    }
}

// While a command runs, a second BeginCommand fails with linktext::Busy and Refresh is refused as
// well. EndCommand frees the link again.
TEST(DeviceLink, OnlyOneCommandAtATime)
{
    TPanelRig rig;
    QString why;
    ASSERT_TRUE(rig.link.BeginCommand(&why));
    EXPECT_FALSE(rig.link.BeginCommand(&why));
    EXPECT_EQ(why, linktext::Busy());
    EXPECT_FALSE(rig.link.Refresh());
    rig.link.EndCommand();
    EXPECT_TRUE(rig.link.BeginCommand(&why));
    rig.link.EndCommand();
}

// A matching panel that fails to open is recorded but not claimed. The number of advice lines
// depends on whether the failure is a missing permission and whether the ids differ from the
// default 20A0. Here that is told apart by the fourth character of the vendor text.
TEST(DeviceLink, AMatchingPanelThatCannotBeOpenedIsNotClaimed)
{
    struct Case
    {
        bool noPermission;
        const char* vid; // the panel's and the link's
        const char* device;
        int adviceLines;
        const char* advice; // in the first line
    };
    const Case cases[] = {
        {true, "20A0", "Panel: no permission to open it", 2, "this user may not open it: EACCES."},
        {true, "20A1", "Panel: no permission to open it", 3, "this user may not open it: EACCES."},
        {false, "20A0", "Panel: cannot be opened", 1, "cannot be opened: EACCES."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.device);
        TPanelRig rig({}, false);
        QTemporaryDir sd;
        // The panel is given the same id the link looks for, so it does match; only its opening
        // fails.
        const auto vid = quint16(panel::ParseHexIdentity(QString::fromLatin1(c.vid)));
        TVirtualPanel* panel = rig.layer.Plug(sd.path(), Ids(vid, 0x4122, "Panel"));
        // The failure text is EACCES, with the flag telling whether it is a missing permission. An
        // empty failure (set further down) lets the panel open again.
        panel->SetOpenFailure({QStringLiteral("EACCES"), c.noPermission});
        rig.link.SetIdentity(QString::fromLatin1(c.vid), QStringLiteral("4122"));
        std::vector<bool> done;
        QStringList texts;
        QObject::connect(&rig.link, &TPanelLink::DiscoveryDone, [&](bool has) { done.push_back(has); });
        QObject::connect(&rig.link, &TPanelLink::DeviceTextChanged, [&](const QString& t) { texts << t; });
        // Settle lets the plug notice run the discovery that the connections observe.
        Settle();

        // Exactly one discovery ran, and it claimed nothing.
        ASSERT_EQ(done, std::vector<bool>{false});
        EXPECT_EQ(rig.link.CurrentDevice(), nullptr);
        EXPECT_FALSE(panel->IsOpen());
        EXPECT_FALSE(rig.link.HasReportBuffer());
        // The device text joins the product string with the kind of failure, and the same text was
        // the last one signalled.
        EXPECT_EQ(rig.link.DeviceText(), QString::fromLatin1(c.device));
        EXPECT_EQ(texts.last(), QString::fromLatin1(c.device));
        ASSERT_TRUE(rig.link.LastClaimFailure().has_value());
        EXPECT_EQ(rig.link.LastClaimFailure()->Device.Path, panel->Info().Path);
        const QStringList advice = rig.link.ClaimAdvice();
        // Where access is granted by a rule, the line count and the ending of the first line are
        // checked. When permission is missing, the second line names the udev rule.
        if (Platform::HidAccessGrant() == Platform::THidAccessGrant::ByRule) {
            ASSERT_EQ(advice.size(), c.adviceLines);
            EXPECT_TRUE(advice[0].endsWith(QLatin1String(c.advice))) << advice[0].toStdString();
            if (c.noPermission) {
                EXPECT_TRUE(advice[1].contains(QLatin1String(linktext::UdevRuleName)));
            }
        } else {
            // Where every program may open the panel, the advice is another program's (below).
            EXPECT_EQ(advice, TPanelLink::ClaimAdvice(rig.link.LastClaimFailure()->Error, c.vid[3] != '0',
                                                      Platform::HidAccessGrant()));
        }
        QString why;
        // No command can begin while no device is claimed.
        EXPECT_FALSE(rig.link.BeginCommand(&why));

        // Once the user may open it, the next pass claims it.
        panel->SetOpenFailure({});
        // With the failure cleared, a Refresh claims the panel and forgets both the failure and
        // the advice.
        EXPECT_TRUE(rig.link.Refresh());
        EXPECT_EQ(rig.link.CurrentDevice(), panel);
        EXPECT_EQ(rig.link.DeviceText(), QStringLiteral("Panel"));
        EXPECT_TRUE(rig.link.ClaimAdvice().isEmpty());
        EXPECT_FALSE(rig.link.LastClaimFailure().has_value());
    }
}

// Where a rule of the system decides who may open the panel, the advice names the rule; where every
// program may (Windows), a refusal means another program holds the panel, and no rule is named.
TEST(DeviceLink, TheAdviceNamesWhatAppliesOnTheSystem)
{
    // The two kinds of open error differ only in their NoPermission flag and text.
    const THIDOpenError denied{QStringLiteral("no permission to read and write X"), true};
    const THIDOpenError failed{QStringLiteral("cannot open X: busy"), false};
    using Platform::THidAccessGrant;

    // When access is granted by a rule, a denied open gives 2 lines, or 3 when the ids differ from
    // the default. Any other failure gives 1 line.
    QStringList advice = TPanelLink::ClaimAdvice(denied, false, THidAccessGrant::ByRule);
    ASSERT_EQ(advice.size(), 2);
    EXPECT_TRUE(advice[1].contains(QLatin1String(linktext::UdevRuleName)));
    EXPECT_EQ(TPanelLink::ClaimAdvice(denied, true, THidAccessGrant::ByRule).size(), 3);
    EXPECT_EQ(TPanelLink::ClaimAdvice(failed, false, THidAccessGrant::ByRule).size(), 1);

    // When access is granted to everyone, every combination gives 2 lines. The first ends with the
    // error text and a period, the second points at another program, and udev is never mentioned.
    for (const THIDOpenError& e : {denied, failed}) {
        for (const bool otherIds : {false, true}) {
            advice = TPanelLink::ClaimAdvice(e, otherIds, THidAccessGrant::ToEveryone);
            ASSERT_EQ(advice.size(), 2);
            EXPECT_TRUE(advice[0].endsWith(e.Text + QLatin1Char('.'))) << advice[0].toStdString();
            EXPECT_TRUE(advice[1].contains(QLatin1String("another program"), Qt::CaseInsensitive))
                << advice[1].toStdString();
            EXPECT_FALSE(advice.join(' ').contains(QLatin1String("udev"))) << advice.join(' ').toStdString();
        }
    }
}

// A second panel that fails to open does not displace the claimed one. Its failure is still
// recorded, but no advice is given while a device is claimed.
TEST(DeviceLink, APanelThatOpensStaysCurrentBesideOneThatDoesNot)
{
    TPanelRig rig(Ids(0x20A0, 0x4122, "good"));
    QTemporaryDir sd;
    TVirtualPanel* locked = rig.layer.Plug(sd.path(), Ids(0x20A0, 0x4122, "locked"));
    locked->SetOpenFailure({QStringLiteral("no permission"), true});
    Settle();
    EXPECT_EQ(rig.link.CurrentDevice(), rig.panel);
    EXPECT_EQ(rig.link.DeviceText(), QStringLiteral("good"));
    EXPECT_TRUE(rig.link.LastClaimFailure().has_value());
    EXPECT_TRUE(rig.link.ClaimAdvice().isEmpty());
}

// ---- why a hidraw node does not open ----

#ifndef _WIN32
namespace {

// Takes the calling thread's power to pass over file permissions away while it lives, so that the
// test sees what a user without rights sees, even when it runs as root.
class TNoPermissionOverride
{
  public:
    TNoPermissionOverride()
    {
        // Version 3 describes 64-bit capability sets in two data structs, hence the arrays of two.
        header_.version = _LINUX_CAPABILITY_VERSION_3;
        // If reading the capabilities fails, nothing has been changed and ok_ stays false, so the
        // destructor restores nothing.
        if (syscall(SYS_capget, &header_, saved_) != 0)
            return;
        __user_cap_data_struct reduced[2] = {saved_[0], saved_[1]};
        // Both capabilities have numbers below 32 and so live in the first word. Only the
        // effective set is cleared; the permitted set stays, which lets the destructor raise them
        // again.
        reduced[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        ok_ = syscall(SYS_capset, &header_, reduced) == 0;
    }
    // Puts the saved sets back, but only after a successful reduction.
    ~TNoPermissionOverride()
    {
        if (ok_)
            syscall(SYS_capset, &header_, saved_);
    }
    bool Ok() const { return ok_; }

  private:
    __user_cap_header_struct header_{};
    __user_cap_data_struct saved_[2]{};
    bool ok_ = false;
};

} // namespace
#endif

// The mode and the error text passed in decide whether HidrawOpenError reports a missing
// permission or keeps the library's text.
TEST(HidrawAccess, LackOfPermissionIsToldApartFromOtherFailures)
{
    TARVOLT_LINUX_ONLY("file permissions and capabilities of a hidraw node");
#ifndef _WIN32
    QTemporaryDir dir;
    const QString node = dir.filePath(QStringLiteral("hidraw0"));
    testutil::WriteAll(node, "x");
    // Without this, root would open the node whatever its mode, and a missing permission could not
    // be seen.
    const TNoPermissionOverride asUser;
    ASSERT_TRUE(asUser.Ok());

    // Mode 0400 lets the owner read but not write. The failure is therefore a missing permission,
    // and the text names the path and the mode.
    ASSERT_TRUE(QFile::setPermissions(node, QFile::ReadOwner));
    THIDOpenError e = HidrawOpenError(node, QStringLiteral("Permission denied"));
    EXPECT_TRUE(e.NoPermission);
    EXPECT_TRUE(e.Text.startsWith(QStringLiteral("no permission to read and write ") + node))
        << e.Text.toStdString();
    EXPECT_TRUE(e.Text.contains(QStringLiteral("mode 0400"))) << e.Text.toStdString();

    // A node that opens now failed for another reason: hidapi's text stands.
    ASSERT_TRUE(QFile::setPermissions(node, QFile::ReadOwner | QFile::WriteOwner));
    e = HidrawOpenError(node, QStringLiteral("Device or resource busy"));
    EXPECT_FALSE(e.NoPermission);
    EXPECT_EQ(e.Text, QStringLiteral("cannot open %1: Device or resource busy").arg(node));
    // A node that does not exist is not counted as a permission failure.
    e = HidrawOpenError(dir.filePath(QStringLiteral("gone")), QStringLiteral("No such file or directory"));
    EXPECT_FALSE(e.NoPermission);
#endif
}

// Returns owner, group and octal mode. A file that does not exist gives an empty text.
TEST(HidrawAccess, DescribesOwnerGroupAndMode)
{
    TARVOLT_LINUX_ONLY("owners, groups and modes of a file");
#ifndef _WIN32
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("node"));
    testutil::WriteAll(file, "x");
    // Owner read and write plus group read make 0400 + 0200 + 0040, which is mode 0640.
    ASSERT_TRUE(QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    // The test expects the new file to carry the effective user and group.
    const QString owner = QString::fromLocal8Bit(getpwuid(geteuid())->pw_name);
    const QString group = QString::fromLocal8Bit(getgrgid(getegid())->gr_name);
    EXPECT_EQ(DescribeFileAccess(file), QStringLiteral("owner %1, group %2, mode 0640").arg(owner, group));
    EXPECT_TRUE(DescribeFileAccess(dir.filePath(QStringLiteral("gone"))).isEmpty());
#endif
}

// ---- device tools ----

TEST(DeviceTools, SetIntervalReports)
{
    struct Case
    {
        qint64 seconds;
        const char* floatBytes;
        quint16 kept;
    };
    // The four bytes after the command are the seconds as a little-endian float; for example, 120
    // gives 00 00 f0 42. 65536 sends zero and the panel keeps 0, so the value has wrapped at 16
    // bits before it is sent.
    const Case cases[] = {{120, "0000f042", 120}, {65536, "00000000", 0}, {300, "00009643", 300}};
    for (const Case& c : cases) {
        TPanelRig rig;
        TDeviceTools tools(&rig.link);
        EXPECT_TRUE(tools.SetInterval(c.seconds));
        ASSERT_EQ(rig.panel->Reports().size(), 1);
        const QByteArray r = rig.panel->Reports().first();
        ASSERT_EQ(r.size(), rig.panel->OutputReportLength());
        // The report starts with the bytes 01 and 32, and every byte after the float is zero.
        EXPECT_EQ(r.left(2), QByteArray("\x01\x32"));
        EXPECT_EQ(r.mid(2, 4), QByteArray::fromHex(c.floatBytes)) << c.seconds;
        EXPECT_EQ(r.mid(6), QByteArray(r.size() - 6, '\0'));
        EXPECT_EQ(rig.panel->Interval(), c.kept);
    }
}

TEST(DeviceTools, GetIntervalReadsTheAnswerAndLeavesTheBufferUncleared)
{
    TPanelRig rig;
    // 300 is 0x012C, and the answer's low byte comes first: 0x2C + 0x01 * 256 = 300.
    rig.panel->SetInterval(300); // answered as 2C 01
    rig.link.ReportBuffer().fill('\xAA');
    TDeviceTools tools(&rig.link);
    // Only the first two bytes are written. The rest of the buffer keeps its 0xAA fill, as the
    // check below shows.
    EXPECT_EQ(tools.GetInterval(), std::optional<quint16>(300));
    ASSERT_EQ(rig.panel->Reports().size(), 1);
    const QByteArray r = rig.panel->Reports().first();
    EXPECT_EQ(r.left(2), QByteArray("\x01\x33"));
    EXPECT_EQ(r.mid(2), QByteArray(r.size() - 2, '\xAA'));
    EXPECT_EQ(rig.link.ReplyArea().left(2), QByteArray("\x2C\x01"));
}

// The command byte is 60, followed by six little-endian floats in the order hour, minute, second,
// day, month, year. Bytes from 26 onward (2 + 6 * 4) are zero. The milliseconds are not sent, so
// the panel keeps 14:05:30.
TEST(DeviceTools, SetDateTimeReport)
{
    TPanelRig rig;
    TDeviceTools tools(&rig.link);
    const QDateTime when(QDate(2011, 3, 9), QTime(14, 5, 30, 450));
    EXPECT_TRUE(tools.SetDateTime(when));
    ASSERT_EQ(rig.panel->Reports().size(), 1);
    const QByteArray r = rig.panel->Reports().first();
    EXPECT_EQ(r.left(2), QByteArray("\x01\x60"));
    const float expected[] = {14, 5, 30, 9, 3, 2011};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(panel::FloatFromBytes(r.constData() + 2 + 4 * i), expected[i]) << "field " << i;
    EXPECT_EQ(r.mid(2, 4), QByteArray::fromHex("00006041"));  // 14.0
    EXPECT_EQ(r.mid(22, 4), QByteArray::fromHex("0060fb44")); // 2011.0
    EXPECT_EQ(r.mid(26), QByteArray(r.size() - 26, '\0'));
    EXPECT_EQ(rig.panel->LastDateTime(), QDateTime(QDate(2011, 3, 9), QTime(14, 5, 30)));
}

// Setting the interval clears the whole buffer after its value, so no bytes of the longer date
// report remain behind it.
TEST(DeviceTools, IntervalAfterDateTimeHasZeroesBehindTheValue)
{
    TPanelRig rig;
    TDeviceTools tools(&rig.link);
    ASSERT_TRUE(tools.SetDateTime(QDateTime(QDate(2011, 12, 31), QTime(23, 59, 59))));
    ASSERT_TRUE(tools.SetInterval(120));
    const QByteArray r = rig.panel->Reports().last();
    EXPECT_EQ(r.mid(6), QByteArray(r.size() - 6, '\0'));
}

// Identity 1/1 matches nothing, so DeviceChange drops the panel. Each of the three calls then
// fails, emits one Warning and names "no device" in LastError, and nothing is sent.
TEST(DeviceTools, WithoutAPanelNothingIsSent)
{
    TPanelRig rig;
    rig.link.SetIdentity(QStringLiteral("1"), QStringLiteral("1"));
    rig.link.DeviceChange();
    TDeviceTools tools(&rig.link);
    QStringList warnings;
    QObject::connect(&tools, &TDeviceTools::Warning, [&](const QString& t) { warnings.append(t); });
    EXPECT_EQ(tools.GetInterval(), std::nullopt);
    EXPECT_FALSE(tools.SetInterval(10));
    EXPECT_FALSE(tools.SetDateTime(QDateTime::currentDateTime()));
    EXPECT_EQ(warnings.size(), 3);
    EXPECT_TRUE(tools.LastError().contains(QStringLiteral("no device")));
    EXPECT_TRUE(rig.panel->Reports().isEmpty());
}

// A silent panel gives nullopt with "no answer from the panel", and the link is not busy
// afterwards, so the command has ended even on timeout. Failing writes give a single warning that
// mentions "fail". An invalid date sends nothing.
TEST(DeviceTools, Failures)
{
    {
        TPanelRig rig;
        rig.link.SetReplyTimeout(50);
        rig.panel->SetSilent(true);
        TDeviceTools tools(&rig.link);
        EXPECT_EQ(tools.GetInterval(), std::nullopt);
        EXPECT_EQ(tools.LastError(), QStringLiteral("no answer from the panel"));
        EXPECT_FALSE(rig.link.Busy());
    }
    {
        TPanelRig rig;
        rig.panel->SetFailWrites(true);
        TDeviceTools tools(&rig.link);
        QStringList warnings;
        QObject::connect(&tools, &TDeviceTools::Warning, [&](const QString& t) { warnings.append(t); });
        EXPECT_FALSE(tools.SetDateTime(QDateTime::currentDateTime()));
        ASSERT_EQ(warnings.size(), 1);
        EXPECT_TRUE(warnings.first().contains(QStringLiteral("fail")));
        EXPECT_EQ(tools.GetInterval(), std::nullopt); // a failed write does not wait for an answer
    }
    {
        TPanelRig rig;
        TDeviceTools tools(&rig.link);
        EXPECT_FALSE(tools.SetDateTime(QDateTime()));
        EXPECT_TRUE(rig.panel->Reports().isEmpty());
    }
}

// TakeLinkOptions throws a TError whose message begins with the first bad option, even when later
// options are also bad. "12345" is refused because 0x12345 exceeds 16 bits, while longer texts
// such as "0000020A0" pass. A timeout of 0 is refused, and an option at the end of the list with
// no value needs one.
TEST(LinkOptions, EachBadValueIsNamedByItsOwnOptionWhateverFollows)
{
    struct Case
    {
        QStringList args;
        const char* message;
    };
    const Case cases[] = {
        {{"--vid", "XYZ", "--virtual-panel", "/tmp/sd"}, "--vid wants a hexadecimal id"},
        {{"--vid", "20G0", "--pid", "4122"}, "--vid wants a hexadecimal id"},
        {{"--pid", "12345", "--timeout", "5"}, "--pid wants a hexadecimal id"},
        {{"--pid", "", "--vid", "20A0"}, "--pid wants a hexadecimal id"},
        {{"--timeout", "x", "--vid", "20A0"}, "--timeout wants seconds"},
        {{"--timeout", "0", "--pid", "4122"}, "--timeout wants seconds"},
        {{"--virtual-panel"}, "--virtual-panel needs a value"},
        {{"--pid", "4122", "--vid"}, "--vid needs a value"},
    };
    for (const Case& c : cases) {
        // A copy is needed because TakeLinkOptions changes the list it is given.
        QStringList args = c.args;
        try {
            TakeLinkOptions(args);
            ADD_FAILURE() << c.args.join(' ').toStdString();
        } catch (const TError& e) {
            EXPECT_TRUE(e.Message().startsWith(QLatin1String(c.message)))
                << c.args.join(' ').toStdString() << ": " << e.what();
        }
    }
}

// Id texts are kept exactly as given, and the product id defaults to "4122". Consumed options are
// removed from the list, while other arguments stay in their order.
TEST(LinkOptions, IdsAreTakenAsDiscoveryTakesThem)
{
    struct Case
    {
        QStringList args;
        const char* vid;
        const char* pid;
        QStringList rest;
    };
    const Case cases[] = {
        {{"--vid", "020A0"}, "020A0", "4122", {}},
        {{"FOLDER", "--pid", "4122", "--vid", "20a0", "more"}, "20a0", "4122", {"FOLDER", "more"}},
        {{"--vid", "0000020A0", "--pid", "0"}, "0000020A0", "0", {}},
    };
    for (const Case& c : cases) {
        QStringList args = c.args;
        const TLinkOptions o = TakeLinkOptions(args);
        EXPECT_EQ(o.VendorText, QLatin1String(c.vid));
        EXPECT_EQ(o.ProductText, QLatin1String(c.pid));
        EXPECT_EQ(args, c.rest);
    }

    // The id the window finds the panel with, the command line finds it with too.
    QTemporaryDir sd;
    // Leading zeros in both ids still find the virtual panel that the session plugs in at the
    // temporary folder.
    QStringList args{"--vid", "020A0", "--pid", "04122", "--virtual-panel", sd.path()};
    TLinkSession session(TakeLinkOptions(args));
    EXPECT_EQ(session.Link().CurrentDevice(), session.VirtualPanel());
}

// The handle of the test's HID library.
struct THidBackend::THandle
{
    QString Path;
    int Generation;
};

namespace {

// The HID library as a test plays it: nodes that can be unplugged and plugged in again between two
// enumerations (same node name, the old handles dead), answering every report the way the panel does.
class TFakeHid : public THidBackend
{
  public:
    // Adds a node, or refreshes its info, with the fixed ids 20A0/4122. Its generation is left
    // unchanged, so existing handles stay alive.
    void Plug(const QString& path)
    {
        std::lock_guard lock(m_);
        nodes_[path].Info = {path, 0x20A0, 0x4122, QStringLiteral("Panel on ") + path, QString()};
    }
    // Out and in again before anybody enumerates: the node's name stays, its handles die.
    void Replug(const QString& path)
    {
        std::lock_guard lock(m_);
        ++nodes_[path].Generation;
        nodes_[path].Input.clear();
        changed_.notify_all();
    }
    bool deadReadsFail = true; // false: a dead handle's read just waits, so only a write finds it dead

    QList<THIDDeviceInfo> Enumerate() override
    {
        std::lock_guard lock(m_);
        QList<THIDDeviceInfo> list;
        for (const auto& [path, node] : nodes_)
            list.append(node.Info);
        return list;
    }
    // Every node reports the same two lengths.
    TReportLengths ReportLengths(const QString&) override { return {65, 129}; }
    // An unknown path fails with only a text set. A new handle carries the node's current
    // generation, and Close deletes it.
    THandle* Open(const QString& path, THIDOpenError* error) override
    {
        std::lock_guard lock(m_);
        const auto it = nodes_.find(path);
        if (it == nodes_.end()) {
            *error = {QStringLiteral("no such node")};
            return nullptr;
        }
        return new THandle{path, it->second.Generation};
    }
    void Close(THandle* handle) override { delete handle; }
    // A dead handle fails with gone set. Otherwise every report, whatever its content, queues the
    // same 65-byte answer: the report id, a zero, then 1 in byte 2, with the rest zero. The full
    // report size is returned.
    int Write(THandle* handle, const QByteArray& report, QString* error, bool* gone) override
    {
        std::lock_guard lock(m_);
        if (Dead(handle)) {
            *error = QStringLiteral("No such device");
            *gone = true;
            return -1;
        }
        QByteArray answer(65, '\0');
        answer[0] = panel::kReportId;
        answer[2] = 1;
        nodes_[handle->Path].Input.push_back(answer);
        changed_.notify_all();
        return int(report.size());
    }
    // Waits up to timeoutMs for a queued answer or, when deadReadsFail is true, for the handle to
    // die. A dead handle read with deadReadsFail false returns 0, like a timeout. A report longer
    // than length is cut to length.
    int Read(THandle* handle, char* data, int length, int timeoutMs, QString* error) override
    {
        std::unique_lock lock(m_);
        changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] {
            return (Dead(handle) && deadReadsFail) || (!Dead(handle) && !nodes_[handle->Path].Input.empty());
        });
        if (Dead(handle)) {
            if (!deadReadsFail)
                return 0;
            *error = QStringLiteral("hid_read_timeout: unexpected poll error (device disconnected)");
            return -1;
        }
        auto& input = nodes_[handle->Path].Input;
        if (input.empty())
            return 0;
        const QByteArray report = input.front();
        input.pop_front();
        const int n = std::min<int>(length, int(report.size()));
        std::copy_n(report.constData(), n, data);
        return n;
    }

  private:
    struct TNode
    {
        THIDDeviceInfo Info;
        int Generation = 0;
        std::deque<QByteArray> Input;
    };
    // Must be called with m_ held. A missing node counts as dead too.
    bool Dead(const THandle* handle) const
    {
        const auto it = nodes_.find(handle->Path);
        return it == nodes_.end() || it->second.Generation != handle->Generation;
    }
    // m_ guards nodes_, and changed_ is notified whenever an answer is queued or a node is plugged
    // in again.
    std::mutex m_;
    std::condition_variable changed_;
    std::map<QString, TNode> nodes_;
};

// Runs events until the condition holds; false when it has not within a generous while.
bool WaitUntil(const std::function<bool()>& condition)
{
    // Polls every 2 ms and processes events in between, so queued signals and timers run while it
    // waits. It gives up after 20 s.
    QElapsedTimer t;
    t.start();
    while (!condition()) {
        if (t.elapsed() > 20000)
            return false;
        QCoreApplication::processEvents();
        QThread::msleep(2);
    }
    return true;
}

// Runs a whole get-interval command. Removed stands for any failure to begin or to send, so
// callers can only tell Answered from the rest.
TPanelLink::TReply GetIntervalExchange(TPanelLink& link)
{
    QString why, error;
    if (!link.BeginCommand(&why))
        return TPanelLink::TReply::Removed;
    QByteArray& buf = link.ReportBuffer();
    buf[0] = panel::kReportId;
    buf[1] = char(panel::cmdGetInterval);
    const TPanelLink::TReply reply =
        link.SendCommand(buf, &error) ? link.AwaitReply() : TPanelLink::TReply::Removed;
    link.EndCommand();
    return reply;
}

} // namespace

TEST(HidapiLayer, APanelPluggedInAgainBetweenTwoLooksIsClosedAndOpenedAgain)
{
    struct Case
    {
        const char* name;
        bool byWrite;   // the dead handle is found by a write (else by the reader)
        bool byRefresh; // found again by Refresh (else by the next regular look)
    };
    const Case cases[] = {
        {"read, next look", false, false},
        {"write, Refresh", true, true},
    };
    for (const Case& c : cases) {
        // The raw pointer stays usable after the layer takes ownership on the next lines, because
        // the layer lives until the end of the case.
        auto* fake = new TFakeHid;
        // In the write case a dead read just waits, so only the write inside GetIntervalExchange
        // can find that the handle has died.
        fake->deadReadsFail = !c.byWrite;
        const QString node = QStringLiteral("/dev/hidraw7");
        fake->Plug(node);
        THidapiLayer layer{std::unique_ptr<THidBackend>(fake)};
        TPanelLink link(&layer);
        // A long timeout makes sure that detecting the dead handle, not the timeout, is what ends
        // the exchange.
        link.SetReplyTimeout(20000);
        QStringList lost;
        QObject::connect(&link, &TPanelLink::DeviceLost, [&](const QString& text) { lost << text; });
        layer.Start();
        Settle();
        // QPointer turns into null if the old device is deleted, so the check below cannot dangle.
        QPointer<THIDDevice> first = link.CurrentDevice();
        ASSERT_TRUE(first) << c.name;
        EXPECT_EQ(GetIntervalExchange(link), TPanelLink::TReply::Answered) << c.name;

        fake->Replug(node);
        if (c.byWrite) {
            EXPECT_NE(GetIntervalExchange(link), TPanelLink::TReply::Answered) << c.name;
        }
        // Closed at once, and the discovery that follows finds nothing to open for now.
        ASSERT_TRUE(WaitUntil([&] { return link.DeviceText() == QStringLiteral("no device"); })) << c.name;
        EXPECT_EQ(link.CurrentDevice(), nullptr) << c.name;
        ASSERT_EQ(lost.size(), 1) << c.name;
        EXPECT_TRUE(lost.first().startsWith(QLatin1String("The panel's link failed (")))
            << lost.first().toStdString();

        // The node still enumerates, so either Refresh or the layer's next Poll opens it again
        // under its new generation.
        if (c.byRefresh) {
            EXPECT_TRUE(link.Refresh());
        } else {
            layer.Poll();
        }
        Settle();
        ASSERT_NE(link.CurrentDevice(), nullptr) << c.name;
        // The dead device is closed for good (and deleted later); a new one stands for the node.
        EXPECT_TRUE(!first || first->IsRemoved()) << c.name;
        EXPECT_NE(link.CurrentDevice(), first.data()) << c.name;
        EXPECT_EQ(link.DeviceText(), QStringLiteral("Panel on /dev/hidraw7")) << c.name;
        EXPECT_EQ(GetIntervalExchange(link), TPanelLink::TReply::Answered) << c.name;
    }
}
