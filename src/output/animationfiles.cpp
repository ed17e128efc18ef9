/*
 * Builds the splash animation's output files. Each frame is composed over the part of the splash
 * screen beneath it: the displayed picture, then any shown clock field that overlaps, then the
 * frame's pixels that are not the key colour. The result is optionally dithered and becomes one
 * 16-bit picture file, and the "anime.bin" header comes last. AnimationFiles checks the placement
 * against the screen before building anything. WriteAnimationFiles creates the folder and writes
 * only when that list is not empty.
 */
#include "output/animationfiles.h"

#include "base/bytes.h"
#include "base/terror.h"
#include "output/animation.h"
#include "output/splash.h"

#include <QCoreApplication>
#include <QDir>
#include <QPainter>
#include <algorithm>

QByteArray AnimationHeader(int frameCount, int speed, QPoint position, QSize frameSize)
{
    TRecordWriter out(11);
    // The count has a single byte, so it is clamped before the cast. Without the clamp, 300 frames
    // would wrap to 44 in the quint8.
    out.U8(0, quint8(std::clamp(frameCount, 0, 0xFF)));
    out.U16(1, ClampU16(speed));
    out.U16(3, ClampU16(position.x()));
    out.U16(5, ClampU16(position.y()));
    out.U16(7, ClampU16(frameSize.width()));
    out.U16(9, ClampU16(frameSize.height()));
    return out.Bytes();
}

QImage ComposeAnimationFrame(const TSplash& splash, const QImage& frame, QPoint position)
{
    QImage out(frame.size(), QImage::Format_RGB32);
    // Black is what stays wherever the frame's area reaches past the splash picture.
    out.fill(qRgb(0, 0, 0));
    if (frame.isNull())
        return out;

    // Positions far off the screen would overflow the painter's coordinates; nothing of the splash
    // screen lies there anyway.
    constexpr int kFar = 1 << 20;
    // Outside this range nothing of the splash is drawn, and the frame lies over plain black.
    if (position.x() > -kFar && position.x() < kFar && position.y() > -kFar && position.y() < kFar) {
        QPainter p(&out);
        // Drawing at the negated position puts the splash pixel at the frame's corner onto out's
        // (0, 0). For example, at position (10, 20), splash pixel (10, 20) lands at (0, 0).
        p.drawImage(-position, splash.DisplayedPicture());
        if (splash.ClockShown()) {
            const QRect area(position, frame.size());
            for (ClockField f : {ClockField::Hours, ClockField::Minutes}) {
                // Each clock field is drawn only where it overlaps the frame's area, shifted by
                // the same offset as the picture.
                const QRect r = splash.FieldRect(f);
                if (r.intersects(area))
                    p.drawImage(r.topLeft() - position, splash.FieldPicture(f));
            }
        }
    }

    const QImage top = frame.convertToFormat(QImage::Format_RGB32);
    // The key ignores alpha and is taken from the bottom-left pixel. Every pixel of that colour,
    // anywhere in the frame, lets what lies beneath show through.
    const QRgb key = top.pixel(0, top.height() - 1) & RGB_MASK;
    for (int y = 0; y < top.height(); ++y) {
        const auto* src = reinterpret_cast<const QRgb*>(top.constScanLine(y));
        auto* dst = reinterpret_cast<QRgb*>(out.scanLine(y));
        // Kept pixels get full alpha from the OR with the inverted mask, whatever alpha the frame
        // had.
        for (int x = 0; x < top.width(); ++x)
            if ((src[x] & RGB_MASK) != key)
                dst[x] = src[x] | ~RGB_MASK;
    }
    return out;
}

QImage AnimationFramePicture(const TSplash& splash, const QImage& frame, QPoint position, TDither dither)
{
    // The position is passed as the dither offset, so each pixel's threshold is the one the splash
    // screen uses at that screen pixel.
    return Dithered(ComposeAnimationFrame(splash, frame, position), dither, position);
}

TOutputFiles AnimationFiles(const TAnimation& animation, const QString& outputFolder, const TSplash& splash,
                            TDither dither)
{
    if (animation.Frames().empty())
        return {};
    const QPoint position = animation.Position();
    const QSize frameSize = animation.FrameSize();
    const QSize screen = splash.ScreenSize();
    // The sums are taken in qint64 so a huge position cannot overflow. A frame whose right edge
    // touches the screen's edge, for example x 270 with width 50 on a 320-wide screen, passes.
    if (position.x() < 0 || position.y() < 0 || qint64(position.x()) + frameSize.width() > screen.width() ||
        qint64(position.y()) + frameSize.height() > screen.height())
        throw TError(QCoreApplication::translate(
                         "output", "The animation (%1 x %2 at %3, %4) does not lie within the splash "
                                   "screen of %5 x %6.")
                         .arg(frameSize.width())
                         .arg(frameSize.height())
                         .arg(position.x())
                         .arg(position.y())
                         .arg(screen.width())
                         .arg(screen.height()));

    const QDir dir(outputFolder);
    TOutputFiles files;
    // "%.2d" names the frames a00 to a99, and a frame index of 100 or more gets three digits.
    for (int i = 0; i < animation.FrameCount(); ++i)
        files.push_back(TOutputFile::Picture16File(
            dir.filePath(QString::asprintf("a%.2d.bin", i)),
            AnimationFramePicture(splash, animation.Frames()[size_t(i)].Picture, position, dither)));
    // The header takes the preview's speed at the time of building, so changing the speed changes
    // the next output.
    files.push_back(TOutputFile::Raw(dir.filePath(QStringLiteral("anime.bin")),
                                     AnimationHeader(animation.FrameCount(), animation.Speed(), position, frameSize)));
    return files;
}

void WriteAnimationFiles(const TAnimation& animation, const QString& outputFolder, const TSplash& splash)
{
    // Writing always uses no dither, unlike the planned files of Generate, which pass the job's
    // dither mode.
    const TOutputFiles files = AnimationFiles(animation, outputFolder, splash, TDither::None);
    if (files.empty())
        return;
    // The folder is made only after the placement check has passed, so a refused animation leaves
    // no new folder behind. mkpath also creates any missing parents.
    QDir().mkpath(outputFolder);
    WriteOutputFiles(files);
}
