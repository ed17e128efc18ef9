#pragma once
// The console a command-line program runs in: whether an output is a terminal (progress lines are
// rewritten in place only there) and Ctrl+C, which a long command turns into a polite cancel.

namespace Platform {

enum class TStream { Out, Err };

bool IsTerminal(TStream stream);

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
