#include "console.h"

#include <csignal>
#include <unistd.h>

namespace Platform {

namespace {

volatile std::sig_atomic_t interrupted = 0;
struct sigaction previous = {};

extern "C" void OnInterrupt(int)
{
    interrupted = 1;
}

} // namespace

bool IsTerminal(TStream stream)
{
    return ::isatty(stream == TStream::Out ? STDOUT_FILENO : STDERR_FILENO) == 1;
}

void PrepareStandardStreams()
{
    // Bytes pass unchanged and terminals take UTF-8 and escapes as they are.
}

TInterruptCatcher::TInterruptCatcher()
{
    interrupted = 0;
    struct sigaction action = {};
    action.sa_handler = OnInterrupt;
    // The handler goes after the first Ctrl+C, so the second one ends the program.
    action.sa_flags = SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGINT, &action, &previous);
}

TInterruptCatcher::~TInterruptCatcher()
{
    ::sigaction(SIGINT, &previous, nullptr);
}

bool TInterruptCatcher::Interrupted() const
{
    return interrupted != 0;
}

} // namespace Platform
