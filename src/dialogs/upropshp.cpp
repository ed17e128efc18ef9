/*
 * A properties window for a shape element, with fill and outline colours, width and height, and a
 * six-item radio group whose checked index is the shape type. Fill copies the element into the
 * controls, dividing its zoomed size by the zoom. WriteBack copies them back and sets the size
 * through SetPanelSize. Captions, tips and the radio items' texts come from Retranslate, which
 * runs at construction and on each language change.
 */
#include "dialogs/upropshp.h"

#include "model/telement.h"
#include "widgets/colorbox.h"
#include "widgets/radiogroup.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {
// Sizes the radio group and bounds the renaming loop in Retranslate, so it must equal the number
// of shape texts given there.
constexpr int ShapeCount = 6;
} // namespace

TPropShpForm::TPropShpForm(QWidget* parent) : TPropForm(QStringLiteral("PropShpForm"), parent)
{
    cxBkg = ColorBox("cxBkg");
    cxPen = ColorBox("cxPen");
    cxW = Spin("cxW", proprange::SizeMin, proprange::SizeMax);
    cxH = Spin("cxH", proprange::SizeMin, proprange::SizeMax);
    // The item's index is the shape type; Retranslate() renames the six items in place.
    rgShape = new TRadioGroup(QString(), QStringList(ShapeCount, QString()), this);
    rgShape->setObjectName(QStringLiteral("rgShape"));

    auto* grid = new QGridLayout;
    grid->addWidget(lbBack_ = Caption(), 0, 0);
    grid->addWidget(cxBkg, 0, 1);
    grid->addWidget(lbCanvas_ = Caption(), 1, 0);
    grid->addWidget(cxPen, 1, 1);
    grid->addWidget(lbW_ = Caption(), 2, 0);
    grid->addWidget(cxW, 2, 1);
    grid->addWidget(lbH_ = Caption(), 3, 0);
    grid->addWidget(cxH, 3, 1);
    // The empty row below the four rows takes the spare height, so the captions and boxes stay at
    // the top when the radio group beside them is taller.
    grid->setRowStretch(4, 1);
    auto* row = new QHBoxLayout;
    row->addLayout(grid);
    row->addWidget(rgShape);
    auto* column = new QVBoxLayout(this);
    column->addLayout(row);
    column->addLayout(ButtonRow());
    column->setSizeConstraint(QLayout::SetFixedSize);
    Retranslate();
}

void TPropShpForm::Retranslate()
{
    lbBack_->setText(tr("Back"));
    lbCanvas_->setText(tr("Canvas"));
    Explain(lbCanvas_, cxPen, tr("The colour of the shape's outline"));
    Explain(lbBack_, cxBkg, tr("The colour inside the shape"));
    lbW_->setText(tr("W"));
    lbH_->setText(tr("H"));
    rgShape->setTitle(tr(" Shape "));
    const QString shapes[ShapeCount] = {tr("Rectangle"),    tr("Square"),  tr("Round rectangle"),
                                        tr("Round square"), tr("Ellipse"), tr("Circle")};
    for (int i = 0; i < ShapeCount; ++i)
        rgShape->Button(i)->setText(shapes[i]);
}

void TPropShpForm::changeEvent(QEvent* event)
{
    TPropForm::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        Retranslate();
}

void TPropShpForm::Fill(const TElement& e)
{
    // Same scaling as the width and height boxes elsewhere: zoomed pixels divided by the zoom give
    // the panel size.
    const int z = e.Zoom();
    cxBkg->SetColor(e.BackColor);
    cxPen->SetColor(e.PenColor);
    cxW->setValue(e.Width / z);
    cxH->setValue(e.Height / z);
    rgShape->SetItemIndex(e.ShapeType);
}

void TPropShpForm::WriteBack(TElement& e) const
{
    e.ShapeType = quint8(rgShape->ItemIndex());
    e.BackColor = cxBkg->Color();
    e.PenColor = cxPen->Color();
    e.SetPanelSize(cxW->value(), cxH->value());
}
