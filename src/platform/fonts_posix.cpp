#include "fonts.h"

namespace Platform {

// fontconfig draws with FreeType, and the package's font rule maps the desktop fonts to the free ones
// it depends on.
void ChooseFontEngine() {}

QString OwnFontFolder()
{
    return {};
}

} // namespace Platform
