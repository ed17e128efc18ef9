#pragma once

// The pictures the designer draws in code: the splash and power-fail screens' pictures until one is
// loaded, and the clock fields' sample digits.

#include <QImage>
#include <QSize>

#include "base/urgb.h"

// The two clock fields; the numbers are the fields' tags' order and index the splash's arrays.
enum class ClockField { Hours = 0, Minutes = 1 };

// Size of the splash screen until the first work screen says otherwise (portrait).
inline constexpr QSize DefaultSplashSize{240, 320};

// The splash picture until one is loaded: 240 x 320, drawn in code.
QImage BuiltInSplashPicture();
// The power-fail screen's picture until one is loaded (picerr): 240 x 320, drawn in code.
QImage BuiltInPowerFailPicture();
// The sample digits of a clock field: 50 x 35, black digits on white and no other colour; "12" for
// the hours and "00" for the minutes.
QImage ClockSamplePicture(ClockField field);

// The colour of a picture's pixel as the designer holds colours (0x00BBGGRR).
TColor PixelColor(const QImage& picture, int x, int y);
