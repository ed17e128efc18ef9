#pragma once
// The system's own text for a Windows error code (GetLastError), shared by the Windows halves.

#include <QString>

namespace Platform {

QString WindowsErrorText(unsigned long error);

} // namespace Platform
