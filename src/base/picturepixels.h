#pragma once

// What happens to a picture's pixels between the decoded file and the panel's RGB565: stretched to
// the size it is shown at, its transparency laid onto what lies beneath it, and, when the project asks for it, dithering in place
// of plain truncation. Both touch picture pixels only; flat fills, outlines and texts stay exact.
// Everything here is integer arithmetic in a fixed order, so the same input gives the same bytes on
// every machine.

#include <QImage>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <optional>

// How picture pixels become RGB565. The values are those the project file keeps (0 = None).
enum class TDither : quint8 {
    None = 0,      // truncation: the low bits are cut
    Ordered = 1,   // an 8 x 8 Bayer matrix of thresholds
    Diffusion = 2, // Floyd-Steinberg error diffusion, rows left to right
};

// "none", "ordered", "diffusion".
QString DitherName(TDither mode);
// The mode of such a name (case ignored); nothing for any other text.
std::optional<TDither> DitherFromName(const QString& name);
// Every name, in the order of the values.
QStringList DitherNames();
// The mode of a stored byte; an unknown value counts as None.
TDither DitherFromByte(quint8 value);

// The picture laid on a flat colour (0xAARRGGBB, alpha ignored), for a picture that is the bottom
// layer of what it shows. A picture without an alpha channel is returned as it is; otherwise the
// result is Format_RGB888.
QImage OnColour(const QImage& picture, QRgb beneath);

// The picture's pixels dithered to RGB565 and widened back (each channel's top bits repeated, as the
// panel shows them), as a Format_RGB888 picture, so that truncating it again gives the dithered values.
// None returns the picture unchanged. An alpha channel must have been laid on something first.
// `origin` is where the picture's top-left pixel lies on its screen: the ordered thresholds are the
// screen's, so that a part of a screen dithered alone matches the whole screen dithered at once.
QImage Dithered(const QImage& picture, TDither mode, QPoint origin = {});

// A picture that fills a screen (the splash picture, the power-fail screen's) as the panel's file
// holds it: laid on `beneath` where it is transparent, stretched to `size` as ScaledCopy stretches,
// then dithered as Dithered does (white when the picture is empty).
QImage ScreenPicture(const QImage& picture, QSize size, TDither dither, QRgb beneath = qRgb(0, 0, 0));

// How far the colours the panel shows stray from a picture once the eye averages them: the mean
// absolute difference, over every channel of every aligned box x box block, between the block's average
// in `source` and in `shown` (pictures of one size). The measure dithering is judged by: truncation
// bands, dithering should not. -1 for pictures of different sizes.
double BandingError(const QImage& source, const QImage& shown, int box = 8);

// Draws `picture` stretched to `rect` of `target` (Format_RGB32, as the renderer draws), clipped to
// `clip`: opaque pixels replace what is there, transparent ones leave it, partly transparent ones
// blend with it. The stretch takes each target pixel from the source pixel under its centre, as the
// renderer's other pictures are drawn. With a dither mode, the picture's pixels (those not fully
// transparent) are then dithered in blocks of `zoom` x `zoom` target pixels, one block per panel
// pixel, its thresholds and error flow counted from the target's origin in panel pixels, so a view
// at any zoom shows the dithering the panel gets at zoom 1.
void DrawPicture(QImage& target, const QRect& rect, const QRect& clip, const QImage& picture, TDither mode,
                 int zoom);

// A new width x height picture holding the whole source stretched without smoothing: each new pixel
// takes the source pixel under its centre, so pixels are repeated or dropped and no colour is
// blended. The source's pixel format is kept (formats under 8 bits per pixel become Format_RGB888).
// A source of that size is copied pixel for pixel. An empty source gives a width x height picture
// filled white (Format_RGB888); a width or height of 0 or less gives an empty picture. Throws TError
// when memory for the new picture cannot be had.
QImage ScaledCopy(const QImage& source, int width, int height);
