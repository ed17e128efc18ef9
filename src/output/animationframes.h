#pragma once

// The splash animation's frames as taken from an animated GIF: each frame's picture and caption, and
// the GIF's logical screen they share.

#include <QImage>
#include <QSize>
#include <QString>
#include <vector>

struct TAnimationFrame
{
    QString Caption; // "<GIF name without extension>-<index at load>.bmp"
    QImage Picture;  // W_A x H_A, 32 bits per pixel
    bool operator==(const TAnimationFrame&) const = default;
};

struct TAnimationFrames
{
    std::vector<TAnimationFrame> Frames;
    QSize Size; // W_A x H_A, the GIF's logical screen
};

// The frames of a GIF file, in file order, or TError with the reason the file is refused (see
// TAnimation::LoadAnimation for the pictures and the refusals).
TAnimationFrames ReadAnimationFrames(const QString& file);
