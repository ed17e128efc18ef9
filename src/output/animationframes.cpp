/*
 * Turns a decoded GIF into the animation's frames. Each frame is captioned with the file's base
 * name and its index, and the GIF's logical screen size is kept.
 */
#include "output/animationframes.h"

#include "base/gifdecode.h"

#include <QFileInfo>

TAnimationFrames ReadAnimationFrames(const QString& file)
{
    DecodedGif decoded = DecodeGif(file);

    // completeBaseName drops only the last extension, so "intro.anim.gif" gives the captions
    // "intro.anim-0.bmp", "intro.anim-1.bmp", and so on.
    const QString base = QFileInfo(file).completeBaseName();
    TAnimationFrames out;
    out.Frames.reserve(decoded.Frames.size());
    for (size_t i = 0; i < decoded.Frames.size(); ++i)
        out.Frames.push_back({base + QString::asprintf("-%d.bmp", int(i)), std::move(decoded.Frames[i])});
    out.Size = decoded.Screen;
    return out;
}
