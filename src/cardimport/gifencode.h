#pragma once

// An animated GIF written with giflib's encoder: frames of the logical screen's size, each with a
// colour map of its own, no extensions (no delay, no transparency), so that the animation loader
// reads back exactly the pixels given.

#include <QByteArray>
#include <QSize>
#include <QtGui/qrgb.h>
#include <vector>

struct TGifFrame
{
    std::vector<QRgb> Palette;   // at most 256 colours
    std::vector<quint8> Indexes; // one per pixel, top row first
};

// Throws TError when giflib refuses (a palette of more than 256 colours, an index beyond it).
QByteArray EncodeGif(QSize size, const std::vector<TGifFrame>& frames);
