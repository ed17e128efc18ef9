#pragma once

// The animated-GIF decoder on its own: untrusted bytes in, checked frames out. Everything it
// allocates is bounded by the limits below before the allocation happens.

#include <QImage>
#include <QIODevice>
#include <QSize>
#include <QString>
#include <vector>

// The frame count is one byte in "anime.bin".
inline constexpr int MaxAnimationFrames = 255;
// Neither side of a GIF's logical screen may exceed the panel's longer side: no larger frame can be
// shown, and the limit bounds what a hostile file can make us allocate.
inline constexpr int MaxAnimationSide = 320;

struct DecodedGif
{
    QSize Screen;
    std::vector<QImage> Frames; // each Screen-sized, 32 bits per pixel
};

// Decodes every frame of a GIF, in file order, as a viewer shows it: each frame drawn at its place
// over what the frames before it left, as their disposal methods say (kept, their area given back to
// the background, or the picture put back as it was before them); the transparent index leaves what
// is beneath. Pixels that show no frame's colour (the background, which viewers show transparent)
// are white.
//
// Throws TError "Cannot decode GIF file "<file>". <reason>" when giflib cannot decode it (giflib's
// message); its logical screen is 0 on a side or larger than MaxAnimationSide; it holds no frame or
// more than MaxAnimationFrames; a frame is empty or does not lie within the logical screen; a frame
// has neither a local nor a global colour map; or a pixel other than the transparent one names a
// colour beyond its colour map. `file` only names the input in messages.
DecodedGif DecodeGif(QIODevice& in, const QString& file);

// The same for a file; one that cannot be opened, is not a regular file or is larger than any GIF
// within these limits is refused the same way, before it is read.
DecodedGif DecodeGif(const QString& file);
