/*
 * Builds the animation shown over the splash screen and the files that carry it. TAnimation keeps
 * frames decoded from a GIF, their size, a file name, a position on the splash screen, a speed,
 * and two frame indexes: counter_ is the next frame and shown_ is the one on view. LoadAnimation,
 * SetState and Clear replace that state, Tick steps the preview, and Drag moves it while EndDrag
 * marks the change. AnimationFiles lays each frame over the splash picture with
 * ComposeAnimationFrame, dithers it, and adds one header record; WriteAnimationFiles writes those
 * files.
 */
#include "output/animation.h"

#include "base/bytes.h"
#include "base/terror.h"
#include "output/outputfiles.h"
#include "output/splash.h"
#include "base/gifdecode.h"
#include "base/urgb.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPolygon>
#include <algorithm>
#include <memory>

QImage AnimationPlaceholder()
{
    // A grey tile with a dark frame and a white "play" triangle.
    QImage img(48, 48, QImage::Format_RGB32);
    img.fill(QColor(160, 160, 160));
    QPainter p(&img);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(64, 64, 64));
    p.drawRect(0, 0, 48, 3);
    p.drawRect(0, 45, 48, 3);
    p.drawRect(0, 0, 3, 48);
    p.drawRect(45, 0, 3, 48);
    p.setBrush(Qt::white);
    p.drawPolygon(QPolygon({QPoint(17, 12), QPoint(35, 24), QPoint(17, 36)}));
    return img;
}

// An 11-byte record: the frame count in byte 0, clamped to 0..255 (300 frames write 255), then
// speed, x, y, width and height as 16-bit fields at offsets 1, 3, 5, 7 and 9, each clamped by
// ClampU16.
QByteArray AnimationHeader(int frameCount, int speed, QPoint position, QSize frameSize)
{
    TRecordWriter out(11);
    out.U8(0, quint8(std::clamp(frameCount, 0, 0xFF)));
    out.U16(1, ClampU16(speed));
    out.U16(3, ClampU16(position.x()));
    out.U16(5, ClampU16(position.y()));
    out.U16(7, ClampU16(frameSize.width()));
    out.U16(9, ClampU16(frameSize.height()));
    return out.Bytes();
}

// The result starts black at the frame's size, so a null frame gives a null image.
QImage ComposeAnimationFrame(const TSplash& splash, const QImage& frame, QPoint position)
{
    QImage out(frame.size(), QImage::Format_RGB32);
    out.fill(qRgb(0, 0, 0));
    if (frame.isNull())
        return out;

    // Positions far off the screen would overflow the painter's coordinates; nothing of the splash
    // screen lies there anyway.
    constexpr int kFar = 1 << 20;
    if (position.x() > -kFar && position.x() < kFar && position.y() > -kFar && position.y() < kFar) {
        QPainter p(&out);
        // Drawing at -position brings the splash pixel under the frame's corner to (0, 0): at
        // position (10, 20), splash pixel (10, 20) lands at (0, 0).
        p.drawImage(-position, splash.DisplayedPicture());
        if (splash.ClockShown()) {
            const QRect area(position, frame.size());
            // Clock fields are drawn only where they overlap the frame's area, shifted by the same
            // offset.
            for (ClockField f : {ClockField::Hours, ClockField::Minutes}) {
                const QRect r = splash.FieldRect(f);
                if (r.intersects(area))
                    p.drawImage(r.topLeft() - position, splash.FieldPicture(f));
            }
        }
    }

    const QImage top = frame.convertToFormat(QImage::Format_RGB32);
    // The frame's bottom-left pixel is the transparent colour: wherever the frame has that RGB,
    // the splash underneath stays.
    const QRgb key = top.pixel(0, top.height() - 1) & RGB_MASK;
    for (int y = 0; y < top.height(); ++y) {
        const auto* src = reinterpret_cast<const QRgb*>(top.constScanLine(y));
        auto* dst = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < top.width(); ++x)
            if ((src[x] & RGB_MASK) != key)
                dst[x] = src[x] | ~RGB_MASK;
    }
    return out;
}

// --- TAnimation ----------------------------------------------------------------------------------

TAnimation::TAnimation() : placeholder_(AnimationPlaceholder()) {}

void TAnimation::markModified()
{
    if (OnModified)
        OnModified();
}

void TAnimation::LoadAnimation(const QString& file, const QString& name)
{
    // Decoding comes first, so a file that fails leaves the frames, size and name as they were.
    DecodedGif decoded = DecodeGif(file); // throws before anything here changes

    const QString base = QFileInfo(file).completeBaseName();
    std::vector<TAnimationFrame> frames;
    frames.reserve(decoded.Frames.size());
    for (size_t i = 0; i < decoded.Frames.size(); ++i)
        frames.push_back({base + QString::asprintf("-%d.bmp", int(i)), std::move(decoded.Frames[i])});

    frames_ = std::move(frames);
    frameSize_ = decoded.Screen;
    fileName_ = name.isEmpty() ? file : name;
    counter_ = 0;
    shown_ = 0;
    markModified();
}

void TAnimation::SetState(const TState& state)
{
    // Unlike LoadAnimation and Clear, this neither marks modified nor touches speed_.
    frames_ = state.Frames;
    frameSize_ = state.FrameSize;
    fileName_ = state.FileName;
    position_ = state.Position;
    counter_ = state.Counter;
    shown_ = state.Shown;
}

void TAnimation::Clear()
{
    frames_.clear();
    frameSize_ = QSize();
    fileName_.clear();
    counter_ = 0;
    shown_ = 0;
    position_ = QPoint(0, 0);
    markModified();
}

// Indexes past the removed frame shift down, and one that falls off the end wraps to 0. With 3
// frames and shown_ = 2, deleting frame 0 gives 1, while deleting frame 2 gives 0. Nothing is
// marked modified.
bool TAnimation::DeleteFrame(int index)
{
    if (index < 0 || index >= FrameCount())
        return false;
    frames_.erase(frames_.begin() + index);
    const int count = FrameCount();
    auto follow = [&](int& i) {
        if (i > index)
            --i;
        if (i >= count)
            i = 0;
    };
    follow(counter_);
    follow(shown_);
    return true;
}

void TAnimation::SetSpeed(int milliseconds)
{
    speed_ = std::clamp(milliseconds, 0, MaxAnimationSpeed);
}

const QImage& TAnimation::PreviewPicture() const
{
    return frames_.empty() ? placeholder_ : frames_[size_t(shown_)].Picture;
}

int TAnimation::Tick()
{
    if (frames_.empty())
        return -1;
    // A speed of 0 holds the current frame.
    if (speed_ == 0)
        return shown_;
    // With 3 frames and counter_ = 2, shown_ becomes 2 and counter_ wraps to 0.
    shown_ = counter_;
    counter_ = (counter_ + 1) % FrameCount();
    return shown_;
}

void TAnimation::Drag(QPoint pressPoint, QPoint mousePoint, QSize screen)
{
    // Only the position changes here; the modified mark waits for EndDrag.
    position_ = DragPosition(position_, pressPoint, mousePoint, PreviewSize(), screen);
}

void TAnimation::EndDrag()
{
    markModified();
}

QImage AnimationFramePicture(const TSplash& splash, const QImage& frame, QPoint position, TDither dither)
{
    return Dithered(ComposeAnimationFrame(splash, frame, position), dither, position);
}

TOutputFiles TAnimation::AnimationFiles(const QString& outputFolder, const TSplash& splash, TDither dither) const
{
    if (frames_.empty())
        return {};
    const QSize screen = splash.ScreenSize();
    // The sums are taken in 64 bits so that huge positions cannot overflow. A 100 x 50 frame at x
    // = 250 on a 320-wide screen reaches 350 and throws.
    if (position_.x() < 0 || position_.y() < 0 ||
        qint64(position_.x()) + frameSize_.width() > screen.width() ||
        qint64(position_.y()) + frameSize_.height() > screen.height())
        throw TError(QCoreApplication::translate(
                         "output", "The animation (%1 x %2 at %3, %4) does not lie within the splash "
                                   "screen of %5 x %6.")
                         .arg(frameSize_.width())
                         .arg(frameSize_.height())
                         .arg(position_.x())
                         .arg(position_.y())
                         .arg(screen.width())
                         .arg(screen.height()));

    const QDir dir(outputFolder);
    TOutputFiles files;
    // %.2d pads to two digits (a00.bin, a01.bin), and from 100 the names grow to three.
    for (int i = 0; i < FrameCount(); ++i)
        files.push_back(
            TOutputFile::Picture16File(dir.filePath(QString::asprintf("a%.2d.bin", i)),
                                       AnimationFramePicture(splash, frames_[size_t(i)].Picture, position_, dither)));
    files.push_back(TOutputFile::Raw(dir.filePath(QStringLiteral("anime.bin")),
                                     AnimationHeader(FrameCount(), speed_, position_, frameSize_)));
    return files;
}

void TAnimation::WriteAnimationFiles(const QString& outputFolder, const TSplash& splash) const
{
    const TOutputFiles files = AnimationFiles(outputFolder, splash);
    // With no frames, neither a folder nor any file is made.
    if (files.empty())
        return;
    QDir().mkpath(outputFolder);
    WriteOutputFiles(files);
}
