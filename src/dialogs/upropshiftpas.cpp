/*
 * A properties window that edits an element's width and height in panel pixels. Fill loads the two
 * spin boxes from the element, and WriteBack stores them through SetPanelSize. The captions are
 * set by Retranslate at construction and again on every language change.
 */
#include "dialogs/upropshiftpas.h"

#include "model/telement.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

TPropShiftForm::TPropShiftForm(QWidget* parent) : TPropForm(QStringLiteral("PropShiftForm"), parent)
{
    cxW = Spin("cxW", proprange::SizeMin, proprange::SizeMax);
    cxH = Spin("cxH", proprange::SizeMin, proprange::SizeMax);
    auto* grid = new QGridLayout;
    grid->addWidget(lbW_ = Caption(), 0, 0);
    grid->addWidget(cxW, 0, 1);
    grid->addWidget(lbH_ = Caption(), 1, 0);
    grid->addWidget(cxH, 1, 1);
    auto* column = new QVBoxLayout(this);
    column->addLayout(grid);
    column->addLayout(ButtonRow());
    column->setSizeConstraint(QLayout::SetFixedSize);
    Retranslate();
}

void TPropShiftForm::Retranslate()
{
    lbW_->setText(tr("W"));
    lbH_->setText(tr("H"));
}

void TPropShiftForm::changeEvent(QEvent* event)
{
    TPropForm::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        Retranslate();
}

void TPropShiftForm::Fill(const TElement& e)
{
    // Width and Height hold zoomed pixels, so dividing by the zoom gives panel pixels. For
    // example, a width of 120 at zoom 2 shows as 60, and a remainder is dropped by the integer
    // division.
    const int z = e.Zoom();
    cxW->setValue(e.Width / z);
    cxH->setValue(e.Height / z);
}

void TPropShiftForm::WriteBack(TElement& e) const
{
    e.SetPanelSize(cxW->value(), cxH->value());
}
