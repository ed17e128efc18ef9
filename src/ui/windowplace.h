#pragma once

// Where the main window opens: a saved or default geometry made to fit the screen it opens on, so that
// neither the title bar nor the status line is ever off the screen (a small laptop at 200 %, a
// settings file written on a larger monitor).

#include <QMargins>
#include <QRect>
#include <QSize>

class QScreen;

// The least size the window is laid out for, in logical pixels: a 1080p screen at 200 % or a
// 1366 x 768 one at 100 %, less the desktop's panels, still shows the whole window.
inline constexpr QSize SmallestWindow{640, 400};

// `window` (the client area, its top-left corner where the frame's is) moved and shrunk so that it
// with its frame (`frame`: the frame's thickness on each side) lies inside `available`; a size below
// `least` is never asked for, and a window that fits already is left as it is.
QRect FitWindow(QRect window, const QRect& available, const QMargins& frame, QSize least = SmallestWindow);

// The screen a window at `window` opens on: the one holding its middle, else the one holding most of
// it, else the primary one. Null only when there is no screen at all.
QScreen* ScreenFor(const QRect& window);

// The frame the desktop puts around a window, until the window is shown and its own can be measured.
QMargins GuessedFrame();
