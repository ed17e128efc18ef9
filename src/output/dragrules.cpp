/*
 * Keeps a dragged item's top-left corner on a picture and turns each mouse move into the new
 * corner.
 */
#include "output/dragrules.h"

#include <QtGlobal>
#include <algorithm>

QPoint KeepOnPicture(QPoint topLeft, QSize item, QSize picture)
{
    int x = std::max(topLeft.x(), 0);
    int y = std::max(topLeft.y(), 0);
    // The sum is taken in qint64 to avoid overflow. For an item 50 wide at x 300 on a 320-wide
    // picture, x becomes 270.
    if (qint64(x) + item.width() > picture.width())
        x = int(qint64(picture.width()) - item.width());
    if (qint64(y) + item.height() > picture.height())
        y = int(qint64(picture.height()) - item.height());
    return {x, y};
}

QPoint DragPosition(QPoint position, QPoint pressPoint, QPoint mousePoint, QSize item, QSize picture)
{
    // The move is the mouse's offset from the press point, so the item keeps the spot under the
    // mouse where it was grabbed.
    return KeepOnPicture(position + (mousePoint - pressPoint), item, picture);
}
