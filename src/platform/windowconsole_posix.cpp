#include "windowconsole.h"

namespace Platform {

// Every program keeps the standard streams it was started with.
void UseParentConsole() {}

} // namespace Platform
