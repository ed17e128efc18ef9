#pragma once

// The one routine that reads a picture file (BMP, JPEG or PNG) into memory, and the limits that
// bound what it may allocate.

#include "base/terror.h"

#include <QImage>
#include <QString>
#include <QStringList>
#include <QtGlobal>

// A picture refused for its size or for the memory it would take, not for a fault in its bytes.
class TPictureTooLarge : public TError
{
  public:
    using TError::TError;
};

// Reads a ".bmp", ".jpg", ".jpeg" or ".png" file (extension compared without case) into a
// Format_RGB888 picture; grey-scale, palette, CMYK and YCCK pictures are converted, a JPEG's Exif
// orientation is applied (turned and mirrored upright) and a 16-bit BMP's channels are widened by
// repeating their bits. A PNG with any transparency (an alpha channel or a tRNS chunk) or a BMP with
// an alpha mask not 0 everywhere comes back as Format_ARGB32, not premultiplied; a PNG's 16-bit
// channels keep their top 8 bits. A missing file, a folder or any other extension gives
// an empty picture. A file that cannot be decoded throws TError: "Bitmap image is not valid" for a
// BMP (including one whose pixel rows are cut short), "JPEG error #%d" with the decoder's message
// code for a JPEG, "PNG image is not valid (%s)" with the decoder's reason for a PNG. Decoder
// warnings (a JPEG cut short in its image data is finished in grey, a PNG's damaged ancillary chunk
// is skipped) are not failures and print nothing. Pictures over MaxPicturePixels are refused from
// their headers, before they are decoded, with "Picture is too large: W x H pixels ..."
// (TPictureTooLarge, as is a picture there is no memory for). A file that exists but cannot be
// opened throws "Cannot open file "%s". %s"; one that is not a regular file (a FIFO, a device) or is
// larger than such a picture can be is refused before it is read.
QImage LoadPictureFile(const QString& fileName);
// The same, adding to `warnings` (when given) what the decoder warned of in a picture it finished
// all the same (a JPEG cut short is filled in grey), in words that do not name the file.
QImage LoadPictureFile(const QString& fileName, QStringList* warnings);

// Throws TPictureTooLarge "Not enough memory for a W x H picture": what every picture routine says
// when memory for a new picture cannot be had.
[[noreturn]] void RefusePictureMemory(qint64 width, qint64 height);

// The largest picture LoadPictureFile decodes, in pixels.
inline constexpr qint64 MaxPicturePixels = 64LL * 1024 * 1024;
