/*
 * Draws the placeholder tile and keeps the preview's speed and its two frame places. The frame
 * count comes from the caller on each tick or removal, so the places are only as valid as the
 * counts passed in.
 */
#include "output/animationpreview.h"

#include <QPainter>
#include <QPolygon>
#include <algorithm>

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

TAnimationPreview::TAnimationPreview() : placeholder_(AnimationPlaceholder()) {}

void TAnimationPreview::SetSpeed(int milliseconds)
{
    speed_ = std::clamp(milliseconds, 0, MaxAnimationSpeed);
}

void TAnimationPreview::SetPlace(int counter, int shown)
{
    counter_ = counter;
    shown_ = shown;
}

int TAnimationPreview::Tick(int frameCount)
{
    // A count of zero or less means there are no frames, and the result is -1 before anything
    // changes.
    if (frameCount <= 0)
        return -1;
    if (speed_ == 0)
        return shown_;
    shown_ = counter_;
    // With 3 frames and the counter at 2, the tick shows frame 2 and the counter wraps to 0.
    counter_ = (counter_ + 1) % frameCount;
    return shown_;
}

void TAnimationPreview::FrameRemoved(int index, int frameCount)
{
    // Take 5 frames and remove frame 2, leaving 4. A place at 3 becomes 2, and a place at 4
    // becomes 3. A place at 2 stays 2 and now names the old frame 3. Had the last frame been
    // removed, a place at it would reach the count and wrap to 0.
    auto follow = [&](int& i) {
        if (i > index)
            --i;
        if (i >= frameCount)
            i = 0;
    };
    follow(counter_);
    follow(shown_);
}
