#pragma once

// The splash screen and the animation as the project header stores them: gathered for a save, applied
// on an open.

#include <QString>

#include "project/splashsettings.h"

class TAnimation;
class TSplash;

// The splash settings of the project header, gathered from the splash screen and the animation.
SplashSettings GatherSplashSettings(const TSplash& splash, const TAnimation& animation);
// Applies loaded splash settings in the order a project open does: the clock colours; the clock
// switch, then the transparency, each running its click handling only when its state changes; the
// digit size and both field positions (kept on the splash screen), after which the digit size is no
// longer editable; and, when a GIF is named and its file exists, the animation is loaded and placed
// (kept on the splash screen). A GIF that cannot be decoded throws TError after everything else was
// applied; the animation then stays as it was. `gifPath` is where the GIF was found (a project's
// loader looks beside the project file first); when empty, the stored name itself. The animation
// keeps the stored name.
void ApplySplashSettings(const SplashSettings& settings, TSplash& splash, TAnimation& animation,
                         const QString& gifPath = {});
