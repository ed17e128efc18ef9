/*
 * Counts the memory a kept clock or animation state holds, for a splash step's HeldBytes.
 */
#include "document/undo_splash.h"

qsizetype TClockValue::Bytes(const TValue& clock, QSet<qint64>& seen)
{
    qsizetype n = 0;
    for (const QImage& p : clock.Pictures)
        n += ImageBytes(p, seen);
    return n;
}

qsizetype TAnimationValue::Bytes(const TValue& animation, QSet<qint64>& seen)
{
    // Frames count by capacity; each frame adds its caption buffer and its picture when not yet
    // seen.
    qsizetype n =
        TextBytes(animation.FileName) + qsizetype(animation.Frames.capacity() * sizeof(TAnimationFrame));
    for (const TAnimationFrame& f : animation.Frames)
        n += TextBytes(f.Caption) + ImageBytes(f.Picture, seen);
    return n;
}
