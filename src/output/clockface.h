#pragma once

// The splash clock drawn as the panel draws it: each digit file's glyph stretched to the digit size,
// its glyph pixels in the clock's digit colour and the rest in the clock's background colour, or left
// out when the clock is transparent, so that the splash picture shows through.

#include <QImage>
#include <QString>
#include <array>

#include "output/splashpictures.h"

class TSplash;

// The digits the clock is drawn from, '0' to '9'.
struct TClockDigits
{
    std::array<QImage, 10> Digits;
};

// The digit files n0.bin .. n9.bin of the folder Generate copies them from (the program's "res"
// folder). A file that is missing or not a 25 x 35 file is replaced by the glyph the build writes
// into that folder (DigitPicture), so the designer draws a clock whatever the folder holds.
TClockDigits LoadClockDigits(const QString& folder);

// The time the designer's splash screen shows, as the panel's preview does by default: 12:00.
inline constexpr int SampleHours = 12;
inline constexpr int SampleMinutes = 0;

// A clock field showing `value` (its last two digits) as the splash screen shows it: the field's
// rectangle of the displayed splash picture (black beyond the screen's edge) with the two digits
// drawn on it in the clock's colours and transparency.
QImage ClockFieldView(const TSplash& splash, ClockField field, int value, const TClockDigits& digits);
