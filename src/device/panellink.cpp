/*
 * Connects the program to one panel among the devices of a HID layer. Each enumeration parses the
 * vendor and product ids from their text, opens every matching device, makes the last one opened
 * current, and keeps the last open failure for the texts and advice the window shows. A command
 * runs as BeginCommand, then pairs of SendCommand and AwaitReply, then EndCommand; in between, the
 * target stays the device BeginCommand found, even if the layer's list changes. AwaitReply spins a
 * local event loop until OnReport marks a reply, a timeout passes or the device goes, and a missed
 * reply makes every later send of that command fail.
 */
#include "panellink.h"

#include "device/panelprotocol.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

namespace linktext {
// Translated under the class's own context, so these texts share a translation table with the
// class's tr() calls.
QString NoDevice()
{
    return QCoreApplication::translate("TPanelLink", "no device");
}
QString NoAnswer()
{
    return QCoreApplication::translate("TPanelLink", "no answer from the panel");
}
QString NoAnswerRemoved()
{
    return QCoreApplication::translate("TPanelLink", "no answer from the panel: it was unplugged");
}
QString Busy()
{
    return QCoreApplication::translate("TPanelLink", "Busy: another command is still running");
}
QString NoPermission(const QString& product)
{
    return QCoreApplication::translate("TPanelLink", "%1: no permission to open it").arg(product);
}
QString CannotOpen(const QString& product)
{
    return QCoreApplication::translate("TPanelLink", "%1: cannot be opened").arg(product);
}
} // namespace linktext

TPanelLink::TPanelLink(THIDLayer* layer, QObject* parent)
    : QObject(parent), layer_(layer), replyArea_(panel::kReplyAreaSize, '\0')
{
    connect(layer_, &THIDLayer::DevicesChanged, this, &TPanelLink::DeviceChange);
}

void TPanelLink::SetIdentity(const QString& vendorText, const QString& productText)
{
    vendorText_ = vendorText;
    productText_ = productText;
}

void TPanelLink::SetIdentitySource(std::function<std::pair<QString, QString>()> source)
{
    identitySource_ = std::move(source);
}

THIDDevice* TPanelLink::CurrentDevice() const
{
    // A removed device counts as absent even while current_ still points at it.
    return current_ && !current_->IsRemoved() ? current_.data() : nullptr;
}

THIDDevice* TPanelLink::TargetDevice() const
{
    // During a command only the command's own device is used; once it is removed the command has
    // no target, and it never moves to a newly found panel.
    if (busy_)
        return commandDevice_ && !commandDevice_->IsRemoved() ? commandDevice_.data() : nullptr;
    return CurrentDevice();
}

int TPanelLink::OutputLength() const
{
    const THIDDevice* d = TargetDevice();
    return d ? d->OutputReportLength() : 0;
}

QString TPanelLink::DeviceText() const
{
    // A text that was set wins over a claim failure; an empty product string set by Enumerate
    // still counts as set.
    if (deviceText_)
        return *deviceText_;
    if (claimFailure_) {
        QString product = claimFailure_->Device.ProductString;
        if (product.isEmpty())
            product = tr("The panel");
        return claimFailure_->Error.NoPermission ? linktext::NoPermission(product)
                                                 : linktext::CannotOpen(product);
    }
    return linktext::NoDevice();
}

QStringList TPanelLink::ClaimAdvice() const
{
    // No advice is given once a panel is claimed, or when no device failed to open.
    if (deviceText_ || !claimFailure_)
        return {};
    return ClaimAdvice(claimFailure_->Error,
                       vendorId_ != panel::kDefaultVendorId || productId_ != panel::kDefaultProductId,
                       Platform::HidAccessGrant());
}

QStringList TPanelLink::ClaimAdvice(const THIDOpenError& e, bool otherIds, Platform::THidAccessGrant grant)
{
    if (grant == Platform::THidAccessGrant::ToEveryone) {
        // No rule decides who opens the panel there: a refusal means that another program holds it.
        if (!e.NoPermission)
            return {tr("The panel is attached but cannot be opened: %1.").arg(e.Text),
                    tr("Another program may be using the panel: close it, then press Refresh.")};
        return {tr("The panel is attached, but the system refuses to open it: %1.").arg(e.Text),
                tr("Windows needs no driver or rule for the panel; another program holds it (another copy "
                   "of this program or of tarvolt-cli, or a tool of the panel's maker). Close that program, "
                   "then unplug the panel and plug it in again.")};
    }
    if (!e.NoPermission)
        return {tr("The panel is attached but cannot be opened: %1.").arg(e.Text)};
    QStringList lines{
        tr("The panel is attached, but this user may not open it: %1.").arg(e.Text),
        tr("Install the udev rule %1 (the package puts it in /usr/lib/udev/rules.d; from a build, copy "
           "packaging/%1 to /etc/udev/rules.d), then unplug the panel and plug it in again.")
            .arg(QLatin1String(linktext::UdevRuleName))};
    if (otherIds)
        lines << tr("The rule names vendor id 20A0 and product id 4122; for these ids add a line as its "
                    "comment shows.");
    return lines;
}

void TPanelLink::SetDeviceText(const std::optional<QString>& text)
{
    deviceText_ = text;
    emit DeviceTextChanged(DeviceText());
}

void TPanelLink::DeviceChange()
{
    // current_ is cleared before Enumerate, so a device the layer has dropped is never kept;
    // Enumerate claims afresh from the layer's list.
    current_ = nullptr;
    Enumerate();
}

bool TPanelLink::Refresh()
{
    // Refused while a command runs, because Enumerate resets the device texts and the claim
    // failure and may change current_.
    if (busy_)
        return false;
    // A panel that came back since the layer last looked is found now, not at the next look.
    layer_->Rescan();
    Enumerate();
    return true;
}

void TPanelLink::Enumerate()
{
    // When a source is set, it is asked on every enumeration, so ids edited since the last one
    // take effect now.
    if (identitySource_) {
        auto [vendor, product] = identitySource_();
        vendorText_ = vendor;
        productText_ = product;
    }
    vendorId_ = panel::ParseHexIdentity(vendorText_);
    productId_ = panel::ParseHexIdentity(productText_);
    // Each device that fails to open overwrites claimFailure_, so the last failure in the layer's
    // order is the one shown.
    claimFailure_.reset();
    SetDeviceText(std::nullopt);
    // The loop does not stop at the first match: every matching device is opened, and the last one
    // opened becomes current.
    for (THIDDevice* device : layer_->Devices()) {
        if (device->IsRemoved())
            continue;
        const THIDDeviceInfo info = device->Info();
        if (info.VendorId == vendorId_ && info.ProductId == productId_ && Claim(device)) {
            current_ = device;
            SetDeviceText(info.ProductString);
            // The buffers are allocated at the first claim only; BeginCommand refuses while
            // reportBuffer_ is still empty.
            if (reportBuffer_.isEmpty()) {
                reportBuffer_ = QByteArray(panel::kReportBufferSize, '\0');
                valueReport_ = QByteArray(panel::kReportBufferSize, '\0');
            }
        }
    }
    // SetDeviceText above emitted the no-device text before any failure was known; a failure found
    // since changes DeviceText, so the text is sent again.
    if (!deviceText_ && claimFailure_)
        emit DeviceTextChanged(DeviceText());
    emit DiscoveryDone(CurrentDevice() != nullptr);
}

bool TPanelLink::Claim(THIDDevice* device)
{
    THIDOpenError error;
    if (!device->Open(&error)) {
        claimFailure_ = TClaimFailure{device->Info(), error};
        return false;
    }
    // UniqueConnection keeps a device claimed at every enumeration from being connected more than
    // once.
    connect(device, &THIDDevice::ReportReceived, this, &TPanelLink::OnReport, Qt::UniqueConnection);
    connect(device, &THIDDevice::Removed, this, &TPanelLink::OnDeviceRemoved, Qt::UniqueConnection);
    return true;
}

void TPanelLink::OnDeviceRemoved()
{
    const auto* device = qobject_cast<THIDDevice*>(sender());
    // The removal of a claimed device other than the current one is not reported.
    if (!device || device != current_)
        return;
    const QString reason = device->RemovedReason();
    emit DeviceLost(reason.isEmpty()
                        ? tr("The panel was unplugged")
                        : tr("The panel's link failed (%1); it is closed and will be opened again when it "
                             "is found")
                              .arg(reason));
}

void TPanelLink::ClearReportBuffer()
{
    // Zeroes only the bytes a report will carry; with no target device OutputLength is 0 and
    // nothing is cleared.
    const int n = std::min<int>(OutputLength(), int(reportBuffer_.size()));
    if (n > 0)
        std::fill_n(reportBuffer_.data(), n, '\0');
}

bool TPanelLink::BeginCommand(QString* why)
{
    if (busy_) {
        *why = linktext::Busy();
        return false;
    }
    THIDDevice* d = CurrentDevice();
    if (!d || reportBuffer_.isEmpty()) {
        *why = tr("There is no panel to send to (%1)").arg(linktext::NoDevice());
        return false;
    }
    busy_ = true;
    commandLost_ = false;
    // The device is fixed here for the whole command; TargetDevice returns it until EndCommand.
    commandDevice_ = d;
    return true;
}

void TPanelLink::EndCommand()
{
    busy_ = false;
    commandLost_ = false;
    commandDevice_ = nullptr;
}

bool TPanelLink::SendCommand(const QByteArray& buffer, QString* error)
{
    // Cleared first, so a reply to an earlier send cannot answer this one.
    replied_ = false;
    // Once a reply was missed within a command, every further send fails until EndCommand clears
    // the flag.
    if (commandLost_) {
        *error = tr("the command has ended: %1").arg(linktext::NoAnswer());
        return false;
    }
    THIDDevice* d = TargetDevice();
    if (!d) {
        *error = linktext::NoDevice();
        return false;
    }
    const int length = d->OutputReportLength();
    // The length must be at least kMinOutputLength, no more than kReportBufferSize and covered by
    // buffer; only the first length bytes of buffer are written.
    if (length < panel::kMinOutputLength || length > panel::kReportBufferSize || length > buffer.size()) {
        *error = tr("The panel's output report of %1 bytes is not supported (%2 to %3 bytes)")
                     .arg(length)
                     .arg(panel::kMinOutputLength)
                     .arg(panel::kReportBufferSize);
        return false;
    }
    return d->Write(buffer.left(length), error);
}

TPanelLink::TReply TPanelLink::AwaitReply()
{
    // A reply that was processed after the send but before this wait counts at once.
    if (replied_)
        return TReply::Answered;
    // Held as a QPointer, which becomes null if the device is destroyed during the wait.
    QPointer<THIDDevice> device = TargetDevice();
    if (!device) {
        // commandLost_ is set only inside a command; outside one, a missing reply leaves later
        // sends unaffected.
        commandLost_ = busy_;
        return TReply::Removed;
    }
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    // Any one of the four signals ends the wait: the timeout, a reply, the device's removal or its
    // destruction.
    connect(this, &TPanelLink::ReplyArrived, &loop, &QEventLoop::quit);
    connect(device, &THIDDevice::Removed, &loop, &QEventLoop::quit);
    connect(device, &QObject::destroyed, &loop, &QEventLoop::quit);
    timer.start(replyTimeoutMs_);
    loop.exec();
    if (replied_)
        return TReply::Answered;
    commandLost_ = busy_;
    return !device || device->IsRemoved() ? TReply::Removed : TReply::TimedOut;
}

void TPanelLink::OnReport(const QByteArray& report)
{
    // Only the device that commands go to answers them; other claimed devices are not listened to.
    if (sender() != TargetDevice())
        return;
    // The area is cleared first so that bytes of a longer earlier reply do not remain.
    replyArea_.fill('\0');
    // The first byte is dropped and the rest is copied, capped at the area's size: a 65-byte
    // report gives 64 bytes. An empty report gives n = -1, copies nothing and still counts as a
    // reply.
    const qsizetype n = std::min<qsizetype>(report.size() - 1, panel::kReplyAreaSize);
    if (n > 0)
        std::copy_n(report.constData() + 1, n, replyArea_.data());
    replied_ = true;
    emit ReplyArrived();
}
