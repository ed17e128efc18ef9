/*
 * Builds the LED window and moves an LED's order number, colours, mode and blink interval between
 * the element and the window. LiveUpdate copies changes to the colours, mode and interval onto the
 * previewed element at once. WriteBack stores all of them on OK. A timer started in the
 * constructor calls BlinkTick each BlinkPeriod. BlinkTick blinks the active screen and the
 * previewed element's screen, and redraws the preview when that blink counts above zero.
 */
#include "dialogs/upropled.h"

#include "model/blink.h"
#include "model/tlcd.h"
#include "widgets/colorbox.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

TPropLEDForm::TPropLEDForm(std::function<TLCD*()> activeScreen, QWidget* parent)
    : TPropForm(QStringLiteral("PropLEDForm"), parent), activeScreen_(std::move(activeScreen))
{
    // The order number is shown from 1: Fill adds 1 and WriteBack takes 1 away, so an OrderNo of 0
    // shows as 1.
    cxOrder = Spin("cxOrder", proprange::OrderMin, proprange::OrderMax);
    cxOn = ColorBox("cxOn");
    cxOff = ColorBox("cxOff");
    cxMode = new QComboBox(this);
    cxMode->setObjectName(QStringLiteral("cxMode"));
    cxMode->setEditable(false);
    // The item's index is the LED mode; Retranslate() renames the items in place.
    cxMode->addItems({QString(), QString()});
    lbEx = Caption();
    lbEx->setObjectName(QStringLiteral("lbEx"));
    // Milliseconds in 16 bits, stepped by tens; the text is never typed into.
    cxInterval = Spin("cxInterval", 10, 65530);
    cxInterval->setSingleStep(10);
    // When the spin box has no line edit child, its text stays editable.
    if (auto* edit = cxInterval->findChild<QLineEdit*>())
        edit->setReadOnly(true);

    auto* grid = new QGridLayout;
    grid->addWidget(lbOrder_ = Caption(), 0, 0);
    grid->addWidget(cxOrder, 0, 1);
    grid->addWidget(lbOn_ = Caption(), 1, 0);
    grid->addWidget(cxOn, 1, 1);
    grid->addWidget(lbOff_ = Caption(), 2, 0);
    grid->addWidget(cxOff, 2, 1);
    grid->addWidget(lbMode_ = Caption(), 3, 0);
    grid->addWidget(cxMode, 3, 1);
    grid->addWidget(lbEx, 4, 0);
    grid->addWidget(cxInterval, 4, 1);
    auto* column = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addLayout(grid);
    top->addWidget(PreviewBox());
    column->addLayout(top);
    column->addLayout(ButtonRow());
    column->setSizeConstraint(QLayout::SetFixedSize);

    connect(cxOn, &TColorBox::ColorChanged, this, &TPropLEDForm::LiveUpdate);
    connect(cxOff, &TColorBox::ColorChanged, this, &TPropLEDForm::LiveUpdate);
    // activated fires only on a user's choice, not on setCurrentIndex in Fill, so filling never
    // writes into the preview.
    connect(cxMode, &QComboBox::activated, this, &TPropLEDForm::LiveUpdate);
    // The box is only stepped, so every change of its value is a click of the user.
    connect(cxInterval, &QSpinBox::valueChanged, this, [this] {
        if (!filling_)
            LiveUpdate();
    });

    BlinkTimer = new QTimer(this);
    BlinkTimer->setObjectName(QStringLiteral("BlinkTimer"));
    BlinkTimer->setInterval(BlinkPeriod);
    connect(BlinkTimer, &QTimer::timeout, this, &TPropLEDForm::BlinkTick);
    // The timer runs from creation onward, whether or not the window is open.
    BlinkTimer->start();
    Retranslate();
}

void TPropLEDForm::Retranslate()
{
    lbOrder_->setText(tr("Order No"));
    lbOn_->setText(tr("On"));
    lbOff_->setText(tr("Off"));
    lbMode_->setText(tr("Mode"));
    cxMode->setItemText(0, tr("Continuously"));
    cxMode->setItemText(1, tr("Pulsing"));
    lbEx->setText(tr("Blink interval (ms)"));
}

void TPropLEDForm::changeEvent(QEvent* event)
{
    TPropForm::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        Retranslate();
}

void TPropLEDForm::ShowIntervalControls()
{
    // Any index above 0 counts as pulsing, and only pulsing shows the interval.
    const bool pulsing = cxMode->currentIndex() > 0;
    lbEx->setVisible(pulsing);
    cxInterval->setVisible(pulsing);
}

void TPropLEDForm::Fill(const TElement& e)
{
    filling_ = true;
    cxOrder->setValue(e.OrderNo + 1);
    cxOff->SetColor(e.OffColor);
    cxOn->SetColor(e.OnColor);
    // A mode beyond the list is shown as pulsing; for example, LedMode 5 selects index 1.
    cxMode->setCurrentIndex(e.LedMode < cxMode->count() ? e.LedMode : 1);
    cxInterval->setValue(e.BlinkInterval);
    filling_ = false;
    // Runs after filling_ is cleared, to match the interval controls to the mode just filled.
    ShowIntervalControls();
}

void TPropLEDForm::WriteBack(TElement& e) const
{
    // The background takes the off colour.
    e.BackColor = cxOff->Color();
    e.OnColor = cxOn->Color();
    e.OffColor = cxOff->Color();
    e.LedMode = quint8(cxMode->currentIndex());
    e.SetOrderNo(qint16(cxOrder->value() - 1));
    e.BlinkInterval = quint16(cxInterval->value());
}

void TPropLEDForm::LiveUpdate()
{
    ShowIntervalControls();
    TElement* e = Previewed();
    // Without a previewed element, only the visibility of the interval controls changes.
    if (!e)
        return;
    e->BlinkInterval = quint16(cxInterval->value());
    e->OnColor = cxOn->Color();
    e->OffColor = cxOff->Color();
    e->LedMode = quint8(cxMode->currentIndex());
    ShowPreview();
}

void TPropLEDForm::BlinkTick()
{
    // A missing function, or a null screen returned from it, skips blinking the active screen.
    if (TLCD* screen = activeScreen_ ? activeScreen_() : nullptr)
        BlinkScreen(*screen);
    // The previewed copy's screen blinks too, and the preview is redrawn only when that count is
    // above zero.
    if (TElement* e = Previewed(); e && BlinkScreen(*e->Screen) > 0)
        ShowPreview();
}
