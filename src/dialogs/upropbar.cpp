/*
 * Builds the bar element's property window: four picture swatches (red, yellow, green, background)
 * in a fixed area, spin boxes for order, size, percentages, maximum and a test value, a preview
 * box, and a button that restores the default pictures. Fill loads an element into the controls
 * and clears each swatch's changed flag and file name. Double-clicking a swatch loads a picture
 * through PictureName and marks that swatch changed. WriteBack copies only the changed pictures,
 * with their files, plus all the numbers into an element. The event filter calls Test after clicks
 * and key releases in the number boxes, so the preview copy follows the typing.
 */
#include "dialogs/upropbar.h"

#include "dialogs/barswatch.h"
#include "model/elementkind.h"
#include "model/render.h"
#include "base/terror.h"
#include "model/tlcd.h"
#include "base/picturefile.h"
#include "base/urgb.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {
// The background swatch is as tall as the three stacked swatches: green sits at y 51, and 51 + 20
// = 71.
constexpr int SwatchW = 22, SwatchH = 20, BkgSwatchH = 71, SwatchGap = 4;
// Swatch order in the marks and files: red, yellow, green, background.
enum { iRed, iYellow, iGreen, iBkg };
} // namespace

TPropBarForm::TPropBarForm(QWidget* parent) : TPropForm(QStringLiteral("PropBarForm"), parent)
{
    // The default pictures are kept so that Fill and DefaultColors can show them again.
    bsGreen = DefaultBarPicture(BarSegment::Green);
    bsYellow = DefaultBarPicture(BarSegment::Yellow);
    bsRed = DefaultBarPicture(BarSegment::Red);
    bsBkg = DefaultBarPicture(BarSegment::Bkg);

    cxOrder = Spin("cxOrder", proprange::OrderMin, proprange::OrderMax);
    // Wider values can be typed; the change handler sets them back to the bar's limit.
    cxW = Spin("cxW", proprange::SizeMin, proprange::SizeMax);
    cxH = Spin("cxH", proprange::SizeMin, proprange::SizeMax);

    auto* swatchArea = new QWidget(this);
    swatchArea->setObjectName(QStringLiteral("SwatchArea"));
    // The area is wide enough for a swatch at MaxBarWidth, the gap and the background swatch, so
    // widening the bar never resizes the window.
    swatchArea->setFixedSize(MaxBarWidth + SwatchGap + SwatchW, BkgSwatchH);
    shRed = new TBarSwatch("shRed", QSize(SwatchW, SwatchH), swatchArea);
    shYellow = new TBarSwatch("shYellow", QSize(SwatchW, SwatchH), swatchArea);
    shGreen = new TBarSwatch("shGreen", QSize(SwatchW, SwatchH), swatchArea);
    shBkg = new TBarSwatch("shBkg", QSize(SwatchW, BkgSwatchH), swatchArea);
    shRed->move(0, 0);
    // (71 − 20) / 2 = 25 puts the yellow swatch midway between red and green.
    shYellow->move(0, (BkgSwatchH - SwatchH) / 2);
    shGreen->move(0, BkgSwatchH - SwatchH);
    shBkg->move(SwatchW + SwatchGap, 0);
    swatches_ = {shRed, shYellow, shGreen, shBkg};
    for (TBarSwatch* s : swatches_)
        connect(s, &TBarSwatch::DoubleClicked, this, [this, s] { PickPicture(s); });
    shRed->SetPicture(bsRed);
    shYellow->SetPicture(bsYellow);
    shGreen->SetPicture(bsGreen);
    shBkg->SetPicture(bsBkg);

    cxRPct = Spin("cxRPct", 0, 100);
    cxYPct = Spin("cxYPct", 0, 100);
    cxMaxVal = Spin("cxMaxVal", 0, 65535);
    // This range is replaced by Fill, which sets the maximum to the bar's MaxVal.
    cxValue = Spin("cxValue", 0, 100);
    lbTest_ = Caption();
    {
        QFont bold = lbTest_->font();
        bold.setBold(true);
        lbTest_->setFont(bold);
        QPalette pal = lbTest_->palette();
        pal.setColor(QPalette::WindowText, Qt::red);
        lbTest_->setPalette(pal);
    }
    Button3 = new QPushButton(this);
    Button3->setObjectName(QStringLiteral("Button3"));

    auto* size = new QGridLayout;
    size->addWidget(lbOrder_ = Caption(), 0, 0);
    size->addWidget(cxOrder, 0, 1);
    size->addWidget(lbW_ = Caption(), 1, 0);
    size->addWidget(cxW, 1, 1);
    size->addWidget(lbH_ = Caption(), 2, 0);
    size->addWidget(cxH, 2, 1);
    auto* top = new QHBoxLayout;
    top->addWidget(swatchArea, 0, Qt::AlignTop);
    top->addSpacing(8);
    top->addLayout(size);
    top->addWidget(PreviewBox());

    auto* numbers = new QGridLayout;
    numbers->addWidget(lbRed_ = Caption(), 0, 0);
    numbers->addWidget(cxRPct, 0, 1);
    numbers->addWidget(lbYellow_ = Caption(), 1, 0);
    numbers->addWidget(cxYPct, 1, 1);
    numbers->addWidget(lbMax_ = Caption(), 2, 0);
    numbers->addWidget(cxMaxVal, 2, 1);
    numbers->addWidget(lbTest_, 3, 0);
    numbers->addWidget(cxValue, 3, 1);

    auto* column = new QVBoxLayout(this);
    column->addLayout(top);
    column->addLayout(numbers);
    column->addWidget(Button3);
    column->addLayout(ButtonRow());
    column->setSizeConstraint(QLayout::SetFixedSize);

    connect(cxW, &QSpinBox::valueChanged, this, &TPropBarForm::WidthChanged);
    connect(Button3, &QPushButton::clicked, this, &TPropBarForm::DefaultColors);
    // The spin box and its inner line edit are both filtered, so a click on the arrows and a key
    // typed into the text each reach eventFilter.
    for (QSpinBox* spin : {cxRPct, cxYPct, cxValue, cxMaxVal}) {
        spin->installEventFilter(this);
        if (QLineEdit* edit = spin->findChild<QLineEdit*>())
            edit->installEventFilter(this);
    }
    // Run once for the starting width, so the swatches are sized before any Fill.
    WidthChanged(cxW->value());
    Retranslate();
}

void TPropBarForm::Retranslate()
{
    lbOrder_->setText(tr("Order No"));
    lbW_->setText(tr("W"));
    lbH_->setText(tr("H"));
    lbRed_->setText(tr("Red %"));
    lbYellow_->setText(tr("Yellow %"));
    lbMax_->setText(tr("Maximum"));
    lbTest_->setText(tr("Test:"));
    Button3->setText(tr("Default colors"));
}

void TPropBarForm::changeEvent(QEvent* event)
{
    TPropForm::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        Retranslate();
}

bool TPropBarForm::eventFilter(QObject* watched, QEvent* event)
{
    // A click into a box (its arrows step it on the press) or a released key: the bar shows the
    // numbers as they now stand.
    if (event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::KeyRelease) {
        // The event is handled first, so the box has stepped or taken the key before Test reads
        // its value.
        const bool result = TPropForm::eventFilter(watched, event);
        Test();
        return result;
    }
    return TPropForm::eventFilter(watched, event);
}

void TPropBarForm::WidthChanged(int value)
{
    if (value > MaxBarWidth) {
        cxW->setValue(MaxBarWidth); // comes back here with the limit
        return;
    }
    // Only the three colour swatches take the bar's width; the background swatch keeps its own.
    for (TBarSwatch* s : {shRed, shYellow, shGreen})
        s->setFixedWidth(value);
    // The background swatch sits one gap to the right of the bar: width 100 puts it at x 104.
    shBkg->move(value + SwatchGap, 0);
}

int TPropBarForm::SwatchIndex(const TBarSwatch* swatch) const
{
    // Returns -1 for a swatch that is not one of this window's four.
    for (int i = 0; i < int(swatches_.size()); ++i)
        if (swatches_[size_t(i)] == swatch)
            return i;
    return -1;
}

bool TPropBarForm::SwatchChanged(const TBarSwatch* swatch) const
{
    const int i = SwatchIndex(swatch);
    return i >= 0 && changed_[size_t(i)];
}

QString TPropBarForm::SwatchFile(const TBarSwatch* swatch) const
{
    const int i = SwatchIndex(swatch);
    return i >= 0 ? files_[size_t(i)] : QString();
}

void TPropBarForm::Fill(const TElement& e)
{
    const int z = e.Zoom();
    // The element's sizes include its zoom, so they are divided for display: Width 200 at zoom 2
    // shows 100.
    cxW->setValue(e.Width / z);
    cxH->setValue(e.Height / z);
    // The order number shows one-based; WriteBack takes the 1 off again.
    cxOrder->setValue(e.OrderNo + 1);
    // A null picture shows the default, while the element's own picture stays null.
    shRed->SetPicture(e.RedPic.isNull() ? bsRed : e.RedPic);
    shYellow->SetPicture(e.YellowPic.isNull() ? bsYellow : e.YellowPic);
    shGreen->SetPicture(e.GreenPic.isNull() ? bsGreen : e.GreenPic);
    shBkg->SetPicture(e.BkgPic.isNull() ? bsBkg : e.BkgPic);
    cxMaxVal->setValue(e.MaxVal);
    // The test value can go up to the maximum found now; changing the maximum later does not move it.
    cxValue->setMaximum(cxMaxVal->value());
    // The float test value is rounded to the integer a spin box holds, and the maximum set just
    // above clamps it.
    cxValue->setValue(RoundHalfEven(e.Value));
    cxRPct->setValue(e.RedPct);
    cxYPct->setValue(e.YellowPct);
    // Clearing the flags means only pictures picked after this Fill are written back.
    changed_.fill(false);
    files_.fill(QString());
}

void TPropBarForm::WriteBack(TElement& e) const
{
    QImage* pictures[] = {&e.RedPic, &e.YellowPic, &e.GreenPic, &e.BkgPic};
    QString* files[] = {&e.RedPicFile, &e.YellowPicFile, &e.GreenPicFile, &e.BkgPicFile};
    for (size_t i = 0; i < swatches_.size(); ++i) {
        // An unchanged swatch leaves the element's picture and file name as they were, so a null
        // picture shown as the default stays null.
        if (!changed_[i])
            continue;
        *pictures[i] = swatches_[i]->Picture().copy();
        *files[i] = files_[i];
    }
    e.Value = float(cxValue->value());
    e.MaxVal = quint16(cxMaxVal->value());
    e.RedPct = quint8(cxRPct->value());
    e.YellowPct = quint8(cxYPct->value());
    // The sizes go over as shown, without the zoom that Fill divided out.
    e.SetPanelSize(cxW->value(), cxH->value());
    e.SetOrderNo(qint16(cxOrder->value() - 1));
}

void TPropBarForm::PickPicture(TBarSwatch* swatch)
{
    const int i = SwatchIndex(swatch);
    // Nothing happens for a swatch outside this window or without a name provider; an empty name
    // leaves everything as it was.
    if (i < 0 || !PictureName)
        return;
    const QString file = PictureName();
    if (file.isEmpty())
        return;
    QImage picture;
    try {
        // A load error goes to ShowError if one is set, and the swatch and its flags stay as they
        // were.
        picture = LoadPictureFile(file);
    } catch (const TError& error) {
        if (ShowError)
            ShowError(error.Message());
        return;
    }
    // A segment picture is one row, stretched over the segment: only the top row counts. Its
    // transparency stays until it is drawn on its screen.
    if (!picture.isNull()) {
        // A 30×20 picture becomes 30×1 here.
        picture = picture.copy(0, 0, picture.width(), 1);
        if (!picture.hasAlphaChannel())
            picture = To24bit(picture);
    }
    swatch->SetPicture(picture);
    // The flag and the file name are what WriteBack copies for this swatch.
    changed_[size_t(i)] = true;
    files_[size_t(i)] = file;
}

void TPropBarForm::DefaultColors()
{
    shRed->SetPicture(bsRed);
    shGreen->SetPicture(bsGreen);
    shYellow->SetPicture(bsYellow);
    shBkg->SetPicture(bsBkg);
    // All four are marked changed with no file, so WriteBack stores the default pictures and empty
    // file names.
    changed_.fill(true);
    files_.fill(QString());
}

void TPropBarForm::Test()
{
    TElement* e = Previewed();
    // Only a bar copy is updated; with no copy set, Test does nothing.
    if (!e || e->Kind != ekBar)
        return;
    // Only the four number fields go to the preview copy; size, order and pictures are left as
    // they are.
    e->YellowPct = quint8(cxYPct->value());
    e->RedPct = quint8(cxRPct->value());
    e->Value = float(cxValue->value());
    e->MaxVal = quint16(cxMaxVal->value());
    ShowPreview();
}
