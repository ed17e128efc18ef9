#pragma once
// The console of a window program. Where the system gives a window program no standard output of its
// own (Windows), what it prints (--version, --help) goes to the console it was started from;
// output sent to a pipe or a file stays there.

namespace Platform {

// Called first thing in main().
void UseParentConsole();

} // namespace Platform
