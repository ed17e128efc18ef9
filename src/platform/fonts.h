#pragma once
// How texts are drawn the same on every system: the same font files, through the same engine
// (FreeType), with hinting and antialiasing chosen by the program. Where the desktop's font
// configuration already draws with FreeType and the package brings the fonts (fontconfig and the
// package's own font rule), there is nothing to do; elsewhere the fonts travel with the program.

#include <QString>

namespace Platform {

// Called before the application object is made: asks the window system's plugin for the FreeType
// engine, unless the user chose another.
void ChooseFontEngine();

// The folder of fonts that come with the program, to be loaded as its own, or empty where the
// system's font configuration provides them.
QString OwnFontFolder();

} // namespace Platform
