#pragma once
// What the system tells of a HID device beyond what hidapi does: its report lengths, why it cannot be
// opened, and whether a failed write means that it has left.

#include <QByteArray>
#include <QString>

namespace Platform {

struct THidReports
{
    // Where the system hands out the report descriptor (Linux's hidraw), its bytes, to be parsed...
    QByteArray Descriptor;
    // ...else the lengths the system's HID driver states, report id byte included (0: not known).
    int Input = 0;
    int Output = 0;
};

// Nothing when the device cannot be opened to ask.
THidReports HidReports(const QString& path);

// Whether opening the device for reading and writing fails for lack of permission.
bool HidAccessDenied(const QString& path);

// "owner root, group plugdev, mode 0660" for a file; empty when it cannot be looked at or the system
// has no such thing.
QString DescribeFileAccess(const QString& path);

// Who may open a HID device: only those a rule of the system's device manager lets (Linux's udev),
// or every program, one at a time while another holds it (Windows).
enum class THidAccessGrant { ByRule, ToEveryone };
THidAccessGrant HidAccessGrant();

// Whether the error of the hidapi write that just failed says the device has left.
bool HidWriteFoundDeviceGone();

} // namespace Platform
