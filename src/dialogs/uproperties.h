#pragma once

#include "base/urgb.h"
#include "document/edits.h"

#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

class QDialog;
class QWidget;
class TCalcForm;
class TElement;
class TLCD;
class TLCDList;
class TPropBarForm;
class TPropLEDForm;
class TPropLblForm;
class TPropShiftForm;
class TPropShpForm;
class TPropTimeForm;
class TPropTxtForm;

// What the property windows need from the main window, and the modal steps a test takes over.
struct TPropHooks
{
    // Shows a window modally and gives its result; the default centres it on the main window.
    std::function<int(QDialog& dialog)> Exec;
    // The main window's picture file dialog; empty when cancelled.
    std::function<QString(const QString& preset)> PictureName;
    // The system colour dialog, starting from `color`; false when cancelled.
    std::function<bool(TColor& color)> PickColor;
    // A warning the program words itself.
    std::function<void(const QString& text)> Notice;
    // The general error handler: an error's own text.
    std::function<void(const QString& text)> ShowError;
};

// The element property windows and the RGB calculator, created once for the whole run. A window is
// filled from an element's fields and gives back the edited fields on OK; the element itself is
// never touched (the document applies what comes back as one step).
class TPropDialogs : public QObject
{
    Q_OBJECT

  public:
    // The windows are children of `mainWindow`; `activeScreen` gives its active screen (or null),
    // whose selected element the live windows edit and whose pulsing LEDs blink.
    TPropDialogs(QWidget* mainWindow, std::function<TLCD*()> activeScreen);

    TPropBarForm* PropBarForm;
    TPropTimeForm* PropTimeForm;
    TPropLblForm* PropLblForm;
    TPropShiftForm* PropShiftForm;
    TCalcForm* CalcForm;
    TPropTxtForm* PropTxtForm;
    TPropLEDForm* PropLEDForm;
    TPropShpForm* PropShpForm;

    TPropHooks Hooks;

    // The window of the elements' kind (an image takes the picture file dialog), titled with their
    // kind, number, place and size and filled from the first of `elements` (all of one kind, of one
    // screen), with the fields that differ between them shown as mixed; on OK the fields each of them
    // takes: the first the window's, the others what was changed in it (ApplyChangedFields); a mixed
    // field left alone changes on none. Empty on Cancel.
    QList<TElementEdit> EditProperties(const QList<TElement*>& elements);
    // The same for one element.
    std::optional<TElementData> EditProperties(const TElement& element);
    // A double-click on the free part of a work screen: the background colour picked for it.
    std::optional<TColor> PickBackgroundColor(const TLCD& screen);
    // A double-click on the power-fail screen's DRO: its edited fields.
    std::optional<TElementData> EditPowerFailDro(const TElement& dro);
    // The RGB calculator, modally.
    void ShowCalculator();

  private:
    int Show(QDialog& dialog);
    // Fills the window of the elements' kind from them (fields that differ show as mixed), last from
    // the first, and on OK writes the window into `copy` (a detached copy of the first, which the
    // live windows preview).
    bool Edit(const QList<const TElement*>& elements, TElement& copy);
    // The window's title: the kind (and the count for several), the place and size in panel pixels
    // (of their bounding box for several).
    static QString Title(const QList<const TElement*>& elements);
    bool ImagePicture(TElement& image);
    void Report(const QString& text) const;
    void Notice(const QString& text) const;

    QWidget* mainWindow_;
};
