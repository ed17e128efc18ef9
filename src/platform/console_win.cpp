#include "console.h"

#include <atomic>
#include <io.h>
#include <windows.h>

namespace Platform {

namespace {

std::atomic<bool> interrupted{false};

// Runs on a thread of its own, which the system starts for the event.
BOOL WINAPI OnControl(DWORD type)
{
    if (type != CTRL_C_EVENT && type != CTRL_BREAK_EVENT)
        return FALSE;
    // The second one is left to the default handler, which ends the program.
    if (interrupted.exchange(true))
        return FALSE;
    return TRUE;
}

} // namespace

bool IsTerminal(TStream stream)
{
    HANDLE handle = ::GetStdHandle(stream == TStream::Out ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
    DWORD mode = 0;
    // A console answers GetConsoleMode; a pipe or a file does not.
    return handle != nullptr && handle != INVALID_HANDLE_VALUE && ::GetConsoleMode(handle, &mode) != 0;
}

TInterruptCatcher::TInterruptCatcher()
{
    interrupted = false;
    ::SetConsoleCtrlHandler(OnControl, TRUE);
}

TInterruptCatcher::~TInterruptCatcher()
{
    ::SetConsoleCtrlHandler(OnControl, FALSE);
}

bool TInterruptCatcher::Interrupted() const
{
    return interrupted.load();
}

} // namespace Platform
