#include "hid.h"

#include <windows.h>
// After windows.h, in this order: each needs the one before. MinGW's headers declare C functions
// without saying so.
extern "C" {
#include <hidusage.h>
#include <hidpi.h>
#include <hidsdi.h>
}

namespace Platform {

namespace {

HANDLE OpenDevice(const QString& path, DWORD access)
{
    return ::CreateFileW(path.toStdWString().c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                         OPEN_EXISTING, 0, nullptr);
}

} // namespace

THidReports HidReports(const QString& path)
{
    THidReports reports;
    // No access asked for: the class driver answers this even while another program holds the device.
    const HANDLE h = OpenDevice(path, 0);
    if (h == INVALID_HANDLE_VALUE)
        return reports;
    PHIDP_PREPARSED_DATA data = nullptr;
    if (::HidD_GetPreparsedData(h, &data)) {
        HIDP_CAPS caps{};
        // The longest report of each kind, its id byte included; the panel has one of each.
        if (::HidP_GetCaps(data, &caps) == HIDP_STATUS_SUCCESS) {
            reports.Input = caps.InputReportByteLength;
            reports.Output = caps.OutputReportByteLength;
        }
        ::HidD_FreePreparsedData(data);
    }
    ::CloseHandle(h);
    return reports;
}

THidAccessGrant HidAccessGrant()
{
    return THidAccessGrant::ToEveryone;
}

bool HidAccessDenied(const QString& path)
{
    const HANDLE h = OpenDevice(path, GENERIC_READ | GENERIC_WRITE);
    if (h != INVALID_HANDLE_VALUE) {
        ::CloseHandle(h);
        return false;
    }
    return ::GetLastError() == ERROR_ACCESS_DENIED;
}

QString DescribeFileAccess(const QString& path)
{
    Q_UNUSED(path);
    return {};
}

bool HidWriteFoundDeviceGone()
{
    const DWORD e = ::GetLastError();
    return e == ERROR_DEVICE_NOT_CONNECTED || e == ERROR_BAD_COMMAND || e == ERROR_GEN_FAILURE ||
           e == ERROR_FILE_NOT_FOUND;
}

} // namespace Platform
