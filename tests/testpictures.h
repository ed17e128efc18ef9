#pragma once

// Pictures the picture tests and benchmarks share.

#include <QImage>

namespace testutil {

// A 24-bit picture of smooth gradients (red left to right, green top to bottom, blue along the
// diagonal): the picture truncation to RGB565 bands worst.
QImage GradientImage(int w, int h);

} // namespace testutil
