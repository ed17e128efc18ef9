#pragma once

// The splash animation's files: a00.bin, a01.bin, ... (one 16-bit image file per frame, laid over the
// splash screen beneath it) and "anime.bin".

#include "base/picturepixels.h"
#include "output/outputfiles.h"

#include <QByteArray>
#include <QImage>
#include <QPoint>
#include <QSize>
#include <QString>

class TAnimation;
class TSplash;

// "anime.bin": count (1 byte), speed, left, top, width, height (2 bytes each, little-endian). Every
// value is cut into its field's range.
QByteArray AnimationHeader(int frameCount, int speed, QPoint position, QSize frameSize);

// The W_A x H_A area of the splash screen under an animation frame placed at `position`, as the
// screen displays it: the splash picture stretched to the screen, every shown clock field over it,
// and the frame on top with the pixels of the colour of its bottom-left pixel left out. Parts of the
// area outside the splash screen are black.
QImage ComposeAnimationFrame(const TSplash& splash, const QImage& frame, QPoint position);
// That area as the frame's file holds it: dithered as asked, the thresholds counted from the
// splash screen's corner.
QImage AnimationFramePicture(const TSplash& splash, const QImage& frame, QPoint position, TDither dither);

// The files of `animation` in `outputFolder`, and their writing (see TAnimation::AnimationFiles and
// TAnimation::WriteAnimationFiles).
TOutputFiles AnimationFiles(const TAnimation& animation, const QString& outputFolder, const TSplash& splash,
                            TDither dither);
void WriteAnimationFiles(const TAnimation& animation, const QString& outputFolder, const TSplash& splash);
