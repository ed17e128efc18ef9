/*
 * Builds the free-text window and carries a label's text, colours and font between the element and
 * the window. Fill loads the text into the controls, preferring the as-typed text over the
 * code-page text, along with the colours and the font, which goes into font_ and points_.
 * FontClick changes font_ through PickFont. WriteBack stores everything and lets the element
 * resize to its text. The code-page note and the font note are refreshed on each text change,
 * fill, font pick and language change.
 */
#include "dialogs/uproplbl.h"

#include "model/fontcheck.h"
#include "model/telement.h"
#include "base/codepage.h"
#include "widgets/colorbox.h"

#include <QCheckBox>
#include <QEvent>
#include <QFontDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TPropLblForm::TPropLblForm(QWidget* parent) : TPropForm(QStringLiteral("PropLblForm"), parent)
{
    cxText = new QLineEdit(this);
    cxText->setObjectName(QStringLiteral("cxText"));
    lbChars = CodePageNote("lbChars");
    // Each keystroke refreshes the note naming the characters the code page cannot hold.
    connect(cxText, &QLineEdit::textChanged, this,
            [this](const QString& text) { UpdateCodePageNote(lbChars, text); });
    cxBkg = ColorBox("cxBkg");
    cxColor = ColorBox("cxColor");
    Button3 = new QPushButton(this);
    Button3->setObjectName(QStringLiteral("Button3"));
    lbFontNote = new QLabel(this);
    lbFontNote->setObjectName(QStringLiteral("lbFontNote"));
    lbFontNote->setWordWrap(true);

    // Made here too, so that FontDialog is never null, even before the first PickFont or a
    // language change.
    MakeFontDialog();

    PickFont = [this](QFont& font) {
        // Made again for each use: Qt's font dialog takes its title and lists in the language active
        // when it is made and keeps them.
        MakeFontDialog();
        FontDialog->setCurrentFont(font);
        if (FontDialog->exec() != QDialog::Accepted)
            return false;
        font = FontDialog->selectedFont();
        return true;
    };

    auto* grid = new QGridLayout;
    grid->addWidget(cxText, 0, 0, 1, 4);
    grid->addWidget(lbChars, 1, 0, 1, 4);
    grid->addWidget(lbBack_ = Caption(), 2, 0);
    grid->addWidget(cxBkg, 2, 1);
    grid->addWidget(lbText_ = Caption(), 2, 2);
    grid->addWidget(cxColor, 2, 3);
    grid->addWidget(lbFontNote, 3, 0, 1, 4);
    auto* column = new QVBoxLayout(this);
    column->addLayout(grid);
    auto* buttons = ButtonRow();
    buttons->insertWidget(0, Button3);
    column->addLayout(buttons);
    column->setSizeConstraint(QLayout::SetFixedSize);

    connect(Button3, &QPushButton::clicked, this, &TPropLblForm::FontClick);
    Retranslate();
}

void TPropLblForm::MakeFontDialog()
{
    // On the first call FontDialog is null, and deleting a null pointer does nothing.
    delete FontDialog;
    FontDialog = new QFontDialog(this);
    FontDialog->setObjectName(QStringLiteral("FontDialog"));
    // The element keeps face, size and style only, so the dialog offers nothing else: its own
    // (non-native) form is used because only that one lets the effects section be left out. The
    // section is the group of check boxes (strike-out, underline); its title would depend on the
    // interface language.
    FontDialog->setOption(QFontDialog::DontUseNativeDialog);
    for (QGroupBox* group : FontDialog->findChildren<QGroupBox*>())
        if (!group->findChildren<QCheckBox*>().isEmpty())
            group->hide();
}

void TPropLblForm::Retranslate()
{
    lbBack_->setText(tr("Back"));
    lbText_->setText(tr("Text"));
    Button3->setText(tr("Font"));
    UpdateCodePageNote(lbChars, cxText->text());
    UpdateFontNote();
}

void TPropLblForm::UpdateFontNote()
{
    // Nothing to say before an element's font is in the window.
    const TFontStandIn font = filled_ ? FontStandInOf(font_) : TFontStandIn{};
    // The note shows only when another font is drawn in place of the asked one; otherwise its text
    // is cleared as well.
    lbFontNote->setVisible(font.IsStandIn());
    if (!font.IsStandIn())
        lbFontNote->clear();
    else if (font.SameMetrics)
        lbFontNote->setText(tr("\"%1\" is not on this machine: drawn with \"%2\", which has the same widths.")
                                .arg(font.Asked, font.Used));
    else
        lbFontNote->setText(tr("\"%1\" is not on this machine: drawn with \"%2\". Texts may come out wider "
                               "or narrower than where the project was made.")
                                .arg(font.Asked, font.Used));
}

void TPropLblForm::changeEvent(QEvent* event)
{
    TPropForm::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        Retranslate();
        // The font dialog is remade too, so that its title and lists follow the new language.
        MakeFontDialog();
    }
}

void TPropLblForm::FontClick()
{
    // The dialog starts from the font the window holds, not from the element's.
    QFont picked = font_;
    if (PickFont && PickFont(picked)) {
        // Rebuilding from the family alone drops everything else the dialog carried; only the
        // size, bold and italic are taken back.
        font_ = QFont(picked.family());
        // pointSize() is -1 for a font sized in pixels; the earlier points_ then stays, so 12
        // stays 12.
        if (picked.pointSize() > 0)
            points_ = picked.pointSize();
        // A points_ of zero or less leaves QFont's default size, while points_ itself still goes
        // back to the element unchanged.
        if (points_ > 0)
            font_.setPointSize(points_);
        font_.setBold(picked.bold());
        font_.setItalic(picked.italic());
        UpdateFontNote();
    }
}

void TPropLblForm::Fill(const TElement& e)
{
    const QString typed = e.LostText();
    cxText->setText(typed.isEmpty() ? FromCodePage(e.Text) : typed);
    // setText emits textChanged only when the text differs, so without this call a note from an
    // earlier element could stay.
    UpdateCodePageNote(lbChars, cxText->text()); // also when the text did not change
    cxBkg->SetColor(e.BackColor);
    cxColor->SetColor(e.TextColor);
    font_ = QFont(e.FontName);
    // Set before UpdateFontNote, so that the note speaks of this element's font.
    filled_ = true;
    // points_ keeps FontSize as it is even when it is zero, while font_ takes only a positive
    // size.
    points_ = e.FontSize;
    if (e.FontSize > 0)
        font_.setPointSize(e.FontSize);
    font_.setBold(e.FontBold);
    font_.setItalic(e.FontItalic);
    UpdateFontNote();
}

void TPropLblForm::WriteBack(TElement& e) const
{
    e.SetText(ToCodePage(cxText->text()));
    // TypedText stays empty whenever every character fits the code page.
    e.TypedText = CharactersNotInCodePage(cxText->text()).isEmpty() ? QString() : cxText->text();
    e.BackColor = cxBkg->Color();
    e.FontName = font_.family();
    e.FontSize = points_;
    e.FontBold = font_.bold();
    e.FontItalic = font_.italic();
    e.TextColor = cxColor->Color();
    // Runs last because the size follows the text and font set above.
    e.UpdateSize();
}
