#pragma once

// Placement rules shared by the splash clock's fields and the animation preview: where an item may
// stand on a picture, and where a drag takes it.

#include <QPoint>
#include <QSize>

// The top-left corner that keeps an item of `item` size on a picture of `picture` size: first not
// left of / above the picture, then not right of / below it, so that the right and bottom edges win
// when the item is larger than the picture.
QPoint KeepOnPicture(QPoint topLeft, QSize item, QSize picture);

// One mouse move of a drag: the item at `position`, pressed at `pressPoint` and now under the mouse
// at `mousePoint` (both in the item's own coordinates), moves by their difference and is kept on the
// picture.
QPoint DragPosition(QPoint position, QPoint pressPoint, QPoint mousePoint, QSize item, QSize picture);
