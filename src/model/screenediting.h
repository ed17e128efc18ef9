#pragma once

// What a screen holds for its editing, apart from its design: the selection, the rubber band being
// drawn, the colour under the last press, the pointer's shape, and the handlers a window installs for
// the gestures a view feeds the screen. None of it is saved, copied or undone.

#include <QList>
#include <QPoint>
#include <Qt>
#include <functional>

#include "base/syscolors.h"

class QObject;
class TElement;

struct TScreenEditing
{
    // --- the selection (model/editing.h reads it as one list) -----------------------------------
    TElement* SelectedElement = nullptr;
    QList<TElement*> Group;

    // --- the rubber band, from the press to the pointer --------------------------------------------
    bool Banding = false;
    QPoint BandStart, BandEnd;

    // The colour under the last press on the screen's own area.
    TColor PickedColor = 0;
    // The pointer over the screen's own area (TLCDList::SetCursor sets it on every screen).
    Qt::CursorShape Cursor = Qt::ArrowCursor;

    // --- published events (one handler each, as a window installs them) ------------------------
    // An element was pressed outside a group, or dragged one step.
    std::function<void(TElement* element)> OnSelect;
    // A double press on an element (sender) or on the screen's own area (sender null).
    std::function<void(TElement* sender)> OnDblClick;
    // Mouse on the screen's own area, screen coordinates.
    std::function<void(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint point)> OnMouseDown;
    std::function<void(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint point)> OnMouseUp;
    std::function<void(Qt::KeyboardModifiers modifiers, QPoint point)> OnMouseMove;
    // A drag passing over the screen (sender null, screen coordinates) or over an element (sender,
    // element coordinates); the answer says whether a drop would be accepted.
    std::function<bool(TElement* sender, const QObject* source, QPoint point)> OnDragOver;
    // A drop on the screen or on an element; the point is always in screen coordinates.
    std::function<void(TElement* sender, const QObject* source, QPoint point)> OnDragDrop;
};
