#include "console.h"

#include <atomic>
#include <cstdio>
#include <fcntl.h>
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

void PrepareStandardStreams()
{
    ::_setmode(::_fileno(stdout), _O_BINARY);
    ::_setmode(::_fileno(stderr), _O_BINARY);
    ::SetConsoleOutputCP(CP_UTF8);
    for (const DWORD which : {STD_OUTPUT_HANDLE, STD_ERROR_HANDLE}) {
        const HANDLE handle = ::GetStdHandle(which);
        DWORD mode = 0;
        if (handle != nullptr && handle != INVALID_HANDLE_VALUE && ::GetConsoleMode(handle, &mode))
            ::SetConsoleMode(handle, mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING);
    }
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
