/*
 * Runs HID devices through a swappable backend whose default calls hidapi. The layer enumerates on
 * a one-second timer, creates a THidapiDevice for each new path and drops the devices whose path
 * vanished. A device opens two handles: it writes on the owner's thread and reads on its own
 * std::thread, which posts its reports and its read failure back to the owner's thread as queued
 * calls. A device that fails is closed and raises Removed, and the layer then deletes it later and
 * announces DevicesChanged from the event loop. The init count is shared by every backend object,
 * so hidapi is set up by the first and torn down after the last.
 */
#include "hidapilayer.h"

#include "device/reportdescriptor.h"
#include "platform/hid.h"

#include <QMetaObject>
#include <QSet>
#include <chrono>
#include <hidapi/hidapi.h>

namespace {

// Report lengths are taken for this report id only.
constexpr int kReportId = 1;
constexpr int kPollIntervalMs = 1000;
// Each read waits at most this long, so the reader sees stop_ within about one slice and Close's
// join waits no longer than that.
constexpr int kReadSliceMs = 100;

QString HidError(hid_device* dev)
{
    // With a null handle, hid_error gives the text of the last failed open, which has no handle of
    // its own.
    const wchar_t* text = hid_error(dev);
    if (!text)
        return QStringLiteral("unknown HID error");
    return QString::fromWCharArray(text);
}

// hidapi keeps library-wide state; the layers share it.
int& InitCount()
{
    // Counts the live backend objects: the constructor that raises it from 0 calls hid_init, and
    // the destructor that brings it back to 0 calls hid_exit.
    static int count = 0;
    return count;
}

} // namespace

TReportLengths ReadHidrawReportLengths(const QString& path)
{
    const Platform::THidReports reports = Platform::HidReports(path);
    // A descriptor, when the platform hands one out, decides the lengths; otherwise the lengths
    // the platform states directly are used as they are.
    if (!reports.Descriptor.isEmpty())
        return ParseReportLengths(reports.Descriptor, kReportId);
    return {reports.Input, reports.Output};
}

QString DescribeFileAccess(const QString& path)
{
    return Platform::DescribeFileAccess(path);
}

THIDOpenError HidrawOpenError(const QString& path, const QString& hidapiText)
{
    // The permission check runs before hidapi's text is used, so a refusal is recognised whatever
    // language that text is in; the true flags the failure as a lack of permission, which the link
    // turns into advice.
    if (Platform::HidAccessDenied(path)) {
        const QString access = DescribeFileAccess(path);
        return {access.isEmpty()
                    ? QStringLiteral("no permission to read and write %1").arg(path)
                    : QStringLiteral("no permission to read and write %1 (%2)").arg(path, access),
                true};
    }
    // Any other failure keeps hidapi's own text, with the permission flag left at its default.
    return {QStringLiteral("cannot open %1: %2").arg(path, hidapiText)};
}

namespace {

// hidapi's own functions.
class THidapiBackend : public THidBackend
{
  public:
    THidapiBackend()
    {
        if (InitCount()++ == 0)
            hid_init();
    }
    ~THidapiBackend() override
    {
        if (--InitCount() == 0)
            hid_exit();
    }

    QList<THIDDeviceInfo> Enumerate() override
    {
        QList<THIDDeviceInfo> found;
        // Vendor and product 0 ask hidapi for every HID device; the panel is picked by its ids
        // later, in the link.
        hid_device_info* list = hid_enumerate(0, 0);
        for (hid_device_info* e = list; e; e = e->next) {
            THIDDeviceInfo info;
            info.Path = QString::fromLocal8Bit(e->path);
            info.VendorId = e->vendor_id;
            info.ProductId = e->product_id;
            if (e->product_string)
                info.ProductString = QString::fromWCharArray(e->product_string).left(254);
            if (e->serial_number)
                info.SerialNumber = QString::fromWCharArray(e->serial_number).left(254);
            found.append(info);
        }
        // The list is freed only after every entry has been copied into Qt strings, since it owns
        // the C strings read above.
        hid_free_enumeration(list);
        return found;
    }

    TReportLengths ReportLengths(const QString& path) override { return ReadHidrawReportLengths(path); }

    THandle* Open(const QString& path, THIDOpenError* error) override
    {
        // The path goes back through the local 8-bit encoding, the one Enumerate used to read it.
        hid_device* d = hid_open_path(path.toLocal8Bit().constData());
        if (!d)
            *error = HidrawOpenError(path, HidError(nullptr));
        // THandle is only a name for the opaque pointer: hidapi's device handle is cast to it here
        // and cast back by Device.
        return reinterpret_cast<THandle*>(d);
    }

    void Close(THandle* handle) override { hid_close(Device(handle)); }

    int Write(THandle* handle, const QByteArray& report, QString* error, bool* gone) override
    {
        const int n = hid_write(Device(handle), reinterpret_cast<const unsigned char*>(report.constData()),
                                size_t(report.size()));
        if (n < 0) {
            *gone = Platform::HidWriteFoundDeviceGone();
            *error = HidError(Device(handle));
        }
        return n;
    }

    int Read(THandle* handle, char* data, int length, int timeoutMs, QString* error) override
    {
        const int n = hid_read_timeout(Device(handle), reinterpret_cast<unsigned char*>(data), size_t(length),
                                       timeoutMs);
        if (n < 0)
            *error = HidError(Device(handle));
        return n;
    }

  private:
    static hid_device* Device(THandle* handle)
    {
        return reinterpret_cast<hid_device*>(handle);
    }
};

} // namespace

std::unique_ptr<THidBackend> MakeHidapiBackend()
{
    return std::make_unique<THidapiBackend>();
}

THidapiDevice::THidapiDevice(THidBackend* backend, THIDDeviceInfo info, int inputLength, int outputLength,
                             QObject* parent)
    : THIDDevice(parent), backend_(backend), info_(std::move(info)), inputLength_(inputLength),
      outputLength_(outputLength)
{}

THidapiDevice::~THidapiDevice()
{
    Close();
}

bool THidapiDevice::Open(THIDOpenError* error)
{
    // A removed device never opens again; the next enumeration creates a new device object for its
    // path.
    if (removed_) {
        *error = {QStringLiteral("the device has been removed")};
        return false;
    }
    // Opening an open device returns at once and opens no further handles.
    if (writeHandle_)
        return true;
    writeHandle_ = backend_->Open(info_.Path, error);
    if (!writeHandle_)
        return false;
    // A node that the user could not read when it arrived (no permission yet) gave no lengths;
    // now that it opens, its descriptor can be read.
    if (inputLength_ == 0 && outputLength_ == 0) {
        const TReportLengths lengths = backend_->ReportLengths(info_.Path);
        inputLength_ = lengths.Input;
        outputLength_ = lengths.Output;
    }
    // A second handle for the reader, so that writes on this thread and reads on the reader never
    // share one handle.
    THIDOpenError ignored;
    readHandle_ = backend_->Open(info_.Path, &ignored);
    // Open succeeds on the write handle alone: without a read handle or an input length, no reader
    // starts and no reports are delivered.
    if (readHandle_ && inputLength_ > 0) {
        // Reset because Close leaves stop_ set.
        stop_ = false;
        reader_ = std::thread([this] { ReaderLoop(); });
    }
    return true;
}

void THidapiDevice::ReaderLoop()
{
    // One buffer of a full input report is reused for every read; shorter reads are trimmed with
    // left(n).
    QByteArray buffer(inputLength_, '\0');
    while (!stop_) {
        QString error;
        const int n = backend_->Read(readHandle_, buffer.data(), int(buffer.size()), kReadSliceMs, &error);
        if (n > 0) {
            // A copy is taken so that the buffer can be overwritten by the next read while the
            // queued call still holds this report.
            const QByteArray report = buffer.left(n);
            // Delivered on the owner's thread; dropped if the device is gone by then.
            QMetaObject::invokeMethod(
                this,
                [this, report] {
                    if (!removed_)
                        emit ReportReceived(report);
                },
                Qt::QueuedConnection);
        } else if (n < 0) {
            // A handle that fails to read stays failed (its device left, perhaps to come back on the
            // same node): the device is closed now, and the next enumeration finds it anew.
            QMetaObject::invokeMethod(
                this, [this, error] { MarkRemoved(error); }, Qt::QueuedConnection);
            // The thread ends here without waiting for stop_; MarkRemoved then calls Close on the
            // owner's thread, whose join finds this thread finished or finishing.
            return;
        }
    }
}

void THidapiDevice::Close()
{
    // stop_ is set before the join, and the handles are closed only after it, so the reader never
    // reads from a closed handle.
    stop_ = true;
    if (reader_.joinable())
        reader_.join();
    if (readHandle_)
        backend_->Close(readHandle_);
    if (writeHandle_)
        backend_->Close(writeHandle_);
    // Clearing the handles makes IsOpen false and keeps a second Close from closing them again.
    readHandle_ = nullptr;
    writeHandle_ = nullptr;
}

bool THidapiDevice::Write(const QByteArray& report, QString* error)
{
    if (removed_ || !writeHandle_) {
        *error = removed_ ? QStringLiteral("the device has been removed")
                          : QStringLiteral("the device is not open");
        return false;
    }
    bool gone = false;
    const int n = backend_->Write(writeHandle_, report, error, &gone);
    if (n < 0) {
        // Only a failure the backend judges to mean a lost device closes the device; any other
        // failure just returns its error and leaves the device open.
        if (gone)
            MarkRemoved(*error);
        return false;
    }
    // A short write counts as a failure: 40 of 65 bytes gives "only 40 of 65 bytes were written".
    if (n != report.size()) {
        *error = QStringLiteral("only %1 of %2 bytes were written").arg(n).arg(report.size());
        return false;
    }
    return true;
}

void THidapiDevice::MarkRemoved(const QString& reason)
{
    // Both Poll and the reader's failure can reach here, and this check makes Removed fire once
    // per device.
    if (removed_)
        return;
    removed_ = true;
    removedReason_ = reason;
    // The handles are closed before Removed is emitted, so listeners already see IsOpen false.
    Close();
    emit Removed();
}

THidapiLayer::THidapiLayer(QObject* parent) : THidapiLayer(MakeHidapiBackend(), parent) {}

THidapiLayer::THidapiLayer(std::unique_ptr<THidBackend> backend, QObject* parent)
    : THIDLayer(parent), backend_(std::move(backend))
{
    poll_.setInterval(kPollIntervalMs);
    connect(&poll_, &QTimer::timeout, this, &THidapiLayer::Poll);
}

THidapiLayer::~THidapiLayer()
{
    poll_.stop();
    // The devices are deleted while backend_ still exists (members are destroyed after this body),
    // so their readers stop and their handles close before the backend can call hid_exit.
    qDeleteAll(devices_);
    devices_.clear();
}

QList<THIDDevice*> THidapiLayer::Devices() const
{
    QList<THIDDevice*> list;
    for (THidapiDevice* d : devices_)
        list.append(d);
    return list;
}

void THidapiLayer::Start()
{
    // This first Poll runs while started_ is false, so the devices it finds raise no notice of
    // their own; the queued notice below is the one that covers them.
    Poll();
    started_ = true;
    poll_.start();
    // The first notice comes once the event loop runs, whether or not anything is attached.
    QMetaObject::invokeMethod(
        this, [this] { emit DevicesChanged(); }, Qt::QueuedConnection);
}

void THidapiLayer::OnDeviceRemoved(THidapiDevice* device)
{
    // A device that closed itself leaves the list; one the enumeration dropped has left it already.
    if (!devices_.removeOne(device))
        return;
    // deleteLater rather than delete, because this runs inside the device's own Removed emission.
    device->deleteLater();
    // The notice follows from the event loop, after everyone has heard of the removal (and not in the
    // middle of the write that found the device gone).
    if (started_)
        QMetaObject::invokeMethod(
            this, [this] { emit DevicesChanged(); }, Qt::QueuedConnection);
}

bool THidapiLayer::Poll()
{
    QSet<QString> present;
    QList<THIDDeviceInfo> arrived;
    // The enumeration may name one path more than once; only the first entry for a path counts.
    for (const THIDDeviceInfo& info : backend_->Enumerate()) {
        if (present.contains(info.Path))
            continue;
        present.insert(info.Path);
        bool known = false;
        for (THidapiDevice* d : devices_)
            known = known || d->Info().Path == info.Path;
        if (!known)
            arrived.append(info);
    }

    bool changed = false;
    // Runs backwards so that removeAt does not shift the entries still to be visited.
    for (qsizetype i = devices_.size() - 1; i >= 0; --i) {
        THidapiDevice* d = devices_[i];
        if (!present.contains(d->Info().Path)) {
            devices_.removeAt(i);
            // An empty reason is what the link reports as the panel having been unplugged rather
            // than its link having failed.
            d->MarkRemoved(QString());
            d->deleteLater();
            changed = true;
        }
    }
    for (const THIDDeviceInfo& info : arrived) {
        // Lengths are read once, on arrival; a node that gives zero lengths now reads them again
        // at its first successful Open.
        const TReportLengths lengths = backend_->ReportLengths(info.Path);
        auto* d = new THidapiDevice(backend_.get(), info, lengths.Input, lengths.Output, this);
        // The lambda carries d so that OnDeviceRemoved knows which device closed itself.
        connect(d, &THIDDevice::Removed, this, [this, d] { OnDeviceRemoved(d); });
        devices_.append(d);
        changed = true;
    }
    if (changed && started_)
        emit DevicesChanged();
    return changed;
}
