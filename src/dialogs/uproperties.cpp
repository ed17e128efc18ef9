#include "dialogs/uproperties.h"

#include "dialogs/propmessages.h"
#include "document/elementcopy.h"
#include "model/elementcommands.h"
#include "dialogs/ucalc.h"
#include "dialogs/upropbar.h"
#include "dialogs/uproplbl.h"
#include "dialogs/upropled.h"
#include "dialogs/upropshiftpas.h"
#include "dialogs/upropshp.h"
#include "dialogs/uproptime.h"
#include "dialogs/uproptxt.h"
#include "model/render.h"
#include "base/terror.h"
#include "model/tlcdlist.h"
#include "base/codepage.h"
#include "widgets/colorbox.h"
#include "widgets/messages.h"

#include <QColorDialog>
#include <QDialog>
#include <QMessageBox>
#include <QWidget>

TPropDialogs::TPropDialogs(QWidget* mainWindow, std::function<TLCD*()> activeScreen)
    : QObject(mainWindow), mainWindow_(mainWindow)
{
    setObjectName(QStringLiteral("PropDialogs"));
    // In the order the designer has always created them; the LED window's blink timer starts here.
    PropBarForm = new TPropBarForm(mainWindow);
    PropTimeForm = new TPropTimeForm(mainWindow);
    PropLblForm = new TPropLblForm(mainWindow);
    PropShiftForm = new TPropShiftForm(mainWindow);
    CalcForm = new TCalcForm(mainWindow);
    PropTxtForm = new TPropTxtForm(mainWindow);
    PropLEDForm = new TPropLEDForm(activeScreen, mainWindow);
    PropShpForm = new TPropShpForm(mainWindow);

    Hooks.Exec = [this](QDialog& dialog) {
        dialog.adjustSize();
        if (mainWindow_)
            dialog.move(mainWindow_->geometry().center() - dialog.rect().center());
        return dialog.exec();
    };
    Hooks.PickColor = [this](TColor& color) {
        const QColor picked = QColorDialog::getColor(ToQColor(color), mainWindow_);
        if (!picked.isValid())
            return false;
        color = FromQColor(picked);
        return true;
    };
    Hooks.Notice = [this](const QString& text) { QMessageBox::warning(mainWindow_, msg::Warning(), text); };
    Hooks.ShowError = [this](const QString& text) {
        QMessageBox::critical(mainWindow_, mainWindow_ ? mainWindow_->windowTitle() : QString(), text);
    };
    PropBarForm->PictureName = [this] {
        return Hooks.PictureName ? Hooks.PictureName(QString()) : QString();
    };
    PropBarForm->ShowError = [this](const QString& text) { Report(text); };
}

int TPropDialogs::Show(QDialog& dialog)
{
    // Only the OK button gives OK: a result left from the last use must not count.
    dialog.setResult(QDialog::Rejected);
    return Hooks.Exec ? Hooks.Exec(dialog) : QDialog::Rejected;
}

void TPropDialogs::Report(const QString& text) const
{
    if (Hooks.ShowError)
        Hooks.ShowError(text);
}

void TPropDialogs::Notice(const QString& text) const
{
    if (Hooks.Notice)
        Hooks.Notice(text);
}

QList<TElementEdit> TPropDialogs::EditProperties(const QList<TElement*>& elements)
{
    if (elements.isEmpty())
        return {};
    const TElement& first = *elements.first();
    const std::optional<TElementData> edited = EditProperties(first);
    if (!edited)
        return {};
    const TElementData before = first.Data();
    QList<TElementEdit> edits{{elements.first(), *edited}};
    for (TElement* other : elements.mid(1)) {
        const TElementCopy copy(*other);
        ApplyChangedFields(*copy, before, *edited);
        edits.append({other, copy.Data()});
    }
    return edits;
}

std::optional<TElementData> TPropDialogs::EditProperties(const TElement& element)
{
    const TElementCopy copy(element);
    try {
        if (!Edit(element, *copy))
            return std::nullopt;
    } catch (const TError& error) {
        Report(error.Message());
        return std::nullopt;
    }
    return copy.Data();
}

bool TPropDialogs::Edit(const TElement& e, TElement& copy)
{
    // The live windows show their changes on the copy, and let go of it when they are done.
    struct TPreview
    {
        TPreview(TPropForm* form, TElement* copy) : Form(form) { Form->SetPreviewed(copy); }
        ~TPreview() { Form->SetPreviewed(nullptr); }
        TPropForm* Form;
    };
    switch (e.Kind) {
    case ekDRO: {
        const QString message = PropTxtForm->Fill(e, false);
        if (!message.isEmpty())
            Notice(message);
        if (Show(*PropTxtForm) != QDialog::Accepted)
            return false;
        PropTxtForm->WriteBack(copy, false);
        return true;
    }
    case ekLED: {
        const TPreview preview(PropLEDForm, &copy);
        PropLEDForm->Fill(e);
        if (Show(*PropLEDForm) != QDialog::Accepted)
            return false;
        PropLEDForm->WriteBack(copy);
        return true;
    }
    case ekBar: {
        const TPreview preview(PropBarForm, &copy);
        PropBarForm->Fill(e);
        if (Show(*PropBarForm) != QDialog::Accepted)
            return false;
        PropBarForm->WriteBack(copy);
        return true;
    }
    case ekShift:
        PropShiftForm->Fill(e);
        if (Show(*PropShiftForm) != QDialog::Accepted)
            return false;
        PropShiftForm->WriteBack(copy);
        return true;
    case ekStatus:
    case ekClock:
        PropTimeForm->Fill(e);
        if (Show(*PropTimeForm) != QDialog::Accepted)
            return false;
        PropTimeForm->WriteBack(copy);
        return true;
    case ekText:
        PropLblForm->Fill(e);
        if (Show(*PropLblForm) != QDialog::Accepted)
            return false;
        PropLblForm->WriteBack(copy);
        return true;
    case ekShape:
        PropShpForm->Fill(e);
        if (Show(*PropShpForm) != QDialog::Accepted)
            return false;
        PropShpForm->WriteBack(copy);
        return true;
    case ekImage:
        return ImagePicture(copy);
    default:
        return false;
    }
}

bool TPropDialogs::ImagePicture(TElement& e)
{
    const QString typed = e.LostText();
    QString file =
        Hooks.PictureName ? Hooks.PictureName(typed.isEmpty() ? FromCodePage(e.Text) : typed) : QString();
    if (file.isEmpty())
        return false;
    e.LoadPicture(file); // a picture that cannot be decoded throws
    // Neither BMP, JPEG nor PNG (or still missing): an element of no size could not be found again.
    if (e.Picture.isNull())
        throw TError(propmsg::NoPicture(file));
    e.SetText(ToCodePage(file));
    e.TypedText = CharactersNotInCodePage(file).isEmpty() ? QString() : file;
    e.SetPanelSize(e.Picture.width(), e.Picture.height());
    return true;
}

std::optional<TColor> TPropDialogs::PickBackgroundColor(const TLCD& screen)
{
    TColor color = screen.BackgroundColor;
    if (!Hooks.PickColor || !Hooks.PickColor(color))
        return std::nullopt;
    return color;
}

std::optional<TElementData> TPropDialogs::EditPowerFailDro(const TElement& dro)
{
    const QString message = PropTxtForm->Fill(dro, true);
    if (!message.isEmpty())
        Notice(message);
    if (Show(*PropTxtForm) != QDialog::Accepted)
        return std::nullopt;
    const TElementCopy copy(dro);
    try {
        PropTxtForm->WriteBack(*copy, true);
    } catch (const TError& error) {
        Report(error.Message());
        return std::nullopt;
    }
    return copy.Data();
}

void TPropDialogs::ShowCalculator()
{
    Show(*CalcForm);
}
