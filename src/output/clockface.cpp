/*
 * Loads the clock's digit glyphs and draws one clock field as the splash screen shows it.
 * LoadClockDigits falls back, digit by digit, to a built-in glyph. ClockFieldView crops the
 * displayed splash picture to the field's rectangle and writes two scaled glyphs side by side over
 * it. Glyph pixels take the digit colour, and the others take the background colour unless the
 * clock is transparent.
 */
#include "output/clockface.h"

#include "base/urgb.h"
#include "model/render.h"
#include "output/digits.h"
#include "output/splash.h"

#include <QDir>
#include <QFile>
#include <QPainter>

TClockDigits LoadClockDigits(const QString& folder)
{
    TClockDigits digits;
    const QDir dir(folder);
    for (int d = 0; d <= 9; ++d) {
        QImage picture;
        QFile file(dir.filePath(QStringLiteral("n%1.bin").arg(d)));
        // An empty folder name would resolve against the working folder, so it is not read at all,
        // and every digit takes the built-in glyph.
        if (!folder.isEmpty() && file.open(QIODevice::ReadOnly))
            picture = PictureFrom16bitArray(Pixels16FromBytes(file.readAll()), DigitFileWidth, DigitFileHeight);
        // A null picture, whether from a missing file or from an unconvertible one, falls back to
        // the built-in glyph for that digit.
        digits.Digits[size_t(d)] = picture.isNull() ? DigitPicture(char('0' + d)) : picture;
    }
    return digits;
}

QImage ClockFieldView(const TSplash& splash, ClockField field, int value, const TClockDigits& digits)
{
    const QRect rect = splash.FieldRect(field);
    QImage out(rect.size(), QImage::Format_RGB32);
    // An empty field rectangle gives a null image, which is returned with nothing drawn.
    if (out.isNull())
        return out;
    out.fill(qRgb(0, 0, 0));
    {
        QPainter p(&out);
        p.drawImage(-rect.topLeft(), splash.DisplayedPicture());
    }
    const QRgb digitColor = ToQColor(splash.ClockDigitColor()).rgb();
    const QRgb backColor = ToQColor(splash.ClockBackColor()).rgb();
    // Only the last two digits are shown. A value of 125 gives tens 125 / 10 % 10 = 2 and units 5,
    // so "25".
    const int shown[2] = {value / 10 % 10, value % 10};
    const int w = splash.DigitWidth(), h = splash.DigitHeight();
    for (int k = 0; k < 2; ++k) {
        // The panel samples the glyph under each pixel's centre, as ScaledCopy does.
        const QImage glyph =
            ScaledCopy(digits.Digits[size_t(shown[k])], w, h).convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < h; ++y) {
            const auto* src = reinterpret_cast<const QRgb*>(glyph.constScanLine(y));
            // Digit k is written from column k * w, so the tens fill the left half and the units
            // the right half.
            auto* dst = reinterpret_cast<QRgb*>(out.scanLine(y)) + k * w;
            for (int x = 0; x < w; ++x) {
                // Any pixel that is not pure white counts as glyph, so grey edges from scaling
                // take the digit colour.
                if ((src[x] & RGB_MASK) != RGB_MASK)
                    dst[x] = digitColor;
                else if (!splash.ClockTransparent())
                    dst[x] = backColor;
            }
        }
    }
    return out;
}
