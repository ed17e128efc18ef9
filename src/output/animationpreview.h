#pragma once

// The preview of the splash animation: its speed, the frame it shows and the one the next tick of
// the window's timer shows. It counts frames without holding them; TAnimation gives it their number.

#include <QImage>

// The speed is two bytes in "anime.bin".
inline constexpr int MaxAnimationSpeed = 0xFFFF;
inline constexpr int DefaultAnimationSpeed = 100;

// The 48 x 48 picture the preview shows while there is no animation.
QImage AnimationPlaceholder();

class TAnimationPreview
{
public:
    TAnimationPreview();

    // Milliseconds per frame, cut into 0..MaxAnimationSpeed.
    int Speed() const { return speed_; }
    void SetSpeed(int milliseconds);

    // The frame shown and the frame the next tick shows.
    int Shown() const { return shown_; }
    int Counter() const { return counter_; }
    void SetPlace(int counter, int shown);
    // Back to frame 0 for both.
    void Restart() { SetPlace(0, 0); }

    // One tick over `frameCount` frames: shows frame Counter() and advances the counter, wrapping to
    // 0. At speed 0 the shown frame stays. Returns the shown frame, -1 without frames.
    int Tick(int frameCount);

    // Frame `index` was taken out, leaving `frameCount`: both places follow the frames they pointed at
    // and wrap to 0 past the end.
    void FrameRemoved(int index, int frameCount);

    const QImage& Placeholder() const { return placeholder_; }

private:
    int speed_ = DefaultAnimationSpeed;
    int counter_ = 0;
    int shown_ = 0;
    QImage placeholder_;
};
