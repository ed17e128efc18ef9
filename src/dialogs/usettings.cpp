/*
 * Builds the settings tool window: the maximum element count (disabled), the grid step and
 * visibility, a colour box, the language and picture dithering choices, and a Close button. Each
 * user action on a control is passed on at once as one of the dialog's signals. The Set functions
 * let the owner show the current values without those signals coming back. Texts come from
 * Retranslate, at construction and on each language change.
 */
#include "dialogs/usettings.h"

#include "widgets/colorbox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSpinBox>

TSetForm::TSetForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("SetForm"));
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);

    eMaxEl = new QSpinBox(this);
    eMaxEl->setObjectName(QStringLiteral("eMaxEl"));
    // The maximum-count box only displays its value of 20; it is disabled, and no signal is
    // connected to it.
    eMaxEl->setRange(0, 100);
    eMaxEl->setValue(20);
    eMaxEl->setEnabled(false);

    eGrid = new QSpinBox(this);
    eGrid->setObjectName(QStringLiteral("eGrid"));
    eGrid->setRange(1, 100);
    eGrid->setValue(5);
    // The step is only stepped, never typed.
    if (auto* edit = eGrid->findChild<QLineEdit*>())
        edit->setReadOnly(true);

    chShGrid = new QCheckBox(this);
    chShGrid->setObjectName(QStringLiteral("chShGrid"));
    chShGrid->setChecked(true);

    cxColor = new TColorBox(this);
    cxColor->setObjectName(QStringLiteral("cxColor"));
    cxColor->SetColor(0xC0C0C0);

    cbLanguage = new QComboBox(this);
    cbLanguage->setObjectName(QStringLiteral("cbLanguage"));
    cbLanguage->setEditable(false);

    cbDither = new QComboBox(this);
    cbDither->setObjectName(QStringLiteral("cbDither"));
    cbDither->setEditable(false);
    // Item data 0, 1 and 2 are the codes that DitherFromByte reads. SetDither looks an item up by
    // the same data, and Retranslate names the items by their index.
    for (int i = 0; i < 3; ++i)
        cbDither->addItem(QString(), i);

    auto* grid = new QGridLayout(this);
    grid->addWidget(lbMaxEl_ = new QLabel(this), 0, 0);
    grid->addWidget(eMaxEl, 0, 1, 1, 2);
    grid->addWidget(lbGrid_ = new QLabel(this), 1, 0);
    grid->addWidget(eGrid, 1, 1);
    grid->addWidget(chShGrid, 1, 2);
    grid->addWidget(cxColor, 2, 0, 1, 3);
    grid->addWidget(lbLang_ = new QLabel(this), 3, 0);
    grid->addWidget(cbLanguage, 3, 1, 1, 2);
    grid->addWidget(lbDither_ = new QLabel(this), 4, 0);
    grid->addWidget(cbDither, 4, 1, 1, 2);
    buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->setObjectName(QStringLiteral("buttons"));
    grid->addWidget(buttons, 5, 0, 1, 3);
    grid->setSizeConstraint(QLayout::SetFixedSize);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    connect(eGrid, &QSpinBox::valueChanged, this, &TSetForm::GridChanged);
    // Only clicked is connected, and setChecked does not emit it, so SetShowGrid sends no
    // ShowGridClicked.
    connect(chShGrid, &QCheckBox::clicked, this, &TSetForm::ShowGridClicked);
    connect(cxColor, &TColorBox::ColorChanged, this, &TSetForm::ColorPicked);
    // activated is emitted only for a user's choice, not for setCurrentIndex called by the owner.
    connect(cbLanguage, &QComboBox::activated, this, &TSetForm::LanguageChanged);
    connect(cbDither, &QComboBox::activated, this,
            [this](int index) { emit DitherPicked(DitherFromByte(quint8(cbDither->itemData(index).toInt()))); });
    Retranslate();
}

void TSetForm::Retranslate()
{
    setWindowTitle(tr("Settings"));
    lbMaxEl_->setText(tr("Maximum elements count"));
    lbGrid_->setText(tr("Grid"));
    chShGrid->setText(tr("Show"));
    lbLang_->setText(tr("Lang"));
    lbDither_->setText(tr("Dithering of pictures"));
    cbDither->setItemText(0, tr("None"));
    cbDither->setItemText(1, tr("Ordered"));
    cbDither->setItemText(2, tr("Diffusion"));
    buttons->button(QDialogButtonBox::Close)->setText(tr("Close"));
}

void TSetForm::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        Retranslate();
    QDialog::changeEvent(event);
}

int TSetForm::GridStep() const
{
    return eGrid->value();
}

void TSetForm::SetGridStep(int step)
{
    const QSignalBlocker block(eGrid);
    // An out-of-range step is brought into the box's range: 0 shows as 1, and 250 shows as 100.
    eGrid->setValue(qBound(1, step, 100));
}

bool TSetForm::ShowGrid() const
{
    return chShGrid->isChecked();
}

void TSetForm::SetShowGrid(bool on)
{
    chShGrid->setChecked(on);
}

void TSetForm::SetDither(TDither mode)
{
    const QSignalBlocker block(cbDither);
    // A mode with no item makes findData return -1, which clears the shown choice.
    cbDither->setCurrentIndex(cbDither->findData(int(mode)));
}
