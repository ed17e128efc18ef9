#include "windowconsole.h"

#include <cstdio>
#include <windows.h>

namespace Platform {

namespace {

bool Missing(DWORD which)
{
    const HANDLE handle = ::GetStdHandle(which);
    return handle == nullptr || handle == INVALID_HANDLE_VALUE || ::GetFileType(handle) == FILE_TYPE_UNKNOWN;
}

} // namespace

void UseParentConsole()
{
    const bool out = Missing(STD_OUTPUT_HANDLE);
    const bool err = Missing(STD_ERROR_HANDLE);
    if ((!out && !err) || !::AttachConsole(ATTACH_PARENT_PROCESS))
        return;
    // Unbuffered: the console shows each line as it is printed, and nothing waits for an exit that
    // a window program may not reach the usual way.
    if (out && std::freopen("CONOUT$", "w", stdout))
        std::setvbuf(stdout, nullptr, _IONBF, 0);
    if (err && std::freopen("CONOUT$", "w", stderr))
        std::setvbuf(stderr, nullptr, _IONBF, 0);
}

} // namespace Platform
