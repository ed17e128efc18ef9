/*
 * Creates the property windows once and runs every element edit through them. EditProperties makes
 * a copy of the first selected element, and Edit picks the window for its kind. Edit fills that
 * window from each selected element so that differing fields show as mixed, previews on the copy,
 * and on OK writes the window into the copy. The copy's data becomes the first edit, and the
 * changed fields are applied to copies of the other elements. Every modal step goes through Hooks;
 * the constructor fills Hooks with defaults, and a test can replace them.
 */
#include "dialogs/uproperties.h"

#include "dialogs/mixedfields.h"
#include "dialogs/propmessages.h"
#include "document/clipboard.h"
#include "model/align.h"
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

// The windows are made with the main window as their parent, and only the LED window receives the
// active-screen function.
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

    // adjustSize runs first so that dialog.rect() has its final size before centring; for example,
    // with a main window centred at (500,400) and a dialog rect centred at (150,100), the dialog
    // moves to (350,300).
    Hooks.Exec = [this](QDialog& dialog) {
        dialog.adjustSize();
        if (mainWindow_)
            dialog.move(mainWindow_->geometry().center() - dialog.rect().center());
        return dialog.exec();
    };
    // The colour dialog returns an invalid QColor when cancelled; `color` is then left as it was
    // and false is returned.
    Hooks.PickColor = [this](TColor& color) {
        const QColor picked = QColorDialog::getColor(ToQColor(color), mainWindow_);
        if (!picked.isValid())
            return false;
        color = FromQColor(picked);
        return true;
    };
    Hooks.Notice = [this](const QString& text) { QMessageBox::warning(mainWindow_, msg::Warning(), text); };
    Hooks.ShowError = [this](const QString& text) {
        // Without a main window the message box has an empty title.
        QMessageBox::critical(mainWindow_, mainWindow_ ? mainWindow_->windowTitle() : QString(), text);
    };
    // The bar window asks for a file with no preset; without a PictureName hook it gets an empty
    // name, which it treats as cancelled.
    PropBarForm->PictureName = [this] {
        return Hooks.PictureName ? Hooks.PictureName(QString()) : QString();
    };
    // The bar window's decoding errors go through Report, so a replaced ShowError hook receives
    // them as well.
    PropBarForm->ShowError = [this](const QString& text) { Report(text); };
}

int TPropDialogs::Show(QDialog& dialog)
{
    // Only the OK button gives OK: a result left from the last use must not count.
    dialog.setResult(QDialog::Rejected);
    // Without an Exec hook every window counts as cancelled, so no edit is ever applied.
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

QString TPropDialogs::Title(const QList<const TElement*>& elements)
{
    // A default QRect is null, and uniting it with another rectangle gives that rectangle; so for
    // boxes (10,10,20,5) and (40,12,10,10) the title reads X:10 Y:10 W:40 H:12.
    QRect box;
    for (const TElement* e : elements) {
        const TPanelBox b = PanelBox(*e);
        box |= QRect(b.X, b.Y, b.W, b.H);
    }
    // Needs at least one element; only the first letter is raised, and an empty kind name stays
    // empty.
    QString kind = KindName(elements.first()->Kind);
    if (!kind.isEmpty())
        kind[0] = kind[0].toUpper();
    const QString place = QStringLiteral("X:%1 Y:%2 W:%3 H:%4").arg(box.x()).arg(box.y()).arg(box.width()).arg(box.height());
    if (elements.size() == 1)
        return tr("%1: %2").arg(kind, place);
    return tr("%1 elements, %2: %3").arg(elements.size()).arg(kind, place);
}

QList<TElementEdit> TPropDialogs::EditProperties(const QList<TElement*>& elements)
{
    // An empty selection opens no window and gives no edits.
    if (elements.isEmpty())
        return {};
    const TElement& first = *elements.first();
    // The window works only on this copy; the selected elements are passed to Edit as const
    // pointers and are only read.
    const TElementCopy copy(first);
    // A TError raised while the window runs or writes back is reported through ShowError and
    // yields no edits at all.
    try {
        if (!Edit({elements.cbegin(), elements.cend()}, *copy))
            return {};
    } catch (const TError& error) {
        Report(error.Message());
        return {};
    }
    // The first element's unchanged data and the copy's edited data are compared so that each
    // other element takes only the fields the user changed; for example, with three LEDs of
    // different On colours where only Off was changed, each LED keeps its own On colour.
    const TElementData before = first.Data(), edited = copy.Data();
    // The first element takes the whole edited data.
    QList<TElementEdit> edits{{elements.first(), edited}};
    for (TElement* other : elements.mid(1)) {
        const TElementCopy changed(*other);
        ApplyChangedFields(*changed, before, edited);
        edits.append({other, changed.Data()});
    }
    return edits;
}

std::optional<TElementData> TPropDialogs::EditProperties(const TElement& element)
{
    TElement& e = const_cast<TElement&>(element); // read only: the window writes into a copy
    const QList<TElementEdit> edits = EditProperties(QList<TElement*>{&e});
    // An empty list means Cancel or a reported error.
    if (edits.isEmpty())
        return std::nullopt;
    return edits.first().Data;
}

bool TPropDialogs::Edit(const QList<const TElement*>& elements, TElement& copy)
{
    const TElement& e = *elements.first();
    // An image opens no property window: the picture file dialog writes straight into the copy.
    if (e.Kind == ekImage)
        return ImagePicture(copy);
    // The window of the kind, how it is filled from an element and written into one.
    TPropForm* form = nullptr;
    std::function<QString(const TElement&)> fill;
    std::function<void(TElement&)> writeBack;
    // Windows whose Fill gives no message are wrapped to return an empty one, so every kind shares
    // the DRO's fill signature.
    auto plain = [&](auto* window) {
        form = window;
        fill = [window](const TElement& from) {
            window->Fill(from);
            return QString();
        };
        writeBack = [window](TElement& into) { window->WriteBack(into); };
    };
    switch (e.Kind) {
    // The text window's flag is false here and true in EditPowerFailDro, which fills it for the
    // power-fail screen's DRO.
    case ekDRO:
        form = PropTxtForm;
        fill = [this](const TElement& from) { return PropTxtForm->Fill(from, false); };
        writeBack = [this](TElement& into) { PropTxtForm->WriteBack(into, false); };
        break;
    case ekLED:
        plain(PropLEDForm);
        break;
    case ekBar:
        plain(PropBarForm);
        break;
    case ekShift:
        plain(PropShiftForm);
        break;
    // The status and clock kinds share the time window.
    case ekStatus:
    case ekClock:
        plain(PropTimeForm);
        break;
    case ekText:
        plain(PropLblForm);
        break;
    case ekShape:
        plain(PropShpForm);
        break;
    // A kind without a window returns false, so EditProperties gives no edits.
    default:
        return false;
    }
    // Filled from every element in turn, so that what differs between them shows as mixed, and
    // last from the one the window edits.
    TMixedFields mixed(*form);
    // TMixedFields reads the window after each fill; the first element is filled last, so the
    // window ends up holding its values.
    for (const TElement* other : elements.mid(1)) {
        fill(*other);
        mixed.Take();
    }
    // Only the message from filling the first element is shown; messages from filling the others
    // are dropped.
    const QString message = fill(e);
    mixed.Take();
    mixed.ShowMixed();
    if (!message.isEmpty())
        Notice(message);
    form->SetTitle(Title(elements));
    // The live windows show their changes on the copy, and let go of it when they are done.
    struct TPreview
    {
        // The destructor clears the preview on every way out, including Cancel and an exception
        // from Show, so the window never keeps pointing at the copy.
        TPreview(TPropForm* form, TElement* copy) : Form(form) { Form->SetPreviewed(copy); }
        ~TPreview() { Form->SetPreviewed(nullptr); }
        TPropForm* Form;
    } preview(form, &copy);
    // On Cancel the copy may hold previewed changes, but false makes EditProperties discard it.
    if (Show(*form) != QDialog::Accepted)
        return false;
    // The mixed fields are put back before writeBack, so a mixed field left alone does not carry
    // the first element's value to the others.
    mixed.PutBack();
    writeBack(copy);
    return true;
}

bool TPropDialogs::ImagePicture(TElement& e)
{
    // The preset is the text as typed when the code page lost characters of it, and otherwise the
    // stored text decoded.
    const QString typed = e.LostText();
    QString file =
        Hooks.PictureName ? Hooks.PictureName(typed.isEmpty() ? FromCodePage(e.Text) : typed) : QString();
    // An empty name means the dialog was cancelled.
    if (file.isEmpty())
        return false;
    e.LoadPicture(file); // a picture that cannot be decoded throws
    // Neither BMP, JPEG nor PNG (or still missing): an element of no size could not be found again.
    if (e.Picture.isNull())
        throw TError(propmsg::NoPicture(file));
    // As with labels, the name is stored in the code page, and TypedText keeps the full name only
    // when some character would not fit.
    e.SetText(ToCodePage(file));
    e.TypedText = CharactersNotInCodePage(file).isEmpty() ? QString() : file;
    // The element's panel size becomes the picture's pixel size.
    e.SetPanelSize(e.Picture.width(), e.Picture.height());
    return true;
}

std::optional<TColor> TPropDialogs::PickBackgroundColor(const TLCD& screen)
{
    TColor color = screen.BackgroundColor;
    // A missing hook counts the same as a cancelled dialog.
    if (!Hooks.PickColor || !Hooks.PickColor(color))
        return std::nullopt;
    return color;
}

std::optional<TElementData> TPropDialogs::EditPowerFailDro(const TElement& dro)
{
    // This window is filled from the one DRO directly, with no mixed fields and no preview, so the
    // copy is made only after OK.
    const QString message = PropTxtForm->Fill(dro, true);
    if (!message.isEmpty())
        Notice(message);
    PropTxtForm->SetTitle(Title({&dro}));
    if (Show(*PropTxtForm) != QDialog::Accepted)
        return std::nullopt;
    // Only the write back is guarded, so a TError here is reported and gives no data.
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
    // The calculator's result is not used.
    Show(*CalcForm);
}
