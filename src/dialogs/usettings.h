#pragma once

#include "base/picturepixels.h"
#include "base/urgb.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QLabel;
class QSpinBox;
class TColorBox;

// The settings dialog: a small tool window. Every control takes effect at once through the signals
// below, so its one button, Close, only closes it, as its close box does.
class TSetForm : public QDialog
{
    Q_OBJECT

  public:
    explicit TSetForm(QWidget* parent = nullptr);

    QSpinBox* eMaxEl;
    QSpinBox* eGrid;
    QCheckBox* chShGrid;
    TColorBox* cxColor;
    QComboBox* cbLanguage;
    // The open project's dithering of pictures (not a program setting: it is saved with the project).
    QComboBox* cbDither;

    int GridStep() const;
    // Sets the step, clamped to 1..100, without sending GridChanged.
    void SetGridStep(int step);
    bool ShowGrid() const;
    void SetShowGrid(bool on);
    // Shows the project's mode without sending DitherPicked.
    void SetDither(TDither mode);

    QDialogButtonBox* buttons;

  protected:
    void changeEvent(QEvent* event) override;

  signals:
    void GridChanged(int step);
    void ShowGridClicked(bool on);
    void ColorPicked(TColor color);
    void LanguageChanged(int index);
    void DitherPicked(TDither mode);

  private:
    // The window's texts in the active interface language. The language list keeps the names the
    // main window gave it.
    void Retranslate();
    QLabel* lbMaxEl_;
    QLabel* lbGrid_;
    QLabel* lbLang_;
    QLabel* lbDither_;
};
