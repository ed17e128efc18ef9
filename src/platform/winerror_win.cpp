/*
 * Turns a Windows error code into the system's message text, falling back to the code's number.
 */
#include "winerror.h"

#include <windows.h>

namespace Platform {

QString WindowsErrorText(unsigned long error)
{
    wchar_t* text = nullptr;
    const DWORD n = ::FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                         FORMAT_MESSAGE_IGNORE_INSERTS,
                                     nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    // trimmed drops the line break that system messages end with. With no message, e.g. "Windows
    // error 1234".
    QString result = n > 0 && text ? QString::fromWCharArray(text, int(n)).trimmed()
                                   : QStringLiteral("Windows error %1").arg(error);
    // FormatMessage allocated the buffer, so LocalFree releases it.
    if (text)
        ::LocalFree(text);
    return result;
}

} // namespace Platform
