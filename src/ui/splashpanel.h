#pragma once

// The splash screen on the design area: the splash picture, the two clock fields and the animation
// preview over it, which the user drags into place, and the timer that plays the preview.

#include <QFrame>
#include <QPixmap>

#include "output/clockface.h"

class QLabel;
class QTimer;
class TProject;

class TSplashPanel : public QFrame
{
    Q_OBJECT

  public:
    TSplashPanel(TProject& project, QWidget* parent);

    // Shows the project's splash picture, clock fields and animation preview as they are now, and
    // plays or stops the preview as the animation asks.
    void Show();
    // Stops playing the preview.
    void StopPreview();
    // The clock fields are drawn from the digit files in `folder`, as Generate copies them to the
    // card; the program's "res" folder until told otherwise. Takes effect at the next Show().
    void UseDigitFiles(const QString& folder);

  signals:
    // A clock field was dragged: the clock settings changed.
    void ClockMoved();

  private:
    // Window pixels per panel pixel: the work screens' zoom, which the splash screen shows at too.
    int Zoom() const;
    // What the animation preview shows now.
    QPixmap AnimePixmap() const;

    TProject& project_;
    QLabel* ImgSplash = nullptr;
    QLabel* ITM1 = nullptr;
    QLabel* ITM2 = nullptr;
    QLabel* Anime = nullptr;
    QTimer* Timer1 = nullptr;
    TClockDigits digits_;
};
