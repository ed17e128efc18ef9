/*
 * Places the main window on a screen. FitWindow clamps a client rectangle, together with its
 * frame, into a screen's available area. ScreenFor picks which screen the window belongs to.
 * GuessedFrame supplies frame margins for use until the real ones can be measured.
 */
#include "ui/windowplace.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

QRect FitWindow(QRect window, const QRect& available, const QMargins& frame, QSize least)
{
    if (!available.isValid())
        return window;
    const QRect room = available.marginsRemoved(frame);
    // The size is first shrunk to the room and then grown to least, so least wins; on a screen
    // smaller than least, the window overhangs.
    QSize size = window.size().boundedTo(room.size()).expandedTo(least);
    if (!size.isValid())
        size = least;
    // The frame's corner as saved; it stays put when the whole frame fits.
    QPoint corner = window.topLeft();
    const int outerW = size.width() + frame.left() + frame.right();
    const int outerH = size.height() + frame.top() + frame.bottom();
    // If the frame is wider than the area, the upper bound falls back to the left edge, so the
    // corner stays on screen. For available x 0..1919 and an outer width of 808, x = 1500 becomes
    // 1112.
    corner.setX(
        std::clamp(corner.x(), available.left(), std::max(available.left(), available.right() + 1 - outerW)));
    corner.setY(
        std::clamp(corner.y(), available.top(), std::max(available.top(), available.bottom() + 1 - outerH)));
    return QRect(corner, size);
}

QScreen* ScreenFor(const QRect& window)
{
    if (QScreen* s = QGuiApplication::screenAt(window.center()))
        return s;
    QScreen* best = nullptr;
    qint64 bestArea = 0;
    for (QScreen* s : QGuiApplication::screens()) {
        const QRect common = s->geometry().intersected(window);
        // The product is taken in 64 bits; a screen with no overlap gives area 0 and is never
        // chosen.
        const qint64 area = qint64(common.width()) * common.height();
        if (area > bestArea) {
            best = s;
            bestArea = area;
        }
    }
    return best ? best : QGuiApplication::primaryScreen();
}

QMargins GuessedFrame()
{
    // A title bar and thin borders as most desktops draw them, in logical pixels.
    return QMargins(4, 30, 4, 4);
}
