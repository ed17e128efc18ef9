#pragma once

// The splash animation as the project holds it, without any widget: its frames (animationframes.h),
// its file name and position, and the preview that runs over them (animationpreview.h). Its files are
// made in animationfiles.h. The preview timer is the window's: it calls Tick() every Speed()
// milliseconds while TimerActive().

#include "base/gifdecode.h"
#include "base/picturepixels.h"
#include "output/animationfiles.h"
#include "output/animationframes.h"
#include "output/animationpreview.h"
#include "output/outputfiles.h"

#include <QImage>
#include <QPoint>
#include <QSize>
#include <QString>
#include <functional>
#include <vector>

class TSplash;

class TAnimation
{
public:
    // Replaces the animation by the frames of a GIF file, in file order, each as a viewer shows it
    // (DecodeGif: drawn at its place over what the frames before it left, as their disposal methods
    // say). Pixels no frame paints are white, so that they drop out whenever the preview keys on white.
    //
    // The file is decoded completely before anything changes. It is refused with TError, leaving the
    // frames, file name, position and counter as they were, when: it cannot be opened or giflib
    // cannot decode it (giflib's message); its logical screen is 0 on a side or larger than
    // MaxAnimationSide; it holds no frame or more than MaxAnimationFrames; a frame is empty or does not
    // lie within the logical screen; a frame has neither a local nor a global colour map; or a pixel
    // other than the transparent one names a colour beyond its colour map.
    // On success the counter is 0, the preview shows frame 0, the file name is remembered (`name`
    // when given: the name a project stores, which may be relative to the project's folder), the
    // position is kept and the project is marked modified.
    void LoadAnimation(const QString& file, const QString& name = {});

    // Removes the animation: no frames, no file name, the placeholder at (0, 0), hidden; marks the
    // project modified.
    void Clear();

    // "Delete item": removes one frame; the others keep their pictures and captions. The counter and
    // the shown frame follow the frames they pointed at and wrap to 0 past the end. False (nothing
    // changed) for an index out of range. The file name stays, so a later load brings the frame back.
    bool DeleteFrame(int index);

    const std::vector<TAnimationFrame>& Frames() const { return frames_; }
    int FrameCount() const { return int(frames_.size()); }
    // W_A x H_A, the GIF's logical screen; empty without frames.
    QSize FrameSize() const { return frames_.empty() ? QSize() : frameSize_; }
    const QString& FileName() const { return fileName_; }

    // Milliseconds per frame, cut into 0..MaxAnimationSpeed. Not kept in the project.
    int Speed() const { return preview_.Speed(); }
    void SetSpeed(int milliseconds) { preview_.SetSpeed(milliseconds); }
    // Whether the preview timer should run: there are frames and the speed is above 0.
    bool TimerActive() const { return !frames_.empty() && Speed() > 0; }

    // The preview: visible while there are frames; shows frame ShownFrame() or the placeholder.
    bool PreviewVisible() const { return !frames_.empty(); }
    int ShownFrame() const { return frames_.empty() ? -1 : preview_.Shown(); }
    const QImage& PreviewPicture() const;
    QSize PreviewSize() const { return PreviewPicture().size(); }
    // The index of the frame the next tick shows.
    int Counter() const { return preview_.Counter(); }
    // One tick of the preview timer: shows frame Counter() and advances the counter, wrapping to 0.
    // Does nothing at speed 0 (a still preview) or without frames. Returns the shown frame (-1 none).
    int Tick() { return preview_.Tick(FrameCount()); }

    // The preview's top-left corner in splash-screen pixels.
    QPoint Position() const { return position_; }
    // Places the preview as given (a loaded project's position, already checked by the caller).
    void SetPosition(QPoint topLeft) { position_ = topLeft; }
    // One mouse move of a drag of the preview over a splash screen of `screen` size.
    void Drag(QPoint pressPoint, QPoint mousePoint, QSize screen);
    // The drag ended: marks the project modified.
    void EndDrag();

    // The files a00.bin, a01.bin, ... (one 16-bit image file of W_A x H_A per frame, composed by
    // ComposeAnimationFrame at the preview's position) and "anime.bin" in `outputFolder`; none
    // without frames. Throws TError when the animation does not lie within the splash screen.
    // With a dither mode, each frame's pixels are dithered as the splash screen's are.
    TOutputFiles AnimationFiles(const QString& outputFolder, const TSplash& splash,
                                TDither dither = TDither::None) const
    {
        return ::AnimationFiles(*this, outputFolder, splash, dither);
    }

    // Writes those files, creating the folder when needed. Does nothing without frames. Throws TError,
    // before writing anything, when the animation does not lie within the splash screen, and
    // "Cannot create file "%s". %s" when a file cannot be written (the files then keep what they held).
    void WriteAnimationFiles(const QString& outputFolder, const TSplash& splash) const
    {
        ::WriteAnimationFiles(*this, outputFolder, splash);
    }

    // The animation as the project holds it (frames, file name, position) with the preview's place
    // in it, and its restoring; the speed is the program's and stays. Restoring does not mark modified.
    struct TState
    {
        std::vector<TAnimationFrame> Frames;
        QSize FrameSize;
        QString FileName;
        QPoint Position;
        int Counter = 0, Shown = 0;
        bool operator==(const TState&) const = default;
    };
    TState State() const
    {
        return {frames_, frameSize_, fileName_, position_, preview_.Counter(), preview_.Shown()};
    }
    void SetState(const TState& state);

    // Called whenever an operation marks the project modified.
    std::function<void()> OnModified;

private:
    void markModified();

    std::vector<TAnimationFrame> frames_;
    QSize frameSize_;
    QString fileName_;
    QPoint position_;
    TAnimationPreview preview_;
};
