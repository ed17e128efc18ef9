/*
 * Builds the frame the element property dialogs share: a modal tool window with OK and Cancel
 * wired to accept and reject, a title that falls back to a translated default, and helpers that
 * make named spin boxes, colour boxes, captions and a red code-page note. An optional preview
 * label draws the element copy set through SetPreviewed. The free functions turn 32-bit floats
 * into display text and parse typed text back, always through the C locale, so "." is the only
 * separator.
 */
#include "dialogs/propform.h"

#include "base/codepage.h"
#include "dialogs/propmessages.h"
#include "document/elementcopy.h"
#include "model/render.h"
#include "widgets/colorbox.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QLocale>
#include <QPushButton>
#include <QSpinBox>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>

TPropForm::TPropForm(const QString& objectName, QWidget* parent) : QDialog(parent)
{
    setObjectName(objectName);
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);

    Button1 = new QPushButton(this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setDefault(true);
    Button2 = new QPushButton(this);
    Button2->setObjectName(QStringLiteral("Button2"));
    // Button2's reject is the same result QDialog gives for the close box and Escape.
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
    // The texts are set once here and again on every LanguageChange.
    RetranslateCommon();
}

void TPropForm::RetranslateCommon()
{
    // An empty title_ falls back to the translated default; SetTitle applies the same rule when it
    // sets the title.
    setWindowTitle(title_.isEmpty() ? tr("Properties") : title_);
    Button1->setText(tr("OK"));
    Button2->setText(tr("Cancel"));
}

void TPropForm::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        RetranslateCommon();
    QDialog::changeEvent(event);
}

void TPropForm::SetTitle(const QString& title)
{
    title_ = title;
    setWindowTitle(title_.isEmpty() ? tr("Properties") : title_);
}

void TPropForm::SetPreviewed(TElement* copy)
{
    previewed_ = copy;
    // Setting a copy or null redraws at once; in a window without a preview box ShowPreview
    // returns at once.
    ShowPreview();
}

QLabel* TPropForm::PreviewBox()
{
    // Each call makes a new label and points lbPreview at it, so ShowPreview draws only into the
    // latest one.
    lbPreview = new QLabel(this);
    lbPreview->setObjectName(QStringLiteral("lbPreview"));
    lbPreview->setAlignment(Qt::AlignCenter);
    lbPreview->setMinimumSize(40, 40);
    return lbPreview;
}

void TPropForm::ShowPreview()
{
    if (!lbPreview)
        return;
    if (!previewed_) {
        lbPreview->clear();
        return;
    }
    // Drawn at the element's own size, from the corner of a copy of its own.
    const TElementCopy shown(*previewed_);
    // Left and Top are zeroed on shown, so the element is drawn from the image's top-left corner.
    shown->Left = shown->Top = 0;
    // qMax keeps a zero width or height at 1 pixel, so the image is never null. The window colour
    // fills whatever the element leaves undrawn.
    QImage image(qMax(1, shown->Width), qMax(1, shown->Height), QImage::Format_RGB32);
    image.fill(palette().color(QPalette::Window));
    DrawElement(image, *shown);
    lbPreview->setPixmap(QPixmap::fromImage(image));
}

QSpinBox* TPropForm::Spin(const char* name, int min, int max)
{
    auto* spin = new QSpinBox(this);
    spin->setObjectName(QString::fromLatin1(name));
    spin->setRange(min, max);
    // With keyboard tracking on, valueChanged fires on every typed digit and not only when editing
    // ends.
    spin->setKeyboardTracking(true);
    return spin;
}

TColorBox* TPropForm::ColorBox(const char* name)
{
    auto* box = new TColorBox(this);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

QLabel* TPropForm::Caption()
{
    return new QLabel(this);
}

void TPropForm::Explain(QWidget* caption, QWidget* box, const QString& tip)
{
    caption->setToolTip(tip);
    box->setToolTip(tip);
}

QLabel* TPropForm::CodePageNote(const char* name)
{
    auto* note = new QLabel(this);
    note->setObjectName(QString::fromLatin1(name));
    QPalette pal = note->palette();
    pal.setColor(QPalette::WindowText, Qt::red);
    note->setPalette(pal);
    note->hide();
    return note;
}

void TPropForm::UpdateCodePageNote(QLabel* note, const QString& typed)
{
    const QString missing = CharactersNotInCodePage(typed);
    // An empty result clears the text and hides the note.
    note->setText(missing.isEmpty() ? QString() : propmsg::NotInCodePage(missing));
    note->setVisible(!missing.isEmpty());
}

QHBoxLayout* TPropForm::ButtonRow()
{
    auto* row = new QHBoxLayout;
    // The stretch pushes both buttons to the right edge.
    row->addStretch();
    row->addWidget(Button1);
    row->addWidget(Button2);
    return row;
}

std::optional<QString> FixedText(float value, int decimals, int significant)
{
    const double v = value;
    if (!std::isfinite(v))
        return std::nullopt;
    const QLocale c = QLocale::c();
    // floor(log10|v|) + 1 counts the integer digits: 123456 gives 6, so with significant 4 it
    // prints as "1.235e+05". Zero is skipped because log10(0) is minus infinity.
    if (v != 0.0 && std::floor(std::log10(std::fabs(v))) + 1 > significant)
        return c.toString(v, 'g', significant);
    // Rounded to the significant digits first, then padded to the decimals: 400.5278f (exactly
    // 400.527801513...) becomes 400.527802.
    const double rounded = c.toDouble(c.toString(v, 'g', significant));
    return c.toString(rounded, 'f', decimals);
}

std::optional<QString> ShortestText(float value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    // Fixed notation of FLT_MAX has 39 digits before the point; the smallest subnormal needs 45 after
    // it for its shortest form. 64 is room for either, with the sign and the point.
    std::array<char, 64> buffer{};
    const auto [end, error] =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed);
    if (error != std::errc())
        return std::nullopt;
    return QString::fromLatin1(buffer.data(), end - buffer.data());
}

std::optional<float> ParseFloatText(const QString& text)
{
    QLocale c = QLocale::c();
    // Rejecting group separators makes "1,000" fail instead of reading as 1000.
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    const QString trimmed = text.trimmed();
    // The locale would take "nan" and "inf"; a typed value is a number.
    for (const QChar ch : trimmed)
        if (!(ch.isDigit() || ch == u'.' || ch == u'-' || ch == u'+' || ch == u'e' || ch == u'E'))
            return std::nullopt;
    bool ok = false;
    const double v = c.toDouble(trimmed, &ok);
    // Values beyond the float range are refused here rather than turned into infinity by the cast
    // below.
    if (!ok || !std::isfinite(v) || std::fabs(v) > double(std::numeric_limits<float>::max()))
        return std::nullopt;
    return float(v);
}
