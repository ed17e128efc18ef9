#pragma once
// The console a command-line program runs in: whether an output is a terminal (progress lines are
// rewritten in place only there) and Ctrl+C, which a long command turns into a polite cancel.

namespace Platform {

enum class TStream { Out, Err };

bool IsTerminal(TStream stream);

// Makes the standard output and error carry bytes as they are written (no line-break translation,
// so a file written to "-" keeps its bytes), shows UTF-8 text as such in a console, and lets a
// console take the escape that clears a progress line. Called once, before anything is written.
void PrepareStandardStreams();

// While one of these lives, the first Ctrl+C only raises Interrupted(); the next one ends the program
// as the system normally would. One at a time.
class TInterruptCatcher
{
  public:
    TInterruptCatcher();
    ~TInterruptCatcher();
    TInterruptCatcher(const TInterruptCatcher&) = delete;
    TInterruptCatcher& operator=(const TInterruptCatcher&) = delete;

    bool Interrupted() const;
};

} // namespace Platform
