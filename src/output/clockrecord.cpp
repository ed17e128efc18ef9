/*
 * Packs the splash clock's field positions, digit size, transparency and colours into the 17-byte
 * record and writes it as one atomic replacement.
 */
#include "output/clockrecord.h"

#include "base/atomicfile.h"
#include "base/bytes.h"
#include "output/splash.h"

QByteArray ClockSettingsRecord(const TSplash& splash)
{
    TRecordWriter out(17);
    const QPoint h = splash.FieldPosition(ClockField::Hours);
    const QPoint m = splash.FieldPosition(ClockField::Minutes);
    out.U16(0, ClampU16(h.x()));
    out.U16(2, ClampU16(h.y()));
    out.U16(4, ClampU16(m.x()));
    out.U16(6, ClampU16(m.y()));
    out.U16(8, ClampU16(splash.DigitWidth()));
    out.U16(10, ClampU16(splash.DigitHeight()));
    // Transparency is a single byte holding 1 or 0. It sits at offset 12, so both colours that
    // follow lie at odd offsets.
    out.U8(12, splash.ClockTransparent() ? 1 : 0);
    out.U16(13, ColorTo16bit(splash.ClockBackColor()));
    // The digit colour comes last, after the background colour.
    out.U16(15, ColorTo16bit(splash.ClockDigitColor()));
    return out.Bytes();
}

void WriteClockSettings(const TSplash& splash, const QString& fileName)
{
    WriteFileAtomic(fileName, ClockSettingsRecord(splash));
}
